/*
 * Drives the account client and the store through real HTTPS calls to a service running in the
 * same process, and checks three sides of each exchange: the JSON reply, the state kept by client
 * and store, and the requests or accounts held by the service. A test first sets the service up
 * (accounts, imposed body, delay, failure), then runs the coroutine under test through attendre,
 * then compares. Service, store and client are rebuilt around every test and data row, in that
 * order, because the client needs the service's address and the store. Tests that need a session
 * open it with connecter, after any settings the login reply has to carry. Tests on overlapping
 * operations start a task, act on the store while the service holds its answer back, and then
 * await the task.
 */
#include "account/appel_service.h"
#include "account/gestion_compte.h"
#include "app/attente.h"
#include "app/store.h"
#include "commun.h"
#include "simulation/materiel_tls.h"
#include "simulation/service_simule.h"
#include "vouchers/options_ticket.h"
#include "zones_de_test.h"
#include "zones_serveur_attendues.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <QCoroTask>

#include <functional>
#include <memory>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// Already in lower case and without outer spaces, so it can be compared directly with what email()
// returns after a login and used as the service's account key.
const QString email = QStringLiteral("awa@exemple.com");
const QString motDePasse = QStringLiteral("sahel 2024");

// Les options d'un objet rangé qui ne donne que le modèle.
OptionsTicket modele(int indice)
{
    // Goes through fromJson rather than setting a member, so the expected value is built from the
    // same JSON form that a zone's « reglages » text carries.
    return OptionsTicket::fromJson(nlohmann::json{{"modele", indice}}).value();
}

QString message(const Json& reponse)
{
    // A reply without "message" gives an empty string. The reply must be a JSON object, because
    // value() throws on an array, a number or null; reponsesDuServeur checks is_object() before it
    // comes here.
    return QString::fromStdString(reponse.value("message", std::string()));
}

// Un port qui accepte la connexion TCP et ne dit jamais rien : la négociation TLS n'aboutit pas.
class PortMuet : public QTcpServer {
public:
    // The port is left to the system, so two runs cannot collide on a fixed number; horsLigne
    // reads it back with serverPort().
    PortMuet() { listen(QHostAddress::LocalHost); }

protected:
    // Gardée ouverte jusqu'à la fin du test, fermée avec le port.
    void incomingConnection(qintptr descripteur) override
    {
        (new QTcpSocket(this))->setSocketDescriptor(descripteur);
    }
};

} // namespace

// Le client du service de comptes contre le service simulé, servi en HTTPS sur la boucle locale.
class TestCompte : public QObject {
    Q_OBJECT

    IdentiteTls m_identite;
    // Declared in creation order, so that even without cleanup the client would be destroyed
    // before the store it was built on, and the store before the service.
    std::unique_ptr<ServiceSimule> m_service;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<GestionCompte> m_compte;

    // The default of 20 s is far above what the loopback needs, so the connection deadline plays a
    // part only in tests that pass a shorter one.
    AccesService accesVers(const QString& adresse, std::chrono::milliseconds delai = 20s) const
    {
        AccesService acces;
        acces.adresse = adresse;
        acces.delaiConnexion = delai;
        // The certificate is generated for the run and no system authority knows it. Without this
        // entry the TLS negotiation would be refused, which certificatInconnuRefuse shows by
        // clearing the list.
        acces.autoritesEnPlus = {m_identite.certificat};
        return acces;
    }

    // Un client du même magasin, autrement réglé.
    std::unique_ptr<GestionCompte> clientVers(const QString& adresse,
                                              std::chrono::milliseconds delai = 20s) const
    {
        // Shares m_store, hence the token and the local lists, but is not handed to
        // brancherCompte: the store goes on working with m_compte. An empty address gives a client
        // with no configured service.
        return std::make_unique<GestionCompte>(*m_store, accesVers(adresse, delai));
    }

    // Creates the account on the service before logging in, since an unknown account would be
    // refused. Whatever the login reply has to bring, such as the settings, must be defined before
    // this call. It leaves the client's revision one step further, which matters to tests that
    // count revisions.
    void connecter()
    {
        m_service->comptes().creerCompte(email, motDePasse);
        const Json reponse = attendre(m_compte->connexion(email, motDePasse));
        QVERIFY2(estAccepte(reponse), qPrintable(message(reponse)));
        QVERIFY(m_compte->sessionOuverte());
    }

private slots:
    void initTestCase()
    {
        preparerTest();
        // Generated once, before the first init, and served by every service of the run; accesVers
        // hands the same certificate to the clients as an extra authority.
        m_identite = genererIdentite(QStringLiteral("localhost"));
    }

    void init()
    {
        // Must come before the Store is built: a new Store reads back what an earlier one
        // persisted, as connexionAvecReglages shows with the token, so leftovers from one test
        // would show up in the next.
        QVERIFY(repartirDeZero());
        m_service = std::make_unique<ServiceSimule>();
        // Listening has to start before the client is created, because adresseTls() is copied into
        // its settings below. Zero stands for a failed listen.
        QVERIFY(m_service->ecouterTls(m_identite) != 0);
        m_store = std::make_unique<Store>();
        // Awaited before any use of the session: the tests that reopen a Store also await init()
        // before they read jeton().
        attendre(m_store->init());
        m_compte = std::make_unique<GestionCompte>(*m_store, accesVers(m_service->adresseTls()));
        // The link in the other direction: the client was built on the store, and now the store
        // gets the client through which it saves, restores and forgets zones on the server.
        m_store->brancherCompte(*m_compte);
    }

    void cleanup()
    {
        // Reverse of init: the client goes before the store it was built on, and the service they
        // both talk to goes last.
        m_compte.reset();
        m_store.reset();
        m_service.reset();
    }

