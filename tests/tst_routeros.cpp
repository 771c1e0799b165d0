/*
 * Runs the RouterOS API client against peers on the loopback address, going from word lengths and
 * phrase decoding up to logins, TLS, batches and progress tracking. Table-driven slots check the
 * pure functions. The live tests start a RouteurSimule, or a PairBrut when raw bytes matter, then
 * point a client at its port and drive the coroutines to their end with attendre. The router must
 * listen before the client connects. Faults are mostly armed, and the phrase log cleared, after
 * the login, so that the login itself stays out of what is measured.
 */
#include "app/attente.h"
#include "app/progression.h"
#include "app/store.h"
#include "commun.h"
#include "routeros/byte_reader.h"
#include "routeros/erreurs.h"
#include "routeros/ligne.h"
#include "routeros/protocole.h"
#include "routeros/routeros_client.h"
#include "routeros/routeros_commands.h"
#include "simulation/materiel_tls.h"
#include "simulation/routeur_simule.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <QCoroTask>

using namespace protocole;
using namespace std::chrono_literals;

namespace {

// Reduces each received phrase to its command word, so that an order of arrival can be compared as
// a plain list. value(0) yields an empty string for a phrase without words, where an index would
// be out of range.
QStringList commandes(const QList<PhraseRecue>& phrases)
{
    QStringList liste;
    for (const PhraseRecue& p : phrases)
        liste.append(p.mots.value(0));
    return liste;
}

// Un client direct vers le routeur simulé, identifié.
std::unique_ptr<RouterOsClient> clientVers(quint16 port, std::chrono::milliseconds delai = 5s,
                                           bool tls = false, Store* store = nullptr)
{
    // The client is held by pointer so that it can be returned to the test and passed on with
    // get(). Tests declare their router and store first, so this client is destroyed before them.
    auto client =
        std::make_unique<RouterOsClient>(QStringLiteral("127.0.0.1"), port, tls, store, delai);
    // A failed login throws out of attendre, so a test that receives a client from here starts
    // with an open session and one login already counted by the router.
    attendre(client->connect(QStringLiteral("admin"), QString()));
    return client;
}

// Erreur is named by the caller and T is deduced from the task. Only Erreur and types derived from
// it are caught; another exception goes through and fails the test, so a call checks the kind of
// error as well as its text.
template <typename Erreur, typename T>
QString erreurDe(QCoro::Task<T> tache)
{
    try {
        attendre(std::move(tache));
    } catch (const Erreur& e) {
        return texteErreur(e);
    }
    // Reached when the task succeeds. The text matches no expected message, so the comparison in
    // the test fails and shows plainly that nothing was thrown.
    return QStringLiteral("(aucune erreur)");
}

// « refus » : les rangs (à partir de 1) des phrases que le routeur refusera.
QList<QStringList> ajoutsUtilisateurs(int nombre, const QList<int>& refus = {})
{
    // Names run from u1 to the given count and do not repeat within a batch, which lets a test
    // spot a phrase sent twice. For example, 3 phrases with refusal {2} give u1 and u3 the profile
    // "default" and u2 the profile "inconnu".
    QList<QStringList> phrases;
    for (int i = 1; i <= nombre; ++i) {
        // Un profil inconnu fait refuser la phrase par le routeur.
        const QString profil =
            refus.contains(i) ? QStringLiteral("inconnu") : QStringLiteral("default");
        phrases.append({QStringLiteral("/ip/hotspot/user/add"), QStringLiteral("=name=u%1").arg(i),
                        QStringLiteral("=profile=") + profil});
    }
    return phrases;
}

// Un pair qui répond à l'identification puis envoie les octets qu'on lui donne.
class PairBrut : public QTcpServer {
public:
    // The bytes are kept as given and are not encoded, so a test can send sequences that
    // encoderPhrase would not produce.
    explicit PairBrut(QByteArray apresIdentification)
        : m_suite(std::move(apresIdentification))
    {
        // No port is given, so the system picks a free one; tests read it back with serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = nextPendingConnection();
            // The count belongs to one connection: a client that reconnects starts again at zero
            // and gets its login answered. It is shared through a pointer because the readyRead
            // handler runs long after this function has returned and has to keep the count between
            // reads.
            auto phrases = std::make_shared<int>(0);
            connect(s, &QTcpSocket::readyRead, s, [this, s, phrases] {
                const QByteArray recu = s->readAll();
                // Chaque phrase entière se termine par un octet nul.
                for (char c : recu) {
                    // A single read may hold half a phrase or several, so bytes are examined one
                    // by one and only the terminators are counted. This relies on the client
                    // sending short words without a null byte in their length or text, as these
                    // tests do.
                    if (c != 0)
                        continue;
                    // The first phrase is taken to be the login, whatever it says. A bare "!done"
                    // carries no challenge, so the client treats itself as logged in. Later
                    // phrases on the connection each trigger the stored bytes.
                    if (++*phrases == 1) {
                        s->write(encoderPhrase({QStringLiteral("!done")}));
                    } else {
                        // The bytes are flushed before any disconnection, so the client receives
                        // the truncated answer first and the close afterwards.
                        s->write(m_suite);
                        s->flush();
                        if (m_fermer)
                            s->disconnectFromHost();
                    }
                }
            });
        });
    }

    // Closes the connection after the stored bytes when true. It is read at the moment of
    // answering, so setting it after construction works as long as the command has not been sent
    // yet.
    bool m_fermer = false;

private:
    QByteArray m_suite;
};

} // namespace

// Qt Test calls the private slots one after the other, and a slot ending in _data fills the table
// for the slot of the same name. The class has no fields: each test builds its own router, client
// and store, so none depends on what an earlier one left behind. A failed QCOMPARE or QVERIFY
// returns from the function it stands in, which is why the checks sit in the slots and not in the
// helpers.
class TestRouterOs : public QObject {
    Q_OBJECT

private slots:
    // Vecteurs de référence pris hors du projet, et bornes de chaque forme.
    void longueurs_data()
    {
        QTest::addColumn<quint32>("longueur");
        QTest::addColumn<QByteArray>("octets");
        // The pairs 0x7F and 0x80, 0x3FFF and 0x4000, 0x1FFFFF and 0x200000, 0xFFFFFFF and
        // 0x10000000 stand on both sides of a change of size, from one byte up to five. An
        // off-by-one in a limit shows up in one of these rows.
        const std::pair<quint32, const char*> cas[] = {
            {0, "00"},
            {0x01, "01"},
            {0x7F, "7F"},
            {0x80, "8080"},
            {0x82, "8082"},
            {0x87, "8087"},
            {0x1C42, "9C42"},
            {0x3FFF, "BFFF"},
            {0x4000, "C04000"},
            {0x4321, "C04321"},
            {0xAD73B, "CAD73B"},
            {0x1FFFF4, "DFFFF4"},
            {0x1FFFFF, "DFFFFF"},
            {0x200000, "E0200000"},
            {0x2ACDEF, "E02ACDEF"},
            {0x5AD736B, "E5AD736B"},
            {0xFFFFFF0, "EFFFFFF0"},
            {0xFFFFFFF, "EFFFFFFF"},
            {0x10000000, "F010000000"},
            {0x10000080, "F010000080"},
        };
        // The row is named after the length in hexadecimal, so a failure points at the value
        // directly.
        for (const auto& [longueur, hexa] : cas)
            QTest::addRow("%x", longueur) << longueur << QByteArray::fromHex(hexa);
    }

