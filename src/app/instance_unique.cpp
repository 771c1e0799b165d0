#include "instance_unique.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>
#endif

using namespace std::chrono_literals;

namespace {

const QByteArray demande = "montrer";
const QByteArray accord = "ok\n";
// Une demande tient sur une ligne courte ; au-delà, ce n'est pas une Vantrel qui parle.
constexpr qint64 longueurMax = 512;

QString dossierParDefaut()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// La prise n'est ouverte qu'à l'utilisateur ; le noyau dit en plus qui est à l'autre bout, et
// rien d'un autre compte n'est écouté.
bool memeUtilisateur([[maybe_unused]] QLocalSocket& prise)
{
#ifdef Q_OS_LINUX
    ucred qui{};
    socklen_t taille = sizeof qui;
    if (getsockopt(int(prise.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &qui, &taille) != 0)
        return false;
    return qui.uid == getuid();
#else
    return true;
#endif
}

// Un jeton d'activation est un texte opaque du bureau : imprimable, sans blanc.
bool jetonSain(const QString& jeton)
{
    static const QRegularExpression forme(QStringLiteral("^[\\x21-\\x7e]{0,256}$"));
    return forme.match(jeton).hasMatch();
}

} // namespace

QString jetonActivationRecu()
{
    const QString jeton = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return jetonSain(jeton) ? jeton : QString();
}

InstanceUnique::InstanceUnique(QString dossier, QObject* parent)
    : QObject(parent)
    , m_prise(QDir(dossier.isEmpty() ? dossierParDefaut() : dossier)
                  .filePath(QStringLiteral("vantrel.prise")))
    , m_verrou(QDir(dossier.isEmpty() ? dossierParDefaut() : dossier)
                   .filePath(QStringLiteral("vantrel.verrou")))
{
    // Un verrou n'est jamais trop vieux tant que son processus vit ; mort, il est repris.
    m_verrou.setStaleLockTime(0);
    m_serveur.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_serveur, &QLocalServer::newConnection, this, &InstanceUnique::accueillir);
}

InstanceUnique::Role InstanceUnique::etablir(const QString& jetonActivation,
                                             std::chrono::milliseconds patience)
{
    if (m_verrou.tryLock(0)) {
        // Une prise laissée par une première morte ne répond plus à personne.
        QLocalServer::removeServer(m_prise);
        if (!m_serveur.listen(m_prise))
            qWarning("Prise de l'instance unique non ouverte : %s",
                     qUtf8Printable(m_serveur.errorString()));
        return Role::Premiere;
    }

    const QByteArray message =
        demande +
        (jetonSain(jetonActivation) && !jetonActivation.isEmpty() ? ' ' + jetonActivation.toLatin1()
                                                                  : QByteArray()) +
        '\n';
    const QDeadlineTimer limite(patience);
    while (!limite.hasExpired()) {
        QLocalSocket prise;
        prise.connectToServer(m_prise);
        if (prise.waitForConnected(500)) {
            prise.write(message);
            prise.flush();
            while (prise.bytesAvailable() < accord.size() && prise.waitForReadyRead(1000)) {
            }
            if (prise.readAll().startsWith(accord))
                return Role::Seconde;
        }
        // La première vient peut-être de prendre le verrou et n'écoute pas encore.
        QThread::msleep(100);
    }
    return Role::SansReponse;
}

void InstanceUnique::accueillir()
{
    while (QLocalSocket* prise = m_serveur.nextPendingConnection()) {
        if (!memeUtilisateur(*prise)) {
            prise->abort();
            prise->deleteLater();
            continue;
        }
        // Une prise qui ne dit rien de sensé est fermée sans réponse.
        QTimer::singleShot(2s, prise, &QLocalSocket::abort);
        connect(prise, &QLocalSocket::disconnected, prise, &QObject::deleteLater);
        const auto lire = [this, prise] {
            if (!prise->canReadLine()) {
                if (prise->bytesAvailable() > longueurMax)
                    prise->abort();
                return;
            }
            const QByteArray ligne = prise->readLine(longueurMax).trimmed();
            const qsizetype blanc = ligne.indexOf(' ');
            const QByteArray mot = blanc < 0 ? ligne : ligne.left(blanc);
            const QString jeton = blanc < 0 ? QString() : QString::fromLatin1(ligne.mid(blanc + 1));
            if (mot != demande || !jetonSain(jeton)) {
                prise->abort();
                return;
            }
            prise->write(accord);
            prise->disconnectFromServer();
            emit rappelee(jeton);
        };
        connect(prise, &QLocalSocket::readyRead, this, lire);
        // La demande a pu arriver avant la connexion du signal : elle attend déjà.
        if (prise->bytesAvailable() > 0)
            lire();
    }
}
