// Un mandataire TCP qui retarde chaque sens d'une liaison : ce qu'un routeur lointain fait subir
// au client, sur la boucle locale. « --delai 50 » ajoute 50 ms à l'aller et 50 ms au retour, soit
// 100 ms d'aller-retour.
//
//   build/tools/bench/vantrel-proxy-lent --ecoute 18728 --vers 192.168.88.1:8728 --delai 50
//
// Le port d'écoute 0 laisse le système en choisir un ; le port pris est affiché.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <deque>

namespace {

// Un sens d'une liaison : les octets lus d'un côté repartent de l'autre « delai » plus tard,
// dans l'ordre. La fin d'un côté passe à l'autre une fois ses derniers octets partis.
class Sens : public QObject {
public:
    Sens(QTcpSocket* depuis, QTcpSocket* vers, std::chrono::milliseconds delai)
        : QObject(depuis)
        , m_vers(vers)
        , m_delai(delai.count())
    {
        m_horloge.start();
        m_minuterie.setSingleShot(true);
        m_minuterie.setTimerType(Qt::PreciseTimer);
        connect(&m_minuterie, &QTimer::timeout, this, &Sens::livrer);
        connect(depuis, &QTcpSocket::readyRead, this, [this, depuis] {
            m_file.push_back({m_horloge.elapsed() + m_delai, depuis->readAll()});
            planifier();
        });
        connect(depuis, &QTcpSocket::disconnected, this, [this] {
            m_fini = true;
            planifier();
        });
    }

private:
    struct Morceau {
        qint64 echeance;
        QByteArray octets;
    };

    void planifier()
    {
        if (m_file.empty()) {
            if (m_fini && m_vers)
                m_vers->disconnectFromHost();
            return;
        }
        if (!m_minuterie.isActive())
            m_minuterie.start(
                int(std::max<qint64>(0, m_file.front().echeance - m_horloge.elapsed())));
    }

    void livrer()
    {
        while (!m_file.empty() && m_file.front().echeance <= m_horloge.elapsed()) {
            if (m_vers)
                m_vers->write(m_file.front().octets);
            m_file.pop_front();
        }
        planifier();
    }

    QPointer<QTcpSocket> m_vers;
    qint64 m_delai;
    QElapsedTimer m_horloge;
    QTimer m_minuterie;
    std::deque<Morceau> m_file;
    bool m_fini = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Mandataire TCP qui retarde chaque sens d'une liaison."));
    options.addHelpOption();
    const QCommandLineOption ecoute(QStringLiteral("ecoute"), QStringLiteral("Port d'écoute."),
                                    QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption vers(QStringLiteral("vers"), QStringLiteral("Destination."),
                                  QStringLiteral("hote:port"));
    const QCommandLineOption delai(QStringLiteral("delai"),
                                   QStringLiteral("Retard de chaque sens, en millisecondes."),
                                   QStringLiteral("ms"), QStringLiteral("50"));
    options.addOptions({ecoute, vers, delai});
    options.process(application);

    const QString destination = options.value(vers);
    const qsizetype deuxPoints = destination.lastIndexOf(u':');
    const QString hote = destination.left(deuxPoints);
    const quint16 port = destination.mid(deuxPoints + 1).toUShort();
    if (deuxPoints <= 0 || port == 0) {
        std::fprintf(stderr, "--vers hote:port est obligatoire.\n");
        return 2;
    }
    const std::chrono::milliseconds retard(options.value(delai).toInt());

    QTcpServer serveur;
    if (!serveur.listen(QHostAddress::LocalHost, options.value(ecoute).toUShort())) {
        std::fprintf(stderr, "Écoute impossible : %s\n", qPrintable(serveur.errorString()));
        return 1;
    }
    QObject::connect(&serveur, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* client = serveur.nextPendingConnection()) {
            auto* distant = new QTcpSocket(client);
            client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            QObject::connect(distant, &QTcpSocket::connected, distant, [distant] {
                distant->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            });
            new Sens(client, distant, retard);
            new Sens(distant, client, retard);
            QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            distant->connectToHost(hote, port);
        }
    });
    std::printf("Mandataire : 127.0.0.1:%u -> %s:%u, %lld ms dans chaque sens\n",
                unsigned(serveur.serverPort()), qPrintable(hote), unsigned(port),
                static_cast<long long>(retard.count()));
    std::fflush(stdout);
    return application.exec();
}