    void configure_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<bool>("configure");
        QTest::newRow("vide") << QString() << false;
        // A placeholder left in the settings counts as no service at all, exactly like an empty
        // address; otherwise the client would try to reach a host that does not exist.
        QTest::newRow("à remplacer") << QStringLiteral("https://A_REMPLACER/") << false;
        QTest::newRow("réglée") << QStringLiteral("https://comptes.exemple.com/vantrel/") << true;
    }

    void configure()
    {
        QFETCH(QString, adresse);
        QFETCH(bool, configure);
        AccesService acces;
        acces.adresse = adresse;
        // Only the address is set and the other fields keep their defaults, so the answer depends
        // on the address alone and no network call is made.
        QCOMPARE(acces.configure(), configure);
    }

    // Le statut HTTP n'est pas lu : le corps décide, et toute panne devient un refus.
    void reponsesDuServeur_data()
    {
        // The column holds a function rather than a prepared service: Qt Test calls the _data slot
        // before init, at a time when m_service is null. The function is applied later to the
        // service of the row.
        QTest::addColumn<std::function<void(ServiceSimule&)>>("derive");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");

        // The text is captured by value because the function outlives this slot.
        const auto corps = [](QByteArray texte) {
            return std::function<void(ServiceSimule&)>(
                [texte](ServiceSimule& s) { s.imposerCorps(texte); });
        };
        const auto statut = [](int code) {
            return std::function<void(ServiceSimule&)>(
                [code](ServiceSimule& s) { s.forcerStatut(code); });
        };
        const auto derive = [](ServiceSimule::Derive d) {
            return std::function<void(ServiceSimule&)>([d](ServiceSimule& s) { s.deriver(d); });
        };
        const QString illisible = QStringLiteral("Réponse du serveur illisible.");
        const QString injoignable = QStringLiteral("Serveur injoignable.");

        // Accepted in spite of the 404, because the body is a JSON object that says ok. The next
        // row is refused for the same reason: its object carries a refusal and a message, and that
        // message is passed on unchanged.
        QTest::newRow("404 et objet JSON") << statut(404) << true << QString();
        QTest::newRow("500 et objet JSON") << derive(ServiceSimule::Derive::Erreur500) << false
                                           << QStringLiteral("Erreur interne du serveur.");
        // Two refusal texts are told apart. A body that does not parse as JSON, like this page or
        // the empty body, gives « Serveur injoignable. »; a body that parses but is not an object,
        // like [] or 1, gives « Réponse du serveur illisible. ».
        QTest::newRow("page HTML")
            << derive(ServiceSimule::Derive::PageHtml) << false << injoignable;
        QTest::newRow("[]") << corps("[]") << false << illisible;
        QTest::newRow("null") << corps("null") << false << illisible;
        QTest::newRow("texte JSON") << corps("\"ok\"") << false << illisible;
        QTest::newRow("nombre") << corps("1") << false << illisible;
        QTest::newRow("corps vide") << corps("") << false << injoignable;
        // The byte C3 opens a two-byte UTF-8 sequence, and 28, an opening parenthesis, cannot
        // continue it. The object would otherwise be accepted, so the row proves that bad encoding
        // is refused and not repaired.
        QTest::newRow("UTF-8 mal formé")
            << corps("{\"ok\":true,\"message\":\"\xC3\x28\"}") << false << injoignable;
        QTest::newRow("coupure pendant la lecture")
            << derive(ServiceSimule::Derive::CoupureEnCours) << false << injoignable;
    }

    void reponsesDuServeur()
    {
        QFETCH(std::function<void(ServiceSimule&)>, derive);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        derive(*m_service);

        // « annonce » needs no token, so the rows run without a login and nothing but the imposed
        // answer decides the result.
        const Json reponse =
            attendre(m_compte->appelCompte(QStringLiteral("annonce"), Json::object()));
        QVERIFY(reponse.is_object());
        QCOMPARE(estAccepte(reponse), ok);
        // The fetched column hides the helper of the same name, hence the explicit global scope.
        QCOMPARE(::message(reponse), message);
        // The service was reached in all these rows, so the reply must not be marked as offline;
        // that mark is reserved for the cases in horsLigne.
        QVERIFY(!reponse.contains("hors_ligne"));
    }

    void horsLigne_data()
    {
        QTest::addColumn<bool>("portFerme");
        QTest::newRow("port fermé") << true;
        QTest::newRow("aucune connexion dans le délai") << false;
    }

    void horsLigne()
    {
        QFETCH(bool, portFerme);
        PortMuet muet;
        // The silent port serves the second row. The TCP connection succeeds there, yet the
        // outcome must still be offline, which means the connection deadline also covers the TLS
        // negotiation.
        QString adresse = QStringLiteral("https://127.0.0.1:%1/vantrel/").arg(muet.serverPort());
        if (portFerme) {
            // The address is read while the service still listens; stopping it then leaves a port
            // that refuses connections.
            adresse = m_service->adresseTls();
            m_service->arreter();
        }
        // 300 ms keeps the silent row short; with the default the test would wait 20 s for the
        // deadline.
        const auto client = clientVers(adresse, 300ms);

        const Json reponse =
            attendre(client->appelCompte(QStringLiteral("annonce"), Json::object()));
        QCOMPARE(estAccepte(reponse), false);
        // The flag is what lets a caller tell a missing connection from a refusal by the server,
        // since both come back as a reply that is not accepted.
        QCOMPARE(reponse.value("hors_ligne", false), true);
        QCOMPARE(message(reponse), QStringLiteral("Pas de connexion Internet."));
    }

    // Le délai de connexion ne borne pas la réponse : une réponse lente arrive quand même. Un
    // service qui, la requête reçue, ne répond plus rien finit en refus après le silence admis.
    void reponseLenteAttendue()
    {
        // The three durations must keep their order: 200 ms to connect, 1200 ms before the answer,
        // 2500 ms of silence allowed. The answer comes a full second after the connection deadline
        // and still passes; a silence limit under 1200 ms would make the first call fail.
        AccesService acces = accesVers(m_service->adresseTls(), 200ms);
        acces.delaiSilence = 2500ms;
        GestionCompte client(*m_store, acces);
        m_service->retarder(QStringLiteral("annonce"), 1200ms);
        Json reponse = attendre(client.appelCompte(QStringLiteral("annonce"), Json::object()));
        QVERIFY2(estAccepte(reponse), qPrintable(message(reponse)));

        m_service->deriver(ServiceSimule::Derive::Muet);
        reponse = attendre(client.appelCompte(QStringLiteral("annonce"), Json::object()));
        QCOMPARE(estAccepte(reponse), false);
        QCOMPARE(message(reponse), QStringLiteral("Serveur injoignable."));
        // The connection was made and the silence came afterwards, so this is an ordinary refusal
        // and not an offline state.
        QVERIFY(!reponse.contains("hors_ligne"));
    }

    // Un certificat que le client ne connaît pas ne passe pas.
    void certificatInconnuRefuse()
    {
        AccesService acces = accesVers(m_service->adresseTls());
        // Removes the one authority that vouches for the test certificate; address and deadline
        // stay those of a client that works.
        acces.autoritesEnPlus.clear();
        const GestionCompte client(*m_store, acces);
        const Json reponse = attendre(const_cast<GestionCompte&>(client).appelCompte(
            QStringLiteral("annonce"), Json::object()));
        // A rejected negotiation reads as an unreachable server, whereas one that never ends, as
        // in horsLigne, reads as having no Internet connection.
        QCOMPARE(message(reponse), QStringLiteral("Serveur injoignable."));
    }

    // Chaque action part en POST vers compte.php?a=…, corps JSON en UTF-8 aux membres dans leur
    // ordre, adresses normalisées, mots de passe tels que tapés, codes et noms sans espaces
    // autour.
    void corpsDesRequetes()
    {
        // The token is stored directly instead of coming from a login, so the expected bodies can
        // be written out in full. The cases placed first must not open a session, or j-42 would be
        // replaced: the login fails for want of an account, and registering alone opens none.
        attendre(m_store->rangerJeton(QStringLiteral("j-42")));
        using Operation = std::function<QCoro::Task<>(GestionCompte&)>;
        struct Cas {
            Operation operation;
            QString action;
            QByteArray corps;
        };
        // Turns a task of any result type into one without a result, so that operations returning
        // lists, booleans or JSON fit the single Operation signature. The task is taken by value
        // and therefore lives in the coroutine until it has finished. The results are dropped:
        // this test looks at the requests alone.
        const auto sans = [](auto tache) -> QCoro::Task<> { co_await std::move(tache); };
        const QList<Cas> cas{
            {[&](GestionCompte& c) {
                 // The address loses its outer spaces and its capitals, while the password keeps
                 // both of its outer spaces: trimming it would lock out a user whose password
                 // really begins or ends with one.
                 return sans(c.connexion(QStringLiteral("  Awa@Exemple.COM "),
                                         QStringLiteral(" mot de passe ")));
             },
             QStringLiteral("connexion"),
             R"({"email":"awa@exemple.com","mot_de_passe":" mot de passe "})"},
            {[&](GestionCompte& c) {
                 // Only the outer spaces go: « +227 90 00 00 00 » keeps those between its digits.
                 return sans(c.inscrire(QStringLiteral(" AWA@exemple.com"), QStringLiteral(" é "),
                                        QStringLiteral(" Diallo "), QStringLiteral(" Awa "),
                                        QStringLiteral(" +227 90 00 00 00 ")));
             },
             QStringLiteral("inscription"),
             R"({"email":"awa@exemple.com","mot_de_passe":" é ","nom":"Diallo","prenom":"Awa","whatsapp":"+227 90 00 00 00"})"},
            {[&](GestionCompte& c) {
                 return sans(c.validerInscription(QStringLiteral("Awa@exemple.com "),
                                                  QStringLiteral(" 123456 ")));
             },
             QStringLiteral("verifier"), R"({"email":"awa@exemple.com","code":"123456"})"},
            {[&](GestionCompte& c) {
                 return sans(c.motDePasseOublie(QStringLiteral(" Awa@exemple.com")));
             },
             QStringLiteral("oublie"), R"({"email":"awa@exemple.com"})"},
            {[&](GestionCompte& c) {
                 // Code and password sit side by side under opposite rules: "654321 " leaves as
                 // "654321", whereas "  nouveau" keeps its two leading spaces.
                 return sans(c.reinitialiserMotDePasse(QStringLiteral("awa@exemple.com"),
                                                       QStringLiteral("654321 "),
                                                       QStringLiteral("  nouveau")));
             },
             QStringLiteral("reinitialiser"),
             R"({"email":"awa@exemple.com","code":"654321","mot_de_passe":"  nouveau"})"},
            {[&](GestionCompte& c) { return sans(c.zonesDuServeur()); },
             QStringLiteral("zones_lire"), R"({"jeton":"j-42"})"},
            {[&](GestionCompte& c) { return sans(c.envoyerZones(Json::array())); },
             QStringLiteral("zones_ecrire"), R"({"jeton":"j-42","zones":[]})"},
            {[&](GestionCompte& c) { return c.effacerZoneServeur(QStringLiteral("z1")); },
             QStringLiteral("zone_effacer"), R"({"jeton":"j-42","reference":"z1"})"},
            {[&](GestionCompte& c) { return sans(c.annonces()); }, QStringLiteral("annonce"), "{}"},
            {[&](GestionCompte& c) { return sans(c.vendeurs(QStringLiteral("z1"))); },
             QStringLiteral("vendeurs_lire"), R"({"jeton":"j-42","reference":"z1"})"},
            {[&](GestionCompte& c) {
                 // The seller's name leaves as given, spaces included, unlike nom and prenom at
                 // registration. With no telephone passed, the member is still sent, as an empty
                 // string.
                 return sans(c.ajouterVendeur(QStringLiteral("z1"), QStringLiteral(" Moussa ")));
             },
             QStringLiteral("vendeur_ajouter"),
             R"({"jeton":"j-42","reference":"z1","nom":" Moussa ","telephone":""})"},
            {[&](GestionCompte& c) {
                 return sans(c.retirerVendeur(QStringLiteral("z1"), QStringLiteral("Moussa")));
             },
             QStringLiteral("vendeur_retirer"),
             R"({"jeton":"j-42","reference":"z1","nom":"Moussa"})"},
            {[&](GestionCompte& c) { return sans(c.partagesDeZone(QStringLiteral("z1"))); },
             QStringLiteral("partage_liste"), R"({"jeton":"j-42","reference":"z1"})"},
            {[&](GestionCompte& c) {
                 // The guest's address follows the same normalisation as the user's own; otherwise
                 // a share could miss the account it is meant for.
                 return sans(c.partagerZone(QStringLiteral("z1"), QStringLiteral(" Tech@X.com ")));
             },
             QStringLiteral("partage_ajouter"),
             R"({"jeton":"j-42","reference":"z1","email":"tech@x.com"})"},
            {[&](GestionCompte& c) {
                 return sans(c.retirerPartage(QStringLiteral("z1"), QStringLiteral("TECH@x.com")));
             },
             QStringLiteral("partage_retirer"),
             R"({"jeton":"j-42","reference":"z1","email":"tech@x.com"})"},
            {[&](GestionCompte& c) { return sans(c.demanderCodePin()); },
             QStringLiteral("code_pin"), R"({"jeton":"j-42"})"},
            {[&](GestionCompte& c) { return sans(c.validerCodePin(QStringLiteral(" 111222"))); },
             QStringLiteral("verifier_pin"), R"({"jeton":"j-42","code":"111222"})"},
        };
        for (const Cas& c : cas) {
            // Emptied before each operation, so that the count of one below proves that an
            // operation sends a single request, without a retry or an extra call.
            m_service->oublierRequetes();
            attendre(c.operation(*m_compte));
            const QList<RequeteRecue> recues = m_service->requetesRecues();
            QCOMPARE(recues.size(), 1);
            const RequeteHttp& http = recues.first().http;
            QCOMPARE(http.methode, QByteArray("POST"));
            // The path joins the /vantrel/ prefix of the configured address to compte.php; the
            // action travels in the query and the parameters in the body.
            QCOMPARE(http.cible, "/vantrel/compte.php?a=" + c.action.toUtf8());
            QCOMPARE(http.entete("Content-Type"), QByteArray("application/json; charset=utf-8"));
            // The session rests on the token in the body, not on cookies.
            QVERIFY(http.entete("Cookie").isEmpty());
            // Compared as text and not as parsed JSON, so a change in member order or spacing
            // fails too.
            QCOMPARE(QString::fromUtf8(http.corps), QString::fromUtf8(c.corps));
        }
    }

    void connexionAvecReglages()
    {
        // The ceiling that applies before any server settings arrive; plafondRecu expects the same
        // 600 when a received value is rejected.
        QCOMPARE(m_compte->ticketsMax(), 600);
        // Defined before the login because its reply carries the settings. Speeds are left out on
        // purpose, so that the checks below see received durations next to built-in speeds.
        m_service->comptes().definirReglages(
            Json{{"tickets_max", 250.7}, {"durees", Json{{"30 minutes", "30m"}}}});
        QSignalSpy revisions(m_compte.get(), &GestionCompte::revisionChanged);
        connecter();

        // One notification for the whole login, although token, address, ceiling and durations all
        // change; a listener reloads once.
        QCOMPARE(revisions.size(), 1);
        QCOMPARE(m_compte->revision(), 1);
        QCOMPARE(m_compte->email(), std::optional<QString>(email));
        QCOMPARE(m_compte->ticketsMax(), 250);
        QCOMPARE(m_compte->durees(), (TableChoix{{QStringLiteral("30 minutes"), "30m"}}));
        // The server sent no speeds, so the five built-in ones remain. The last has an empty
        // value, which is how « Sans limite » is expressed.
        QCOMPARE(m_compte->vitesses().size(), 5);
        QCOMPARE(m_compte->vitesses().last(),
                 (std::pair{QStringLiteral("Sans limite"), QString()}));
        // Le jeton est dans le trousseau, jamais dans le fichier des préférences.
        const QString jeton = m_compte->jeton();
        QVERIFY(!jeton.isEmpty());
        QVERIFY(!contenuDuFichier().contains(jeton.toUtf8()));

        // A second Store reads what was persisted, which shows that the token outlives the object
        // that received it.
        Store relu;
        attendre(relu.init());
        QCOMPARE(relu.jeton(), jeton);
    }

    // Le plafond reçu, partie décimale ôtée ; hors des bornes d'un int ou négatif, il n'est pas
    // retenu et celui d'avant reste.
    void plafondRecu_data()
    {
        // The value is kept as raw JSON text because several rows, such as 1e300 or 2^64 - 1, have
        // no int form.
        QTest::addColumn<QByteArray>("recu");
        QTest::addColumn<int>("plafond");
        QTest::newRow("réel") << QByteArray("250.7") << 250;
        // Zero is a real ceiling and must not be mistaken for a missing one.
        QTest::newRow("zéro") << QByteArray("0") << 0;
        // 2147483647 is 2^31 - 1, the last value kept; one more, in the next row, falls back to
        // 600 instead of wrapping to a negative number.
        QTest::newRow("plus grand int") << QByteArray("2147483647") << 2147483647;
        QTest::newRow("au-delà d'un int") << QByteArray("2147483648") << 600;
        QTest::newRow("2^64 - 1") << QByteArray("18446744073709551615") << 600;
        QTest::newRow("réel démesuré") << QByteArray("1e300") << 600;
        QTest::newRow("négatif") << QByteArray("-3") << 600;
    }

    void plafondRecu()
    {
        QFETCH(QByteArray, recu);
        // Parsing keeps the kind of number: 250.7 and 1e300 become reals, 2^64 - 1 an unsigned
        // integer, -3 a signed one. The client thus meets each kind the server can send.
        m_service->comptes().definirReglages(
            Json{{"tickets_max", Json::parse(recu.toStdString())}});
        connecter();
        QTEST(m_compte->ticketsMax(), "plafond");
    }

    void connexionSansJeton()
    {
        // An accepted reply that brings no token: the reply is returned as it came, but no session
        // opens, no address is kept and no revision is announced.
        m_service->imposerCorps(R"({"ok":true})");
        QSignalSpy revisions(m_compte.get(), &GestionCompte::revisionChanged);
        const Json reponse = attendre(m_compte->connexion(email, motDePasse));
        QVERIFY(estAccepte(reponse));
        QVERIFY(!m_compte->sessionOuverte());
        QCOMPARE(revisions.size(), 0);
        QCOMPARE(m_compte->email(), std::nullopt);
    }

    void connexionRefusee()
    {
        // The account exists, so the wrong password alone explains the refusal, whose text comes
        // from the service.
        m_service->comptes().creerCompte(email, motDePasse);
        const Json reponse = attendre(m_compte->connexion(email, QStringLiteral("faux")));
        QVERIFY(!estAccepte(reponse));
        QCOMPARE(message(reponse), QStringLiteral("Email ou mot de passe incorrect."));
        QVERIFY(!m_compte->sessionOuverte());
    }

    void prereglagesLus_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QStringList>("libelles");
        QTest::addColumn<QStringList>("valeurs");
        // The built-in speeds, used when the stored text is not a JSON object. The empty last
        // value is the one without a limit.
        const QStringList integrees{"512k/1M", "1M/3M", "2M/10M", "5M/20M", ""};
        // Valid JSON of the wrong kind is treated like broken JSON: the built-in list replaces it.
        // An empty label list means that labels are not checked for the row.
        QTest::newRow("tableau") << QStringLiteral("[1,2]") << QStringList() << integrees;
        QTest::newRow("illisible") << QStringLiteral("{") << QStringList() << integrees;
        // Z stays before A, so the order is the stored one and not alphabetical. Values that are
        // not strings are shown as their JSON text: 5 becomes "5" and null becomes "null".
        QTest::newRow("ordre rangé et textes")
            << QStringLiteral(R"({"Z":"1M/1M","A":5,"N":null})") << QStringList{"Z", "A", "N"}
            << QStringList{"1M/1M", "5", "null"};
    }

    void prereglagesLus()
    {
        QFETCH(QString, range);
        QFETCH(QStringList, libelles);
        QFETCH(QStringList, valeurs);
        // Written straight into the store, as an earlier run might have left it, without passing
        // through the client.
        m_store->ecrireTexte(Store::Cle::Vitesses, range);
        QStringList lusLibelles;
        QStringList lusValeurs;
        for (const auto& [libelle, valeur] : m_compte->vitesses()) {
            lusLibelles.append(libelle);
            lusValeurs.append(valeur);
        }
        // Rows that fall back on the built-in list give no labels, so their values alone are
        // compared.
        if (!libelles.isEmpty())
            QCOMPARE(lusLibelles, libelles);
        QCOMPARE(lusValeurs, valeurs);
        // Rien n'est réécrit.
        QCOMPARE(m_store->texte(Store::Cle::Vitesses), std::optional<QString>(range));
    }

    void annonces()
    {
        // The null image tests the conversion to text: the key must survive with an empty string.
        m_service->comptes().definirAnnonces(
            Json::array({Json{{"texte", "Promo"}, {"image", nullptr}, {"lien", "https://x"}}}));
        const auto annonces = attendre(m_compte->annonces());
        QVERIFY(annonces);
        QCOMPARE(annonces->size(), 1);
        QCOMPARE(annonces->first().value(QStringLiteral("texte")), QStringLiteral("Promo"));
        // Checked apart from the value, because value() also returns an empty string for a key
        // that is absent.
        QVERIFY(annonces->first().contains(QStringLiteral("image")));
        QCOMPARE(annonces->first().value(QStringLiteral("image")), QString());

        // Un élément qui n'est pas un objet fait échouer toute la lecture.
        m_service->comptes().definirAnnonces(Json::array({Json{{"texte", "A"}}, 3}));
        QCOMPARE(attendre(m_compte->annonces()), std::nullopt);
    }

    void zonesDuServeur()
    {
        // Success without a "zones" member means an account with no zones: an empty list. The
        // refusal further down gives no value at all. Restoring relies on the difference between
        // nothing to add and a failed read.
        m_service->imposerCorps(R"({"ok":true})");
        const auto vide = attendre(m_compte->zonesDuServeur());
        QVERIFY(vide);
        QVERIFY(vide->isEmpty());

        m_service->imposerCorps(R"({"ok":false,"message":"Session expirée."})");
        QCOMPARE(attendre(m_compte->zonesDuServeur()), std::nullopt);
    }

    void effacerSansJeton()
    {
        // Erasing announces a revision even when there was no session to close.
        QSignalSpy revisions(m_compte.get(), &GestionCompte::revisionChanged);
        attendre(m_compte->effacer());
        QCOMPARE(revisions.size(), 1);
        QVERIFY(!m_compte->sessionOuverte());
    }

    void effacerApresConnexion()
    {
        connecter();
        attendre(m_compte->effacer());
        QVERIFY(!m_compte->sessionOuverte());
        QCOMPARE(m_compte->email(), std::nullopt);
        // Read back through a fresh Store: the token must be gone from storage as well as from
        // memory, or the next start would reopen the session.
        Store relu;
        attendre(relu.init());
        QCOMPARE(relu.jeton(), QString());
    }

    // Inscription, code reçu par courrier, activation ; puis mot de passe oublié et changé.
    void inscriptionEtMotDePasseOublie()
    {
        Json reponse =
            attendre(m_compte->inscrire(email, motDePasse, QStringLiteral("Diallo"),
                                        QStringLiteral("Awa"), QStringLiteral("+22790000000")));
        QVERIFY2(estAccepte(reponse), qPrintable(message(reponse)));
        // Stands in for the mail: the service hands over the latest code issued for this address.
        const std::optional<QString> code = m_service->comptes().dernierCode(email);
        QVERIFY(code);

        // A wrong code is refused with a message and does not use up the right one, which still
        // works just after.
        reponse = attendre(m_compte->validerInscription(email, QStringLiteral("000000")));
        QVERIFY(!estAccepte(reponse));
        QVERIFY(!message(reponse).isEmpty());
        QVERIFY(!m_compte->sessionOuverte());
        // Validation itself opens the session, with no separate login; registering did not.
        reponse = attendre(m_compte->validerInscription(email, *code));
        QVERIFY2(estAccepte(reponse), qPrintable(message(reponse)));
        QVERIFY(m_compte->sessionOuverte());
        QCOMPARE(m_compte->email(), std::optional<QString>(email));

        attendre(m_compte->motDePasseOublie(email));
        const std::optional<QString> codeOubli = m_service->comptes().dernierCode(email);
        // dernierCode gives the latest code, so a different value shows that a new one was issued
        // for the reset and the registration code is not being reused.
        QVERIFY(codeOubli && codeOubli != code);
        reponse = attendre(
            m_compte->reinitialiserMotDePasse(email, *codeOubli, QStringLiteral("nouveau1")));
        QVERIFY2(estAccepte(reponse), qPrintable(message(reponse)));
        // Both directions are needed: the old password must stop working and the new one must open
        // the account.
        QVERIFY(!estAccepte(attendre(m_compte->connexion(email, motDePasse))));
        QVERIFY(estAccepte(attendre(m_compte->connexion(email, QStringLiteral("nouveau1")))));
    }

    // Le propriétaire partage sa zone ; l'invité la reçoit, gère ses vendeurs ; le code de
    // remise à zéro du verrou vient par courrier.
    void partageVendeursEtCodePin()
    {
        connecter();
        const Routeur maradi = zone(QStringLiteral("z1"), QStringLiteral("Maradi"));
        attendre(m_store->ajouterOuMettreAJour(maradi));
        // With a session open, adding a zone also sends it to the server, but the awaited call
        // does not promise that the send has ended, hence the polling.
        QTRY_COMPARE(m_service->comptes().zonesDe(email).size(), 1);

        const QString technicien = QStringLiteral("tech@exemple.com");
        // The guest has no account yet. The share is recorded under the normalised address, listed
        // with "inscrit" false, and takes effect once the account is created below.
        Json reponse =
            attendre(m_compte->partagerZone(maradi.id, QStringLiteral(" Tech@Exemple.com")));
        QVERIFY2(estAccepte(reponse), qPrintable(message(reponse)));
        reponse = attendre(m_compte->partagesDeZone(maradi.id));
        QVERIFY(reponse.at("proprietaire") == true);
        QCOMPARE(reponse.at("partages").dump(),
                 R"([{"email":"tech@exemple.com","inscrit":false}])");

        m_service->comptes().creerCompte(technicien, motDePasse);
        // The same client moves from the owner to the guest by logging in again, so the calls that
        // follow carry the guest's token.
        QVERIFY(estAccepte(attendre(m_compte->connexion(technicien, motDePasse))));
        QVERIFY(attendre(m_compte->partagesDeZone(maradi.id)).at("proprietaire") == false);
        const auto zones = attendre(m_compte->zonesDuServeur());
        QVERIFY(zones && zones->size() == 1);

        QVERIFY(attendre(m_compte->ajouterVendeur(maradi.id, QStringLiteral("Moussa"))));
        // A reference the account does not know is refused, so the success just before comes from
        // the share and not from a lack of checking.
        QVERIFY(!attendre(m_compte->ajouterVendeur(QStringLiteral("autre"), QStringLiteral("X"))));
        const QList<Vendeur> vendeurs = attendre(m_compte->vendeurs(maradi.id));
        QCOMPARE(vendeurs.size(), 1);
        QCOMPARE(vendeurs.first().value(QStringLiteral("nom")), QStringLiteral("Moussa"));
        QCOMPARE(vendeurs.first().value(QStringLiteral("telephone")), QString());
        QVERIFY(attendre(m_compte->retirerVendeur(maradi.id, QStringLiteral("Moussa"))));
        QVERIFY(attendre(m_compte->vendeurs(maradi.id)).isEmpty());

        QVERIFY(estAccepte(attendre(m_compte->demanderCodePin())));
        // Asked for under the technician's address because he is the one logged in now, not the
        // owner of the zone.
        const std::optional<QString> code = m_service->comptes().dernierCode(technicien);
        QVERIFY(code);
        // A failed attempt comes first, to show that it leaves the real code valid.
        QVERIFY(!estAccepte(attendre(m_compte->validerCodePin(QStringLiteral("abcdef")))));
        QVERIFY(estAccepte(attendre(m_compte->validerCodePin(*code))));
    }

    // Sans service configuré, les vendeurs restent sur cette machine, zone par zone : un nom
    // déjà là (quelle que soit la casse) n'est pas doublé, et ils partent avec leur zone.
    void vendeursSansService()
    {
        // An empty address means no service, but the store is shared with m_compte: what this
        // client writes is visible to the fixture's store.
        const std::unique_ptr<GestionCompte> local = clientVers(QString());
        QVERIFY(!local->configure());
        const Routeur gare = zone(QStringLiteral("z1"), QStringLiteral("Gare"));
        attendre(m_store->ajouterOuMettreAJour(gare));
        // Returns the names in the order in which they were added, which the comparisons below
        // rely on.
        const auto noms = [&](const QString& reference) {
            QStringList liste;
            for (const Vendeur& v : attendre(local->vendeurs(reference)))
                liste.append(v.value(QStringLiteral("nom")));
            return liste;
        };

        QVERIFY(attendre(local->ajouterVendeur(gare.id, QStringLiteral("KIOSQUE"))));
        QVERIFY(attendre(local->ajouterVendeur(gare.id, QStringLiteral("GARE NORD"))));
        QVERIFY(!attendre(local->ajouterVendeur(gare.id, QStringLiteral("kiosque"))));
        // z2 is not a zone of the store and is accepted all the same: a local list depends on its
        // reference alone.
        QVERIFY(attendre(local->ajouterVendeur(QStringLiteral("z2"), QStringLiteral("AMINA"))));
        QCOMPARE(noms(gare.id),
                 QStringList({QStringLiteral("KIOSQUE"), QStringLiteral("GARE NORD")}));
        // A temporary Store, on which init() is not called, already sees the list, so each change
        // is persisted at once.
        QCOMPARE(Store().vendeursLocaux(gare.id), noms(gare.id));

        // Removal ignores case as adding does: « Kiosque » removes « KIOSQUE ». The second attempt
        // finds nothing and answers false.
        QVERIFY(attendre(local->retirerVendeur(gare.id, QStringLiteral("Kiosque"))));
        QVERIFY(!attendre(local->retirerVendeur(gare.id, QStringLiteral("KIOSQUE"))));
        QCOMPARE(noms(gare.id), QStringList{QStringLiteral("GARE NORD")});

        // La question de leur envoi au compte, posée, part avec la zone.
        m_store->setEnvoiVendeursPropose(gare.id, true);
        attendre(m_store->supprimerRouteur(gare.id));
        QVERIFY(noms(gare.id).isEmpty());
        QVERIFY(!m_store->envoiVendeursPropose(gare.id));
        // Deleting one zone must leave the sellers of another untouched.
        QCOMPARE(noms(QStringLiteral("z2")), QStringList{QStringLiteral("AMINA")});
        // The simulated service was running all along, so the absence of requests shows that the
        // list stayed local.
        QVERIFY(m_service->requetes(QStringLiteral("vendeur_ajouter")).isEmpty());
    }

    // L'envoi des vendeurs gardés ici ne se propose qu'à une session ouverte, pour une zone qui
    // en garde, et une seule fois : la réponse retenue ne touche pas à la liste.
    void propositionDesVendeursLocaux()
    {
        const QString z1 = QStringLiteral("z1");
        // The following checks change one condition at a time: no session, then a session, then a
        // client without a service, then a zone with no sellers, then an answer already given.
        m_store->setVendeursLocaux(z1, {QStringLiteral("KIOSQUE")});
        QVERIFY(m_compte->vendeursLocauxAProposer(z1).isEmpty());
        connecter();
        QCOMPARE(m_compte->vendeursLocauxAProposer(z1), QStringList{QStringLiteral("KIOSQUE")});
        // Une session sans service configuré : la liste locale est la seule.
        QVERIFY(clientVers(QString())->vendeursLocauxAProposer(z1).isEmpty());
        QVERIFY(m_compte->vendeursLocauxAProposer(QStringLiteral("z2")).isEmpty());
        m_compte->retenirPropositionVendeurs(z1);
        QVERIFY(m_compte->vendeursLocauxAProposer(z1).isEmpty());
        QCOMPARE(m_store->vendeursLocaux(z1), QStringList{QStringLiteral("KIOSQUE")});
        // Without a service there is nowhere to send the list, so the sending reports failure. The
        // next check adds that deciding whether to propose it never asked the server for its
        // sellers.
        QVERIFY(!attendre(clientVers(QString())->envoyerVendeursLocaux(z1)));
        QVERIFY(m_service->requetes(QStringLiteral("vendeurs_lire")).isEmpty());
    }

    // La zone de démonstration, dont l'adresse ne vaut que sur cet ordinateur, ne part pas.
    void sauvegardeSansZoneNEnvoieRien()
    {
        connecter();
        // With nothing to send, saving counts as a success and makes no request. An empty list
        // written to the server might otherwise be taken for the state of the account.
        QVERIFY(attendre(m_store->sauvegarderSurServeur()));
        Routeur demo = zone(QStringLiteral("demo"));
        demo.demonstration = true;
        attendre(m_store->enregistrerRouteurs({demo}));
        QVERIFY(attendre(m_store->sauvegarderSurServeur()));
        QVERIFY(m_service->requetes(QStringLiteral("zones_ecrire")).isEmpty());
    }

    // Chaque zone part dans sa forme serveur, « reglages » en dernier : ses options de tickets
    // sous leur forme rangée, les défauts quand elle n'en a pas.
    void sauvegardeFormeServeur()
    {
        connecter();
        // Zone a moves away from the defaults in port, TLS, serial number and ticket options,
        // while b keeps them, so both the explicit and the default forms are compared.
        Routeur a = zone(QStringLiteral("a"));
        a.port = 8729;
        a.tls = true;
        a.serie = QStringLiteral("HGX09");
        const OptionsTicket optionsA = OptionsTicket().copie({.modele = ModeleTicket::compact});
        m_store->setOptionsTicket(QStringLiteral("a"), optionsA);
        attendre(m_store->enregistrerRouteurs({a, zone(QStringLiteral("b"))}));
        QVERIFY(attendre(m_store->sauvegarderSurServeur()));

        // A copy of the last body sent, because the loop removes « reglages » from each zone
        // before the final comparison.
        Json zones = m_service->dernierCorps(QStringLiteral("zones_ecrire")).at("zones");
        // In the order the zones were recorded: index 0 is a with its own options, index 1 is b,
        // which has none stored and must be sent with the defaults.
        const QList<OptionsTicket> attendues{optionsA, OptionsTicket()};
        for (qsizetype i = 0; i < attendues.size(); ++i) {
            Json& forme = zones.at(i);
            QCOMPARE(QString::fromStdString(forme.items().begin().key()),
                     QStringLiteral("reference"));
            QCOMPARE(QString::fromStdString((--forme.end()).key()), QStringLiteral("reglages"));
            // « reglages » is a string holding JSON text, not a nested object;
            // restaurationMalFormee rejects the nested form.
            QCOMPARE(QString::fromStdString(forme.at("reglages").get<std::string>()),
                     QString::fromStdString(attendues[i].toJson().dump()));
            // Checked above, then taken out, so that the remaining members can be compared as text
            // with their order, which ordered_json keeps when erasing.
            forme.erase("reglages");
        }
        QCOMPARE(QString::fromStdString(zones.dump()), QString::fromUtf8(zonesSauvegardees));
    }

    // Enregistrer une zone la sauvegarde ; la supprimer la fait oublier par le serveur.
    void enregistrementEtSuppressionSuivis()
    {
        connecter();
        attendre(m_store->ajouterOuMettreAJour(zone(QStringLiteral("a"))));
        // Both the save and the removal reach the server after the store call has returned, so the
        // service's list is polled.
        QTRY_COMPARE(m_service->comptes().zonesDe(email).size(), 1);
        attendre(m_store->supprimerRouteur(QStringLiteral("a")));
        QTRY_COMPARE(m_service->comptes().zonesDe(email).size(), 0);
        QVERIFY(m_service->dernierCorps(QStringLiteral("zone_effacer")).at("reference") == "a");
    }

    // Les zones locales ne sont jamais écrasées ; seules les zones ajoutées comptent.
    void restauration()
    {
        connecter();
        Routeur locale = zone(QStringLiteral("l"));
        const OptionsTicket optionsLocales = modele(1);
        // Options that differ from the defaults, so an overwrite by the restoration would be
        // noticed.
        m_store->setOptionsTicket(locale.id, optionsLocales);
        attendre(m_store->enregistrerRouteurs({locale}));
        for (const char* texte : zonesDuCompte)
            m_service->comptes().ajouterZone(email, Json::parse(texte));
        const int revision = m_store->revision();

        // The result counts zones added, not zones read: b and c join l, which gives 2.
        QCOMPARE(attendre(m_store->restaurerDepuisServeur()), std::optional<int>(2));
        // One revision for the whole batch, not one per zone.
        QCOMPARE(m_store->revision(), revision + 1);
        const QList<Routeur> zones = m_store->routeurs();
        QCOMPARE(ids(zones), (QStringList{"l", "b", "c"}));
        QCOMPARE(zones[0], locale);
        QCOMPARE(m_store->optionsTicket(QStringLiteral("l")), optionsLocales);

        // Built from a blank Routeur and compared whole, so any field left unset here must come
        // out of the restoration with its default value.
        Routeur b;
        b.id = QStringLiteral("b");
        b.nom = QStringLiteral("B");
        b.hote = QStringLiteral("10.0.0.2");
        b.port = 8729;
        b.tls = true;
        b.motDePasse = QStringLiteral("pw");
        b.distant = QStringLiteral("r0123456789ab");
        QCOMPARE(zones[1], b);
        // The options travel as text in the zone and must be stored under its reference when it is
        // added.
        QCOMPARE(m_store->optionsTicket(QStringLiteral("b")), modele(3));

        QCOMPARE(zones[2].tls, false);
        QCOMPARE(zones[2].utilisateur, QString());
        QCOMPARE(zones[2].port, 8728);
        QCOMPARE(m_store->optionsTicket(QStringLiteral("c")), OptionsTicket());

        // Rien de neuf : rien n'est écrit.
        QCOMPARE(attendre(m_store->restaurerDepuisServeur()), std::optional<int>(0));
        QCOMPARE(m_store->revision(), revision + 1);
    }

    // Each row is one faulty object placed in the account; a fault in type or range must make the
    // whole restoration fail instead of being replaced by a default.
    void restaurationMalFormee_data()
    {
        QTest::addColumn<QByteArray>("objet");
        QTest::newRow("port en texte") << QByteArray(R"({"reference":"d","port":"8728"})");
        QTest::newRow("nom en nombre") << QByteArray(R"({"reference":"d","nom":12})");
        QTest::newRow("reglages en objet")
            << QByteArray(R"({"reference":"d","reglages":{"modele":1}})");
        QTest::newRow("pas un objet") << QByteArray("[1]");
        // Hors bornes, un port n'en est pas un : ni replié (2^64 - 1 en -1) ni ramené.
        QTest::newRow("port 2^64 - 1")
            << QByteArray(R"({"reference":"d","port":18446744073709551615})");
        QTest::newRow("port négatif") << QByteArray(R"({"reference":"d","port":-1})");
        QTest::newRow("port nul") << QByteArray(R"({"reference":"d","port":0})");
        // 65535 is the highest TCP port, so 65536 is the first value beyond it.
        QTest::newRow("port au-delà de 65535") << QByteArray(R"({"reference":"d","port":65536})");
        // 1e20 exceeds even a 64-bit integer, so the range has to be checked on the real number
        // before it is converted.
        QTest::newRow("port réel démesuré") << QByteArray(R"({"reference":"d","port":1e20})");
        QTest::newRow("port réel négatif") << QByteArray(R"({"reference":"d","port":-8728.0})");
    }

    void restaurationMalFormee()
    {
        QFETCH(QByteArray, objet);
        connecter();
        attendre(m_store->enregistrerRouteurs({zone(QStringLiteral("l"))}));
        // Placed before the faulty object: if zones were added as they are read, this one would
        // already be in the store when the failure comes.
        m_service->comptes().ajouterZone(email, Json{{"reference", "e"}});
        m_service->comptes().ajouterZone(email, Json::parse(objet.toStdString()));
        const int revision = m_store->revision();

        // All or nothing: no value returned, the local zone alone in the list, and an unchanged
        // revision.
        QCOMPARE(attendre(m_store->restaurerDepuisServeur()), std::nullopt);
        QCOMPARE(ids(m_store->routeurs()), QStringList{"l"});
        QCOMPARE(m_store->revision(), revision);
    }

    // Sans session, le service refuse : un échec, distinct d'un compte qui n'a rien à ajouter.
    void restaurationRefusee()
    {
        // No value, where an account with nothing new gives 0; a caller can thus report the
        // failure.
        QCOMPARE(attendre(m_store->restaurerDepuisServeur()), std::nullopt);
        QVERIFY(m_store->routeurs().isEmpty());
    }

    // Une zone enregistrée pendant une restauration, puis pendant le départ du compte : aucune
    // ne se perd, ni ici ni sur le serveur.
    void chevauchementsSansPerte()
    {
        connecter();
        m_service->comptes().ajouterZone(email, Json{{"reference", "s"}, {"nom", "Serveur"}});
        m_service->retarder(QStringLiteral("zones_lire"), 600ms);
        // A QCoro task starts running when it is created, so the restoration is already under way
        // while the next line adds a zone. The 600 ms hold the server's answer back long enough
        // for that.
        QCoro::Task<std::optional<int>> restauration = m_store->restaurerDepuisServeur();
        attendre(m_store->ajouterOuMettreAJour(zone(QStringLiteral("a"))));
        // One zone added, s. Zone a was recorded meanwhile by the user and does not count, but it
        // must still be there when the restoration writes its result.
        QCOMPARE(attendre(std::move(restauration)), std::optional<int>(1));
        QCOMPARE(ids(m_store->routeurs()), (QStringList{"a", "s"}));

        m_service->retarder(QStringLiteral("zones_ecrire"), 600ms);
        // The same overlap with the departure: b is added while the save is held back. The
        // departure may empty the local list only once b has reached the server too.
        QCoro::Task<bool> depart = m_store->quitterCompte();
        attendre(m_store->ajouterOuMettreAJour(zone(QStringLiteral("b"))));
        QVERIFY(attendre(std::move(depart)));

        QVERIFY(m_store->routeurs().isEmpty());
        QVERIFY(!m_compte->sessionOuverte());
        QStringList surServeur;
        for (const Json& zone : m_service->comptes().zonesDe(email))
            surServeur.append(QString::fromStdString(zone.at("reference").get<std::string>()));
        // s was there first, then a, then b: the local list is empty by now, so a zone missing
        // here would be lost for good.
        QCOMPARE(surServeur, (QStringList{"s", "a", "b"}));
    }

    // Une zone supprimée pendant qu'une restauration attend le serveur n'en revient pas, et la
    // sauvegarde suivante ne la renvoie pas. Quand son oubli échoue, elle reste sur le serveur,
    // mais aucune restauration de ce lancement ne la ramène.
    void zoneSupprimeePendantUneRestauration_data()
    {
        QTest::addColumn<bool>("oubliRefuse");
        QTest::newRow("oubli accepté") << false;
        QTest::newRow("oubli refusé") << true;
    }

    void zoneSupprimeePendantUneRestauration()
    {
        QFETCH(bool, oubliRefuse);
        connecter();
        attendre(
            m_store->enregistrerRouteurs({zone(QStringLiteral("a")), zone(QStringLiteral("b"))}));
        // The server must know a and b, or the restoration would have nothing to bring back and
        // the test would prove nothing.
        QVERIFY(attendre(m_store->sauvegarderSurServeur()));

        m_service->retarder(QStringLiteral("zones_lire"), 600ms);
        QCoro::Task<std::optional<int>> restauration = m_store->restaurerDepuisServeur();
        // Waits until the read has reached the service, so that the deletion really falls between
        // the request and its answer.
        QTRY_VERIFY(!m_service->requetes(QStringLiteral("zones_lire")).isEmpty());
        // La lecture est déjà servie ; l'oubli, qui passe après elle, sera refusé.
        if (oubliRefuse)
            m_service->deriver(ServiceSimule::Derive::Erreur500);
        attendre(m_store->supprimerRouteur(QStringLiteral("a")));
        // The answer still contains a, read before the deletion, yet nothing is added: the
        // deletion made meanwhile wins.
        QCOMPARE(attendre(std::move(restauration)), std::optional<int>(0));
        QCOMPARE(ids(m_store->routeurs()), QStringList{"b"});
        // The failure mode is lifted only once the removal request has arrived; lifted sooner, it
        // would let the request succeed in the row that needs a refusal.
        QTRY_VERIFY(!m_service->requetes(QStringLiteral("zone_effacer")).isEmpty());
        m_service->deriver(ServiceSimule::Derive::Aucune);

        attendre(m_store->ajouterOuMettreAJour(zone(QStringLiteral("c"))));
        // In the refused row the server still lists a, and the result is nevertheless 0 because
        // the deletion is remembered on this side.
        QCOMPARE(attendre(m_store->restaurerDepuisServeur()), std::optional<int>(0));
        QCOMPARE(ids(m_store->routeurs()), (QStringList{"b", "c"}));
        QStringList surServeur;
        for (const Json& zone : m_service->comptes().zonesDe(email))
            surServeur.append(QString::fromStdString(zone.at("reference").get<std::string>()));
        QCOMPARE(surServeur, oubliRefuse ? (QStringList{"a", "b", "c"}) : (QStringList{"b", "c"}));
    }

    // Un départ dont la sauvegarde échoue ne touche à rien : zones et session restent.
    void departRefuseGardeTout()
    {
        connecter();
        attendre(m_store->enregistrerRouteurs({zone(QStringLiteral("a"))}));
        // Set after the login, which would fail as well, so that the save made by the departure is
        // what meets the error.
        m_service->deriver(ServiceSimule::Derive::Erreur500);
        QVERIFY(!attendre(m_store->quitterCompte()));
        QCOMPARE(ids(m_store->routeurs()), QStringList{"a"});
        QVERIFY(m_compte->sessionOuverte());
    }

    void sansSessionRefuse()
    {
        // The client does not stop the call itself: it sends an empty token, as the recorded body
        // shows, and returns the refusal with its message.
        const Json reponse = attendre(m_compte->partagesDeZone(QStringLiteral("z1")));
        QVERIFY(!estAccepte(reponse));
        QVERIFY(!message(reponse).isEmpty());
        QCOMPARE(m_service->dernierCorps(QStringLiteral("partage_liste")).dump(),
                 R"({"jeton":"","reference":"z1"})");
    }
};

QTEST_GUILESS_MAIN(TestCompte)
#include "tst_compte.moc"