    // Checks both directions with the same bytes. For 0x4321 the encoder must give C0 43 21; the
    // first byte C0 must then announce two more, and those two must lead back to 0x4321.
    void longueurs()
    {
        QFETCH(quint32, longueur);
        QFETCH(QByteArray, octets);
        QCOMPARE(encoderLongueur(longueur), octets);
        const auto premier = static_cast<quint8>(octets[0]);
        // For a one-byte length this expects 0, which is not the same as no value: no value is
        // kept for the reserved first bytes.
        QCOMPARE(octetsSuivants(premier), std::optional<int>(octets.size() - 1));
        QCOMPARE(longueurDepuis(premier, QByteArrayView(octets).sliced(1)), longueur);
    }

    void octetsReserves()
    {
        // The counter is an int because a quint8 would wrap from 0xFF to 0 and the loop would not
        // end.
        for (int premier = 0xF8; premier <= 0xFF; ++premier)
            QCOMPARE(octetsSuivants(static_cast<quint8>(premier)), std::nullopt);
    }

    void reponseAuDefi_data()
    {
        // "ret" is the challenge in hexadecimal and "reponse" the expected answer, 34 characters
        // long in each row. The "court" row shows that a challenge of three bytes is accepted like
        // the longer ones.
        QTest::addColumn<QString>("ret");
        QTest::addColumn<QString>("motDePasse");
        QTest::addColumn<QString>("reponse");
        QTest::newRow("test") << "259e0bc05acd6f46926dc2f809ed1bba"
                              << "test"
                              << "00c7fd865183a43a772dde231f6d0bff13";
        QTest::newRow("vide 1") << "93b438ec9b80057c06dd9fe67d56aa9a"
                                << ""
                                << "00e134102a9d330dd7b1849fedfea3cb57";
        QTest::newRow("vide 2") << "856780b7411eefd3abadee2058c149a3"
                                << ""
                                << "005062f7a5ef124d34675bf3e81f56c556";
        QTest::newRow("court") << "abc123"
                               << "passTest"
                               << "0021277bff9ac7caf06aa608e46616d47f";
        // Un dernier chiffre impair ne compte pas.
        QTest::newRow("impair") << "abc1234"
                                << "passTest"
                                << "0021277bff9ac7caf06aa608e46616d47f";
    }

    void reponseAuDefi()
    {
        QFETCH(QString, ret);
        QFETCH(QString, motDePasse);
        QTEST(reponseDefi(ret, motDePasse), "reponse");
    }

    void attributs_data()
    {
        // The name stops at the second "=" and the rest is the value, so a script with its own "="
        // signs stays whole. "=only-key" and "=comment=" both end with an empty value. A word that
        // does not begin with "=", such as a tag, is no attribute at all.
        QTest::addColumn<QString>("mot");
        QTest::addColumn<bool>("estAttribut");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("valeur");
        QTest::newRow("simple") << "=name=admin" << true << "name"
                                << "admin";
        QTest::newRow("égal dans la valeur") << "=on-login=:local a \"x=y\"" << true << "on-login"
                                             << ":local a \"x=y\"";
        QTest::newRow("sans second égal") << "=only-key" << true << "only-key"
                                          << "";
        QTest::newRow("valeur vide") << "=comment=" << true << "comment"
                                     << "";
        QTest::newRow("étiquette") << ".tag=abc123" << false << ""
                                   << "";
    }

    void attributs()
    {
        QFETCH(QString, mot);
        QFETCH(bool, estAttribut);
        const auto a = attribut(mot);
        QCOMPARE(a.has_value(), estAttribut);
        // The tag row yields nothing to compare: its name and value columns are only fillers, and
        // dereferencing an empty optional would be undefined.
        if (a) {
            QTEST(a->first, "nom");
            QTEST(a->second, "valeur");
        }
    }

    // Les longueurs comptent les octets UTF-8, et un flux se découpe quel que soit le découpage
    // de son arrivée.
    void phrasesAuFilDesOctets()
    {
        // The second word has 10 characters but takes 13 bytes in UTF-8. The third takes 9 + 200 =
        // 209 bytes, more than the 127 that a single length byte can carry, so feeding the stream
        // byte by byte also cuts a length in two.
        const QStringList premiere{"/ip/hotspot/user/add", "=name=łódź",
                                   "=comment=" + QString(200, u'x')};
        const QStringList seconde{"/system/identity/print"};
        const QByteArray flux = encoderPhrase(premiere) + encoderPhrase(seconde);
        // One character, two bytes: the word length must be 02, followed by C5 82 and by the null
        // byte that ends the phrase. The literal is in two pieces that the compiler joins into
        // 02c58200.
        QCOMPARE(encoderPhrase({"ł"}), QByteArray::fromHex("02c5820"
                                                           "0"));

        DecodeurPhrases decodeur;
        QList<QStringList> recues;
        for (char octet : flux) {
            decodeur.ajouter(QByteArrayView(&octet, 1));
            // suivante() gives back one phrase at a time and nothing while the next one is
            // incomplete, so it is called until it comes back empty. Here most bytes complete
            // nothing.
            while (auto phrase = decodeur.suivante())
                recues.append(*phrase);
        }
        QCOMPARE(recues, (QList<QStringList>{premiere, seconde}));
        // An unfinished phrase must not count as an error, even though the decoder stopped in the
        // middle of a word many times along the way.
        QVERIFY(!decodeur.enErreur());
    }

    void fautesDeProtocole_data()
    {
        QTest::addColumn<QByteArray>("flux");
        // The second row announces a word of 0x8000000 bytes, that is 128 MiB, and sends none of
        // it. The decoder has to refuse on the length alone, without waiting for the content.
        QTest::newRow("octet réservé") << QByteArray::fromHex("F8");
        QTest::newRow("mot démesuré") << QByteArray::fromHex("E8000000");
    }

    void fautesDeProtocole()
    {
        QFETCH(QByteArray, flux);
        DecodeurPhrases decodeur;
        decodeur.ajouter(flux);
        // An empty result has two meanings, "not enough bytes yet" and "broken stream". Only
        // enErreur() tells them apart, so both are checked.
        QCOMPARE(decodeur.suivante(), std::nullopt);
        QVERIFY(decodeur.enErreur());
    }

