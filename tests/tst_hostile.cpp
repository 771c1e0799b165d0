// Le client RouterOS face à un routeur qui casse le protocole : séances au hasard d'une graine,
// et les cas fixes des fautes qu'elles ont montrées.
#include "app/attente.h"
#include "routeros/erreurs.h"
#include "routeros/protocole.h"
#include "routeros/routeros_client.h"
#include "simulation/hostilite.h"
#include "simulation/seance_hostile.h"

#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace std::chrono_literals;
using protocole::encoderPhrase;

namespace {

// Un pair qui répond à l'identification, puis à l'ordre suivant par « reponse » et, si « sansFin »
// n'est pas vide, par ces octets-là sans jamais s'arrêter, au rythme où le client les lit.
class PairSansFin : public QTcpServer {
public:
    PairSansFin(QByteArray reponse, QByteArray sansFin)
        : m_reponse(std::move(reponse))
        , m_sansFin(std::move(sansFin))
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = nextPendingConnection();
            ++m_ouvertes;
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                --m_ouvertes;
                s->deleteLater();
            });
            auto phrases = std::make_shared<int>(0);
            connect(s, &QTcpSocket::readyRead, s, [this, s, phrases] {
                for (char c : s->readAll()) {
                    if (c != 0)
                        continue;
                    if (++*phrases == 1) {
                        s->write(encoderPhrase({QStringLiteral("!done")}));
                        continue;
                    }
                    s->write(m_reponse);
                    if (m_sansFin.isEmpty())
                        continue;
                    connect(s, &QTcpSocket::bytesWritten, s, [this, s] {
                        if (s->bytesToWrite() < 64 * 1024)
                            s->write(m_sansFin);
                    });
                    s->write(m_sansFin);
                }
            });
        });
    }

    int ouvertes() const { return m_ouvertes; }

private:
    QByteArray m_reponse;
    QByteArray m_sansFin;
    int m_ouvertes = 0;
};

QByteArray phrases(const QList<QStringList>& liste, int fois = 1)
{
    QByteArray octets;
    for (const QStringList& p : liste)
        octets.append(encoderPhrase(p));
    return octets.repeated(fois);
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT

private slots:
    // Chaque séance passe les appels des écrans face au routeur hostile : tout appel finit, par
    // un texte français quand il échoue, la connexion cassée est fermée, et le client repart
    // quand le routeur redevient sain. Les séances ensemble tirent chaque sorte de casse.
    void seancesAuHasard()
    {
        QStringList fautes;
        QSet<int> tirees;
        for (quint64 graine = 1; graine <= 100; ++graine) {
            const SeanceHostile seance = jouerSeance(graine);
            for (const QString& faute : seance.fautes)
                fautes.append(QStringLiteral("graine %1 : %2").arg(graine).arg(faute));
            for (const AppelHostile& appel : seance.appels) {
                for (Casse casse : appel.casses)
                    tirees.insert(int(casse));
            }
        }
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(u'\n')));
        for (int c = 0; c < nombreCasses; ++c)
            QVERIFY2(tirees.contains(c), qPrintable(nomCasse(Casse(c))));
    }

    // Une même graine rejoue les mêmes octets devant les mêmes ordres : une séance qui a montré
    // une faute se rejoue par sa graine.
    void memeGraineMemesOctets()
    {
        const QList<QStringList> reponse{
            {"!re", "=name=a", "=comment=lot 1"}, {"!re", "=name=b"}, {"!done"}};
        const QStringList ordre{"/ip/hotspot/user/print", ".tag=7"};
        const auto octets = [&](quint64 graine) {
            Hostilite h(graine);
            QList<QByteArray> tout;
            for (int i = 0; i < 40; ++i) {
                Sabotage s = h.saboter(ordre, reponse);
                QByteArray debut;
                // Assez pour distinguer deux suites, sans vider une suite sans fin.
                for (int m = 0; m < 4; ++m)
                    debut.append(s.suivant().value_or(QByteArray()));
                tout.append(debut);
            }
            return std::pair{tout, h.journal()};
        };
        QCOMPARE(octets(42), octets(42));
        QVERIFY(octets(42).second != octets(43).second);
    }

    // Les fautes que les séances ont montrées, chacune dans sa forme la plus simple. Une réponse
    // démesurée (lignes sans fin, phrase sans fin, refus sans « !done » suivi de lignes) casse
    // la connexion à la limite au lieu de remplir la mémoire ou de tourner sans fin ; toute
    // coupure ferme la connexion du côté du client ; un refus ou une fin de session sans
    // message reçoit un texte.
    void reponsesCassees_data()
    {
        QTest::addColumn<QByteArray>("reponse");
        QTest::addColumn<QByteArray>("sansFin");
        // Une coupure du chemin (sinon un refus ou une fin de session du routeur).
        QTest::addColumn<bool>("coupure");
        QTest::addColumn<bool>("fermee");
        QTest::addColumn<QString>("message");
        const QString demesuree =
            QStringLiteral("Le routeur envoie une réponse démesurée : connexion fermée.");
        QTest::newRow("!re sans fin")
            << QByteArray() << phrases({{"!re", "=name=x"}}, 500) << true << true << demesuree;
        QTest::newRow("phrase sans fin")
            << QByteArray() << protocole::encoderLongueur(7).append("=name=x").repeated(500) << true
            << true << demesuree;
        QTest::newRow("!trap puis des lignes sans !done")
            << phrases({{"!trap", "=message=non"}}) << phrases({{"!re", "=name=x"}}, 500) << true
            << true << demesuree;
        QTest::newRow("mot énorme annoncé") << protocole::encoderLongueur(3).append("!re").append(
                                                   protocole::encoderLongueur(8u << 20))
                                            << QByteArray() << true << true << demesuree;
        QTest::newRow("silence")
            << QByteArray() << QByteArray() << true << true
            << QStringLiteral("Le routeur ne répond pas. Vérifiez l'adresse et le réseau.");
        QTest::newRow("octet réservé")
            << QByteArray("\xF9", 1) << QByteArray() << true << true
            << QStringLiteral("Le routeur a envoyé une réponse illisible : connexion fermée.");
        QTest::newRow("!trap au message vide")
            << phrases({{"!trap", "=message="}, {"!done"}}) << QByteArray() << false << false
            << QStringLiteral("Le routeur a refusé la commande.");
        QTest::newRow("!fatal sans raison")
            << phrases({{"!fatal"}}) << QByteArray() << false << true
            << QStringLiteral("Le routeur a fermé la session.");
    }

    void reponsesCassees()
    {
        QFETCH(QByteArray, reponse);
        QFETCH(QByteArray, sansFin);
        QFETCH(bool, coupure);
        PairSansFin pair(reponse, sansFin);
        RouterOsClient client(QStringLiteral("127.0.0.1"), pair.serverPort(), false, nullptr,
                              300ms);
        client.limiterReponses(64 * 1024);
        attendre(client.connect(QStringLiteral("admin"), QString()));
        QString message;
        bool coupee = false;
        try {
            attendre(client.talk({QStringLiteral("/ip/hotspot/user/print")}), 10s);
            QFAIL("l'appel devait échouer");
        } catch (const ErreurTransport& e) {
            coupee = true;
            message = lisible(e);
        } catch (const RouterOsException& e) {
            message = lisible(e);
        }
        QTEST(message, "message");
        QCOMPARE(coupee, coupure);
        if (coupure)
            QVERIFY(messagesDeCoupure().contains(message));
        QFETCH(bool, fermee);
        QTRY_COMPARE(pair.ouvertes(), fermee ? 0 : 1);
    }
};

QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