    void utf8MalFormeRemplace()
    {
        // The literal is split because a hexadecimal escape takes as many digits as it can:
        // "\xffb" would read the "b" as part of the number. The stray byte becomes one U+FFFD and
        // its neighbours are kept.
        QCOMPARE(motDepuisOctets("a\xff"
                                 "b"),
                 QStringLiteral("a\uFFFDb"));
    }

    // Une lecture qui tient dans un morceau reçu le partage ; à cheval, elle copie.
    void lecteurSansCopie()
    {
        // The chunks are "abcdef" and "ghij". The first read of 4 stays inside the first chunk;
        // the second needs "ef" from one and "gh" from the other; "ij" is left over.
        ByteReader lecteur(1s);
        const QByteArray premier("abcdef");
        lecteur.add(premier);
        lecteur.add(QByteArray("ghij"));
        const ByteReader::Vue debut = attendre(lecteur.read(4));
        QCOMPARE(debut.octets(), QByteArrayView("abcd"));
        // Comparing addresses, not contents, proves the sharing: equal pointers mean that the view
        // holds the same buffer as the chunk. "premier" is const, so reading its pointer does not
        // detach it into a copy.
        QCOMPARE(debut.morceau.constData(), premier.constData());
        QCOMPARE(attendre(lecteur.read(4)).octets(), QByteArrayView("efgh"));
        lecteur.close();
        // Two bytes remain and three are asked for. Once the reader is closed they cannot arrive,
        // so the read must fail with the closing message and not with a timeout.
        QCOMPARE(erreurDe<ErreurTransport>(lecteur.read(3)),
                 QStringLiteral("Connexion fermée par le routeur"));
    }

    void lisible_data()
    {
        // Known phrases are recognised inside the text and replaced by a sentence for the user.
        // Anything else is shown as it is, minus the "RouterOS: " prefix. The last row contains
        // both "timeout" and "refused" and fixes the order of the checks: the refusal wins.
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("affiche");
        QTest::newRow("identifiants") << "RouterOS: cannot log in"
                                      << "Identifiant ou mot de passe incorrect.";
        QTest::newRow("identifiants depuis 6.43") << "RouterOS: invalid user name or password (6)"
                                                  << "Identifiant ou mot de passe incorrect.";
        QTest::newRow("refus")
            << "Connection refused"
            << "Connexion refusée : le service API est-il actif sur le routeur ?";
        QTest::newRow("délai") << "Connection timed out"
                               << "Le routeur ne répond pas. Vérifiez l'adresse et le réseau.";
        QTest::newRow("timeout") << "Socket operation timeout"
                                 << "Le routeur ne répond pas. Vérifiez l'adresse et le réseau.";
        QTest::newRow("abandon") << "Connection aborted"
                                 << "Connexion perdue. Revenez en arrière et reconnectez-vous.";
        QTest::newRow("fermée") << "The remote host closed the connection"
                                << "Connexion perdue. Revenez en arrière et reconnectez-vous.";
        QTest::newRow("pas de connexion")
            << "Pas de connexion"
            << "Connexion perdue. Revenez en arrière et reconnectez-vous.";
        // La casse compte : le message du client passe tel quel.
        QTest::newRow("fermée par le routeur") << "Connexion fermée par le routeur"
                                               << "Connexion fermée par le routeur";
        QTest::newRow("refus du routeur") << "RouterOS: failure: already have user with this name"
                                          << "failure: already have user with this name";
        QTest::newRow("refus et délai")
            << "RouterOS: timeout while refused"
            << "Connexion refusée : le service API est-il actif sur le routeur ?";
    }

    void lisible()
    {
        QFETCH(QString, texte);
        // The leading "::" is needed: inside the class, the plain name means this test slot and
        // hides the function under test.
        QTEST(::lisible(texte), "affiche");
    }

    // Le texte montré pour un mauvais mot de passe, que le routeur l'écrive à l'ancienne
    // (« cannot log in ») ou comme depuis la 6.43.
    void identification_data()
    {
        QTest::addColumn<bool>("defi");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("motDePasse");
        QTest::newRow("simple") << false << "7.16.2"
                                << "secret";
        QTest::newRow("mot de passe vide") << false << "7.16.2"
                                           << "";
        QTest::newRow("défi") << true << "6.40.9"
                              << "secret";
        QTest::newRow("défi sans mot de passe") << true << "6.40.9"
                                                << "";
    }

    void identification()
    {
        QFETCH(bool, defi);
        QFETCH(QString, version);
        QFETCH(QString, motDePasse);
        OptionsRouteur options;
        options.motDePasse = motDePasse;
        options.version = version;
        // The mode decides whether the router answers the login with a challenge. The client is
        // not told which one to expect and has to adapt to the answer it gets.
        options.connexion = defi ? ModeConnexion::Defi : ModeConnexion::Simple;
        RouteurSimule routeur(options);
        const quint16 port = routeur.ecouter();

        RouterOsClient client(QStringLiteral("127.0.0.1"), port, false);
        attendre(client.connect(QStringLiteral("admin"), motDePasse));
        QVERIFY(client.estConnecte());
        QCOMPARE(attendre(RouterOsCommands::identity(&client)), QStringLiteral("MikroTik"));
        // Still one login after a command: the call used the session opened by connect() and did
        // not log in again.
        QCOMPARE(routeur.identificationsReussies(), 1);

        // A second client with a wrong password meets the same router. The refusal is worded
        // differently depending on the row, and lisible() has to bring both wordings to the same
        // sentence.
        RouterOsClient intrus(QStringLiteral("127.0.0.1"), port, false);
        const QString refus = erreurDe<RouterOsException>(
            intrus.connect(QStringLiteral("admin"), QStringLiteral("mauvais")));
        QCOMPARE(::lisible(refus), QStringLiteral("Identifiant ou mot de passe incorrect."));
        QVERIFY(!intrus.estConnecte());
    }

    void sansIdentifiantsRienNePart()
    {
        RouteurSimule routeur;
        const quint16 port = routeur.ecouter();
        RouterOsClient client(QStringLiteral("127.0.0.1"), port, false);
        // Without an earlier connect() the client has no credentials to log in with, so the call
        // fails on its own side. The router is listening and its count stays at zero, which shows
        // that no connection was opened.
        QCOMPARE(erreurDe<ErreurTransport>(client.talk({QStringLiteral("/system/identity/print")})),
                 QStringLiteral("Pas d'identifiants enregistrés"));
        QCOMPARE(routeur.connexionsAcceptees(), 0);
    }

    void reponses()
    {
        RouteurSimule routeur;
        auto client = clientVers(routeur.ecouter());

        // « ret » de l'ajout : une dernière ligne ; un « !done » nu n'en ajoute pas.
        RouterOsClient::Requete ajout;
        // The comment holds "=" signs on purpose: it is read back further down to check the way
        // out and the way back.
        ajout.attrs = {{QStringLiteral("name"), QStringLiteral("k7m2")},
                       {QStringLiteral("comment"), QStringLiteral("a=b=c")}};
        const Resultat ajoute =
            attendre(client->query(QStringLiteral("/ip/hotspot/user/add"), ajout));
        // The router sends no data line for an add, only a final phrase with the new identifier.
        // The client turns that into a line of its own, which is why exactly one is expected.
        QCOMPARE(ajoute.size(), 1);
        QVERIFY(ajoute.first().valeur(u"ret").startsWith(u'*'));
        const QString id = ajoute.first().valeur(u"ret");

        // Une valeur qui contient des « = » arrive entière.
        const Resultat lus = attendre(RouterOsCommands::hotspotUsers(client.get()));
        QCOMPARE(lus.size(), 1);
        QCOMPARE(lus.first().valeur(u"comment"), QStringLiteral("a=b=c"));
        // A removal ends with a bare "!done", so the result is empty. The same identifier is then
        // removed a second time to provoke a refusal.
        QCOMPARE(attendre(RouterOsCommands::removeById(client.get(),
                                                       QStringLiteral("/ip/hotspot/user"), id)),
                 Resultat());

        // Après un refus (« !trap » puis « !done »), la commande suivante reçoit sa réponse.
        QCOMPARE(erreurDe<RouterOsException>(RouterOsCommands::removeById(
                     client.get(), QStringLiteral("/ip/hotspot/user"), id)),
                 QStringLiteral("RouterOS: no such item"));
        // Had the "!done" that follows the "!trap" been left unread, this call would take it for
        // its own answer and return no name.
        QCOMPARE(attendre(RouterOsCommands::identity(client.get())), QStringLiteral("MikroTik"));
    }

    void fataleEtReconnexion()
    {
        RouteurSimule routeur;
        auto client = clientVers(routeur.ecouter());
        // Armed after the login, so the fatal answer falls on the next command.
        routeur.repondreFatal(QStringLiteral("session terminated on request"));
        QVERIFY(
            erreurDe<RouterOsException>(client->talk({QStringLiteral("/system/identity/print")}))
                .startsWith(QStringLiteral("RouterOS: ")));
        // A fatal answer ends the session, unlike an ordinary refusal. The next call reopens the
        // connection with the credentials kept from connect(), hence two logins in the end.
        QVERIFY(!client->estConnecte());
        QCOMPARE(attendre(RouterOsCommands::identity(client.get())), QStringLiteral("MikroTik"));
        QCOMPARE(routeur.identificationsReussies(), 2);
    }

    // Une connexion tombée entre deux appels : le suivant échoue une fois, rouvre, s'identifie
    // à nouveau et rend son résultat comme si de rien n'était.
    void connexionTombeeEntreDeuxAppels()
    {
        RouteurSimule routeur;
        auto client = clientVers(routeur.ecouter());
        routeur.couperConnexions();
        // Runs the event loop for a moment so that the cut can reach the client's socket before
        // the next call begins.
        QTest::qWait(50);
        QCOMPARE(attendre(RouterOsCommands::identity(client.get())), QStringLiteral("MikroTik"));
        // One connection and one login before the cut, one of each after it: the client retried
        // once and no more.
        QCOMPARE(routeur.connexionsAcceptees(), 2);
        QCOMPARE(routeur.identificationsReussies(), 2);
    }

    // Trois appels lancés ensemble partent dans l'ordre, chacun après la réponse du précédent ;
    // le deuxième échoue, le troisième passe quand même.
    void appelsSimultanesEnOrdre()
    {
        RouteurSimule routeur;
        auto client = clientVers(routeur.ecouter());
        routeur.refuserCommande(QStringLiteral("/system/resource/print"),
                                QStringLiteral("not enough permissions (9)"));
        // Drops the login phrase from the log, since the final comparison expects exactly the
        // three commands.
        routeur.oublierPhrases();

        // A QCoro task starts running as soon as it is created, so the three calls are pending
        // together. The tasks are kept in variables to be questioned with isReady() first and
        // awaited afterwards.
        auto premier = client->talk({QStringLiteral("/system/identity/print")});
        auto second = client->talk({QStringLiteral("/system/resource/print")});
        auto troisieme = client->talk({QStringLiteral("/system/clock/print")});
        // Chaque phrase n'arrive au routeur qu'une fois l'appel précédent terminé.
        QList<bool> precedentFini;
        // Connecting after the calls is early enough: the router only reads phrases once the event
        // loop runs, which happens in the wait below.
        connect(&routeur, &RouteurSimule::phraseRecue, this, [&](int, const QStringList& mots) {
            if (mots.first() == u"/system/resource/print")
                precedentFini.append(premier.isReady());
            if (mots.first() == u"/system/clock/print")
                precedentFini.append(second.isReady());
        });
        QTRY_VERIFY(premier.isReady() && second.isReady() && troisieme.isReady());
        // Two entries, one for the second phrase and one for the third. The last one shows that a
        // call ending in an error also frees the way for the next.
        QCOMPARE(precedentFini, (QList<bool>{true, true}));

        QCOMPARE(attendre(std::move(premier)).first().valeur(u"name"), QStringLiteral("MikroTik"));
        // The error stays stored in the task until it is awaited, so the refusal surfaces here and
        // did not disturb the other two calls.
        QCOMPARE(erreurDe<RouterOsException>(std::move(second)),
                 QStringLiteral("RouterOS: not enough permissions (9)"));
        QVERIFY(!attendre(std::move(troisieme)).isEmpty());
        QCOMPARE(commandes(routeur.phrasesRecues()),
                 (QStringList{"/system/identity/print", "/system/resource/print",
                              "/system/clock/print"}));
    }

    // Un routeur qui ne répond plus : l'appel échoue par un délai dépassé (après une seconde
    // tentative sur une connexion neuve), puis le client repart quand le routeur revient.
    void routeurMuet()
    {
        RouteurSimule routeur;
        // The short delay keeps the test quick, since the silent router makes the client wait it
        // out in full. The router is muted only after the login has gone through.
        auto client = clientVers(routeur.ecouter(), 300ms);
        routeur.rendreMuet(true);
        const QString erreur =
            erreurDe<ErreurTransport>(client->talk({QStringLiteral("/system/identity/print")}));
        // The words "timed out" matter beyond this test: lisible() relies on them to show the
        // sentence about a router that does not answer.
        QVERIFY2(erreur.contains(QStringLiteral("timed out")), qPrintable(erreur));
        routeur.rendreMuet(false);
        QCOMPARE(attendre(RouterOsCommands::identity(client.get())), QStringLiteral("MikroTik"));
    }

    void refusDeConnexion()
    {
        quint16 port = 0;
        {
            // Listening for an instant obtains a port number from the system. The server is
            // destroyed at the end of the block, so the port is real but has no listener, and the
            // connection is refused at once.
            QTcpServer libre;
            libre.listen(QHostAddress::LocalHost);
            port = libre.serverPort();
        }
        RouterOsClient client(QStringLiteral("127.0.0.1"), port, false, nullptr, 2s);
        const QString erreur =
            erreurDe<ErreurTransport>(client.connect(QStringLiteral("admin"), QString()));
        QCOMPARE(
            ::lisible(erreur),
            QStringLiteral("Connexion refusée : le service API est-il actif sur le routeur ?"));
    }

    // Des octets qui cassent le protocole ferment la connexion avec une erreur claire, sans
    // planter ni réserver de mémoire démesurée ; l'appel suivant rouvre.
    void fautesDuPair_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<bool>("fermer");
        QTest::addColumn<QString>("erreur");
        // The first row sends one complete word and only then F9, a reserved byte, so the fault
        // appears in the middle of an answer. The last row announces ten bytes and delivers two;
        // it needs the close, otherwise the client would run into its delay instead.
        QTest::newRow("octet réservé")
            << QByteArray::fromHex("03217265F9") << false << "Protocol error: reserved length byte";
        QTest::newRow("mot démesuré")
            << QByteArray::fromHex("E8000000") << false << "Protocol error: word too long";
        QTest::newRow("coupé au milieu d'un mot")
            << QByteArray::fromHex("0A2172") << true << "closed the connection";
    }

    void fautesDuPair()
    {
        QFETCH(QByteArray, octets);
        QFETCH(bool, fermer);
        PairBrut pair(octets);
        // Set before the client connects, because the peer reads it when it answers.
        pair.m_fermer = fermer;
        RouterOsClient client(QStringLiteral("127.0.0.1"), pair.serverPort(), false, nullptr, 1s);
        attendre(client.connect(QStringLiteral("admin"), QString()));
        const QString obtenue =
            erreurDe<ErreurTransport>(client.talk({QStringLiteral("/system/identity/print")}));
        // Après l'échec sur la connexion cassée, la seconde tentative tombe sur la même faute.
        QFETCH(QString, erreur);
        // contains() is used because the expected text is only a fragment for the closed
        // connection. The peer counts phrases per connection, so the retry logs in normally before
        // it hits the same bytes.
        QVERIFY2(obtenue.contains(erreur), qPrintable(obtenue));
    }

    void tlsAvecCertificatRetenu()
    {
        Store store;
        RouteurSimule routeur;
        const quint16 port = routeur.ecouterTls(genererIdentite());
        auto client = clientVers(port, 5s, true, &store);
        QCOMPARE(attendre(RouterOsCommands::identity(client.get())), QStringLiteral("MikroTik"));
        // Fingerprints are stored under "address:port". The first connection finds none for this
        // key, accepts the certificate and records it.
        const auto retenue = store.empreinteCertificat(QStringLiteral("127.0.0.1:%1").arg(port));
        QVERIFY(retenue && retenue->size() == 64);

        // Le même certificat passe encore ; un autre est refusé avant l'identification.
        attendre(client->close());
        // The client was closed, so this call needs a new TLS handshake, in which the certificate
        // is compared with the recorded one.
        QCOMPARE(attendre(RouterOsCommands::identity(client.get())), QStringLiteral("MikroTik"));
        routeur.changerIdentiteTls(genererIdentite());
        // Noted before the attempt: an unchanged count afterwards shows that the refusal came
        // before any successful login.
        const int identifications = routeur.identificationsReussies();
        // A new client with the same store: what it knows of the earlier certificate can only come
        // from the store.
        RouterOsClient autre(QStringLiteral("127.0.0.1"), port, true, &store, 5s);
        try {
            attendre(autre.connect(QStringLiteral("admin"), QString()));
            // Reached only if connect() succeeds. Exceptions of another type are not caught and
            // fail the test as well.
            QFAIL("un certificat changé doit être refusé");
        } catch (const CertificatChange& e) {
            QCOMPARE(e.cle(), QStringLiteral("127.0.0.1:%1").arg(port));
            QVERIFY(e.empreinte() != *retenue);
            QVERIFY(::lisible(e).contains(QStringLiteral("certificat")));
        }
        QCOMPARE(routeur.identificationsReussies(), identifications);
        // A refused certificate must not replace the recorded one; otherwise the next attempt
        // would accept it without a word.
        QCOMPARE(store.empreinteCertificat(QStringLiteral("127.0.0.1:%1").arg(port)), retenue);
    }

    void tlsAnonyme()
    {
        Store store;
        RouteurSimule routeur;
        const quint16 port = routeur.ecouterTls(std::nullopt);
        auto client = clientVers(port, 5s, true, &store);
        QCOMPARE(attendre(RouterOsCommands::identity(client.get())), QStringLiteral("MikroTik"));
        // With no certificate there is no fingerprint to record, and as none was known for this
        // address the connection is accepted.
        QCOMPARE(store.empreinteCertificat(QStringLiteral("127.0.0.1:%1").arg(port)), std::nullopt);
    }

    // Un certificat retenu, puis le même poste qui répond sans certificat : refusé comme un
    // certificat changé, avant que le mot de passe parte. Accepté comme le fait la fiche de la
    // zone, l'anonyme passe ; un certificat qui revient ensuite est un nouveau changement.
    void tlsAnonymeApresUnCertificat()
    {
        Store store;
        RouteurSimule routeur;
        const quint16 port = routeur.ecouterTls(genererIdentite());
        const QString poste = QStringLiteral("127.0.0.1:%1").arg(port);
        // The temporary client lives until the end of the full expression, so it outlasts the call
        // that attendre drives, and is gone before the router changes identity.
        QCOMPARE(attendre(RouterOsCommands::identity(clientVers(port, 5s, true, &store).get())),
                 QStringLiteral("MikroTik"));
        const std::optional<QString> retenue = store.empreinteCertificat(poste);
        QVERIFY(retenue);

        routeur.changerIdentiteTls(std::nullopt);
        routeur.oublierPhrases();
        const int identifications = routeur.identificationsReussies();
        RouterOsClient client(QStringLiteral("127.0.0.1"), port, true, &store, 5s);
        // Holds a copy of the exception, whose original disappears at the end of the catch block.
        // It stays empty if nothing was thrown, which the QVERIFY below reports.
        std::optional<CertificatChange> change;
        try {
            attendre(client.connect(QStringLiteral("admin"), QString()));
        } catch (const CertificatChange& e) {
            change = e;
        }
        QVERIFY(change);
        QCOMPARE(change->cle(), poste);
        // A fixed marker takes the place of a fingerprint when the peer shows no certificate, so
        // the absence can be stored and compared like any other value.
        QCOMPARE(change->empreinte(), CertificatChange::empreinteAnonyme);
        QCOMPARE(::lisible(*change), QStringLiteral("Le certificat du routeur a changé depuis la "
                                                    "dernière connexion : identification "
                                                    "annulée."));
        // No phrase at all since the log was cleared: the login was not even attempted, which is
        // stronger than an unchanged count of successful logins.
        QCOMPARE(routeur.phrasesRecues().size(), 0);
        QCOMPARE(routeur.identificationsReussies(), identifications);
        QCOMPARE(store.empreinteCertificat(poste), retenue);

        // Storing the key and fingerprint carried by the exception is what accepting the change
        // amounts to. The same client can then connect: the earlier refusal did not leave it
        // unusable.
        store.setEmpreinteCertificat(change->cle(), change->empreinte());
        attendre(client.connect(QStringLiteral("admin"), QString()));
        QCOMPARE(attendre(RouterOsCommands::identity(&client)), QStringLiteral("MikroTik"));
        attendre(client.close());
        // The successful connection kept the marker in the store. This is what makes the returning
        // certificate below differ from the recorded value and be refused in turn.
        QCOMPARE(store.empreinteCertificat(poste),
                 std::optional<QString>(CertificatChange::empreinteAnonyme));

        routeur.changerIdentiteTls(genererIdentite());
        RouterOsClient apres(QStringLiteral("127.0.0.1"), port, true, &store, 5s);
        QVERIFY_THROWS_EXCEPTION(CertificatChange,
                                 attendre(apres.connect(QStringLiteral("admin"), QString())));
    }

    // Le routeur applique le filtre : seuls les enregistrements des mois demandés reviennent.
    void ventesFiltreesParLeRouteur()
    {
        RouteurSimule routeur;
        auto& ros = routeur.routeros();
        // Puts a record straight into the simulated router's data, without passing through the
        // client. The owner field carries the month that the query filters on.
        const auto script = [&](const QString& nom, const QString& proprietaire,
                                const QString& commentaire) {
            ros.ajouter(QStringLiteral("/system/script"), {{QStringLiteral("name"), nom},
                                                           {QStringLiteral("owner"), proprietaire},
                                                           {QStringLiteral("comment"), commentaire},
                                                           {QStringLiteral("source"), nom}});
        };
        script(QStringLiteral("a"), QStringLiteral("112026"), QStringLiteral("mikhmon"));
        script(QStringLiteral("b"), QStringLiteral("122026"), QStringLiteral("mikhmon"));
        script(QStringLiteral("c"), QStringLiteral("102026"), QStringLiteral("mikhmon"));
        script(QStringLiteral("d"), QStringLiteral("122026"), QStringLiteral("autre"));
        auto client = clientVers(routeur.ecouter());

        const auto noms = [](const Resultat& lignes) {
            QStringList liste;
            for (const Ligne& l : lignes)
                liste.append(l.valeur(u"name"));
            return liste;
        };
        // "c" is left out by its month and "d" by its comment, although its month is asked for:
        // both conditions must hold.
        QCOMPARE(noms(attendre(RouterOsCommands::salesScripts(
                     client.get(), {QStringLiteral("112026"), QStringLiteral("122026")}))),
                 (QStringList{"a", "b"}));
        // An empty list of months lifts the filter on the month only. "c" comes back, while "d" is
        // still excluded by its comment.
        QCOMPARE(noms(attendre(RouterOsCommands::salesScripts(client.get(), {}))),
                 (QStringList{"a", "b", "c"}));
    }

    // Tout le lot part à travers la fenêtre, refus ou non : le bilan nomme chaque phrase. Une
    // coupure en vol laisse « inconnue » ce qui est parti sans réponse, même ce que le routeur a
    // fait, et rien n'est rejoué.
    void lotDirect_data()
    {
        QTest::addColumn<int>("nombre");
        QTest::addColumn<QList<int>>("refus");
        QTest::addColumn<int>("reponsesAvantCoupure");
        QTest::addColumn<int>("executesSansReponse");
        // Les phrases répondues avant la coupure (un refus répond en deux phrases).
        QTest::addColumn<int>("repondues");
        // Two full windows and 50 more, so that sending has to resume as answers come in. The
        // matching row also refuses phrase fenetreLot + 1, the first one that does not fit in the
        // first window.
        const int long_ = RouterOsCommands::fenetreLot * 2 + 50;
        QTest::newRow("vide") << 0 << QList<int>{} << 0 << 0 << 0;
        QTest::newRow("refus de la 3e et de la 40e") << 60 << QList<int>{3, 40} << 0 << 0 << 60;
        QTest::newRow("plus long que la fenêtre")
            << long_ << QList<int>{3, 40, RouterOsCommands::fenetreLot + 1} << 0 << 0 << long_;
        QTest::newRow("coupé en vol") << 100 << QList<int>{} << 30 << 5 << 30;
        // The 31 answers before the cut cover 30 phrases: 29 take one answer each and the refused
        // third takes two.
        QTest::newRow("coupé après un refus") << 100 << QList<int>{3} << 31 << 0 << 30;
        // At most 30 answered plus one window can have left, so at least 70 phrases of this row
        // must end as not sent.
        QTest::newRow("coupé avant d'avoir tout envoyé")
            << RouterOsCommands::fenetreLot + 100 << QList<int>{} << 30 << 0 << 30;
    }

    void lotDirect()
    {
        QFETCH(int, nombre);
        QFETCH(QList<int>, refus);
        QFETCH(int, reponsesAvantCoupure);
        QFETCH(int, executesSansReponse);
        QFETCH(int, repondues);
        RouteurSimule routeur;
        auto client = clientVers(routeur.ecouter());
        // Armed after the login, so that the count of answers starts with the batch.
        if (reponsesAvantCoupure > 0)
            routeur.couperApres(reponsesAvantCoupure, executesSansReponse);
        routeur.oublierPhrases();
        QList<int> progres;
        const std::function<void(int)> noter = [&](int n) { progres.append(n); };

        const BilanLot bilan = attendre(
            RouterOsCommands::executerLot(client.get(), ajoutsUtilisateurs(nombre, refus), noter));

        // Les phrases répondues sont faites ou refusées ; celles d'après, parties sans réponse
        // (jamais plus d'une fenêtre) puis jamais parties.
        QList<EtatPhrase> attendus;
        // Ranks start at 1 here, as in the list of refusals, whereas the states below are indexed
        // from 0.
        for (int i = 1; i <= repondues; ++i)
            attendus.append(refus.contains(i) ? EtatPhrase::refusee : EtatPhrase::faite);
        QCOMPARE(bilan.etats.mid(0, repondues), attendus);
        const qsizetype envoyees = repondues + bilan.nombre(EtatPhrase::inconnue);
        QCOMPARE(bilan.etats.size(), qsizetype(nombre));
        QVERIFY(envoyees <= repondues + RouterOsCommands::fenetreLot);
        // Beyond the answered phrases the states must form two unbroken runs, first unknown and
        // then not sent. A single state out of place, such as an unknown phrase after an unsent
        // one, fails here.
        for (qsizetype i = repondues; i < nombre; ++i)
            QCOMPARE(bilan.etats[i], i < envoyees ? EtatPhrase::inconnue : EtatPhrase::nonEnvoyee);
        // In the rows that combine a refusal with a cut, the refusal comes before the cut, so it
        // must be reported along with it.
        QCOMPARE(bilan.premierRefus.has_value(), !refus.isEmpty());
        if (bilan.premierRefus)
            QCOMPARE(*bilan.premierRefus,
                     QStringLiteral("input does not match any value of profile"));
        QCOMPARE(bilan.coupure.has_value(), reponsesAvantCoupure > 0);
        // La progression avance dans l'ordre, jusqu'à la dernière phrase répondue.
        QList<int> progresAttendu;
        // One notification per answered phrase, refused ones included, and none for those left
        // without an answer.
        for (int k = 1; k <= repondues; ++k)
            progresAttendu.append(k);
        QCOMPARE(progres, progresAttendu);
        // Rien n'est rejoué ; après une coupure, le routeur n'a pas forcément lu tout ce qui est
        // parti.
        QStringList ajoutsRecus;
        for (const PhraseRecue& p : routeur.phrasesRecues())
            if (p.mots.value(0) == u"/ip/hotspot/user/add")
                ajoutsRecus.append(p.mots.value(1));
        // A set drops duplicates, so equal sizes mean that no add was received twice. This holds
        // because ajoutsUtilisateurs gives each phrase its own name.
        QCOMPARE(QSet<QString>(ajoutsRecus.begin(), ajoutsRecus.end()).size(), ajoutsRecus.size());
        QVERIFY(ajoutsRecus.size() <= envoyees);
        if (reponsesAvantCoupure == 0)
            QCOMPARE(ajoutsRecus.size(), nombre);
        // Counts what the router really did. In the row cut in flight, 30 phrases are reported as
        // done and 5 more were executed without an answer, so 35 users exist although the summary
        // can vouch for only 30.
        QCOMPARE(routeur.routeros().elements(QStringLiteral("/ip/hotspot/user")).size(),
                 bilan.nombre(EtatPhrase::faite) + executesSansReponse);
    }

    // Les réponses d'une rafale se rattachent à leur phrase par l'étiquette, dans quelque ordre
    // qu'elles arrivent ; chacune passe à la suite dans l'ordre des phrases.
    void rafaleEnDesordre()
    {
        const auto mots = [](std::initializer_list<const char*> liste) {
            QStringList phrase;
            for (const char* mot : liste)
                phrase.append(QString::fromUtf8(mot));
            return encoderPhrase(phrase);
        };
        // Tags 0, 1 and 2 stand for the three phrases in order. Phrase 1 finishes first and has to
        // wait for phrase 0, whose "!trap" does not end it: only its "!done" does. Tag 9 belongs
        // to no phrase and must not disturb the others.
        QByteArray reponses;
        reponses += mots({"!re", "=name=b", ".tag=1"});
        reponses += mots({"!re", "=name=perdu", ".tag=0"});
        reponses += mots({"!done", ".tag=1"});
        reponses += mots({"!trap", "=message=no such command", ".tag=0"});
        reponses += mots({"!re", "=name=c", ".tag=2"});
        reponses += mots({"!re", "=name=etranger", ".tag=9"});
        reponses += mots({"!done", ".tag=0"});
        reponses += mots({"!done", ".tag=2"});
        PairBrut pair(reponses);
        auto client = clientVers(pair.serverPort());
        QList<int> livrees;
        RouterOsClient::SuiteRafale suite = [&](int indice, const RouterOsClient::ReponseRafale&) {
            livrees.append(indice);
        };
        // A window of 3 for three phrases lets them all leave without waiting for an answer.
        const RouterOsClient::Rafale rafale = attendre(client->rafale(
            {{QStringLiteral("/a")}, {QStringLiteral("/b")}, {QStringLiteral("/c")}}, 3, suite));
        QVERIFY(!rafale.coupure);
        // Phrase 1 was complete before phrase 0, yet it is handed over after it: the order is that
        // of the phrases, not of the answers.
        QCOMPARE(livrees, (QList<int>{0, 1, 2}));
        QCOMPARE(rafale.reponses[0].etat, EtatPhrase::refusee);
        QCOMPARE(rafale.reponses[0].message, QStringLiteral("no such command"));
        QCOMPARE(rafale.reponses[1].etat, EtatPhrase::faite);
        QCOMPARE(rafale.reponses[1].lignes, (Resultat{Ligne{{"name", "b"}}}));
        QCOMPARE(rafale.reponses[2].lignes, (Resultat{Ligne{{"name", "c"}}}));
    }

    void lotEtGroupeParLeRelais()
    {
        RouteurSimule routeur;
        auto direct = clientVers(routeur.ecouter());
        RouterOsClient* d = direct.get();
        int appelsLot = 0;
        // The relay client passes its commands to this function. It uses a bare pointer to the
        // direct client, which is declared earlier and therefore outlives the relay.
        auto relais = RouterOsClient::parRelais([d](QStringList mots) { return d->talk(mots); });
        // The phrases are taken by value so that the coroutine owns them while it is suspended.
        // The captures, however, live in the lambda object and not in the coroutine, so that
        // object must last as long as the call.
        relais->setRelaisLot([d, &appelsLot](QList<QStringList> phrases) -> QCoro::Task<BilanLot> {
            ++appelsLot;
            std::function<void(int)> sansSuivi;
            co_return co_await RouterOsCommands::executerLot(d, std::move(phrases),
                                                             std::move(sansSuivi));
        });
        relais->setRelaisGroupe([d](QList<QStringList> phrases) {
            return RouterOsCommands::lireGroupe(d, std::move(phrases));
        });
        attendre(relais->connect(QStringLiteral("admin"), QString()));

        QList<int> progres;
        QVERIFY(attendre(RouterOsCommands::executerLot(relais.get(), ajoutsUtilisateurs(120),
                                                       [&](int n) { progres.append(n); }))
                    .toutFait());
        // Through a relay the batch travels in slices of 50, and progress moves once per slice:
        // 120 phrases give 50, 100, then 120, in three calls. A direct client reports each phrase
        // instead.
        QCOMPARE(progres, (QList<int>{50, 100, 120}));
        QCOMPARE(appelsLot, 3);
        QCOMPARE(routeur.routeros().elements(QStringLiteral("/ip/hotspot/user")).size(), 120);
        QCOMPARE(attendre(RouterOsCommands::identity(relais.get())), QStringLiteral("MikroTik"));
    }

    void groupeDirect()
    {
        RouteurSimule routeur;
        routeur.refuserCommande(QStringLiteral("/system/resource/print"),
                                QStringLiteral("not enough permissions (9)"));
        auto client = clientVers(routeur.ecouter());
        const auto entrees = attendre(
            RouterOsCommands::lireGroupe(client.get(), {{QStringLiteral("/system/identity/print")},
                                                        {QStringLiteral("/system/resource/print")},
                                                        {QStringLiteral("/system/clock/print")}}));
        // One entry per command, in the order asked. A refused command leaves its own entry empty,
        // without an exception and without costing the other two their answers.
        QCOMPARE(entrees.size(), 3);
        QVERIFY(entrees[0] && !entrees[0]->isEmpty());
        QVERIFY(!entrees[1]);
        QVERIFY(entrees[2] && !entrees[2]->isEmpty());
    }

    void ouvertureZone_data()
    {
        // "refus" names the command the router rejects and "erreur" the message the opening must
        // then give. A router without routerboard is not an error: the serial number is simply
        // empty.
        QTest::addColumn<bool>("routerboard");
        QTest::addColumn<QString>("refus");
        QTest::addColumn<QString>("erreur");
        QTest::addColumn<QString>("serie");
        QTest::newRow("complète") << true << ""
                                  << ""
                                  << "HF709B3KQ4M";
        QTest::newRow("sans routerboard") << false << ""
                                          << ""
                                          << "";
        QTest::newRow("tickets refusés") << true << "/ip/hotspot/user/print"
                                         << "RouterOS: Tickets indisponibles"
                                         << "";
        QTest::newRow("ressources refusées") << true << "/system/resource/print"
                                             << "RouterOS: Materiel indisponible"
                                             << "";
        QTest::newRow("ventes refusées") << true << "/system/script/print"
                                         << "RouterOS: Ventes indisponibles"
                                         << "";
    }

    void ouvertureZone()
    {
        QFETCH(bool, routerboard);
        QFETCH(QString, refus);
        QFETCH(QString, erreur);
        OptionsRouteur options;
        options.routerboard = routerboard;
        RouteurSimule routeur(options);
        if (!refus.isEmpty())
            routeur.refuserCommande(refus, QStringLiteral("not enough permissions (9)"));
        auto client = clientVers(routeur.ecouter());
        // Rows that expect an error stop here, since there is no opening information to examine.
        if (!erreur.isEmpty()) {
            QCOMPARE(erreurDe<RouterOsException>(
                         RouterOsCommands::ouvertureZone(client.get(), {QStringLiteral("122026")})),
                     erreur);
            return;
        }
        const InfosOuverture infos =
            attendre(RouterOsCommands::ouvertureZone(client.get(), {QStringLiteral("122026")}));
        QTEST(infos.serie, "serie");
        QVERIFY(!infos.ressource.valeur(u"version").isEmpty());
        QVERIFY(!infos.profils.isEmpty());
    }

    // La boîte suit chaque phrase (1 / n, 2 / n…) et se ferme avant que le bilan n'arrive à
    // l'appelant, refus compris.
    void progressionDUnLot()
    {
        RouteurSimule routeur;
        auto client = clientVers(routeur.ecouter());
        Progression progression;
        QList<int> vus;
        QList<bool> actifs;
        // Records the count and the open state together at each signal, so entries at the same
        // position in the two lists describe the same moment.
        connect(&progression, &Progression::changed, this, [&] {
            vus.append(progression.fait());
            actifs.append(progression.actif());
        });
        QVERIFY(attendre(progression.executerAvecProgres(client.get(), ajoutsUtilisateurs(3),
                                                         QStringLiteral("Création")))
                    .toutFait());
        // 0 when the box opens, then 1, 2 and 3 as answers arrive, and 3 once more for the signal
        // that closes it.
        QCOMPARE(vus, (QList<int>{0, 1, 2, 3, 3}));
        QCOMPARE(actifs.last(), false);
        QCOMPARE(progression.total(), 3);

        // Sur un routeur neuf, la deuxième phrase refusée : la boîte suit aussi les réponses
        // qui la suivent, et elle est déjà fermée quand le bilan arrive.
        RouteurSimule neuf;
        // The batch below uses the names u1 to u3 again, which the first router already holds.
        auto autre = clientVers(neuf.ecouter());
        vus.clear();
        actifs.clear();
        std::optional<bool> actifAuRetour;
        const QList<QStringList> ajouts = ajoutsUtilisateurs(3, {2});
        // The state is read right after co_await resumes, as a real caller would see it; reading
        // it after attendre could hide a box that closes slightly later. The lambda is kept in a
        // variable because its captures must outlive the coroutine.
        const auto lot = [&]() -> QCoro::Task<BilanLot> {
            BilanLot bilan = co_await progression.executerAvecProgres(autre.get(), ajouts,
                                                                      QStringLiteral("Création"));
            actifAuRetour = progression.actif();
            co_return bilan;
        };
        const BilanLot bilan = attendre(lot());
        QCOMPARE(bilan.etats,
                 (QList<EtatPhrase>{EtatPhrase::faite, EtatPhrase::refusee, EtatPhrase::faite}));
        QCOMPARE(bilan.raison(), QStringLiteral("input does not match any value of profile"));
        QCOMPARE(actifAuRetour, std::optional<bool>(false));
        QCOMPARE(vus, (QList<int>{0, 1, 2, 3, 3}));
        QCOMPARE(actifs, (QList<bool>{true, true, true, true, false}));
        // An empty batch must come to an end and return an empty summary.
        QVERIFY(attendre(progression.executerAvecProgres(client.get(), {}, QStringLiteral("x")))
                    .etats.isEmpty());
    }

    void ligne()
    {
        Ligne l{{"name", "a"}, {"ret", "*1A"}};
        QCOMPARE(l.valeur(u"ret"), QStringLiteral("*1A"));
        // A missing name gives an empty string and no error, so valeur() alone cannot tell an
        // absent field from an empty one; contient() can.
        QCOMPARE(l.valeur(u"absent"), QString());
        QVERIFY(l.contient(u"name"));
        QVERIFY(!l.contient(u"absent"));
    }
};

// Creates an application without a graphical interface, which is enough for the event loop that
// sockets and timers need, so the tests run without a display. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRouterOs)
#include "tst_routeros.moc"
