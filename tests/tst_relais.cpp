#include "account/gestion_compte.h"
#include "app/attente.h"
#include "app/store.h"
#include "commun.h"
#include "remote/client_relais.h"
#include "remote/distant.h"
#include "remote/routeur_distant.h"
#include "remote/script_distant.h"
#include "remote/script_distant_controleur.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_client.h"
#include "routeros/routeros_commands.h"
#include "simulation/materiel_tls.h"
#include "simulation/relais_simule.h"
#include "simulation/routeur_simule.h"
#include "simulation/service_simule.h"
#include "sites/donnees.h"
#include "sites/sites_controleur.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

const QString email = QStringLiteral("awa@exemple.com");
const QString motDePasse = QStringLiteral("sahel 2024");
const QString autreEmail = QStringLiteral("paul@exemple.com");

quint16 portFerme()
{
    QTcpServer libre;
    libre.listen(QHostAddress::LocalHost);
    return libre.serverPort();
}

// Ce qui empêche l'écran du script de préparer le routeur.
enum class Panne { sansSession, refusDuService, serviceInjoignable };

// Ce que l'application a écrit dans son journal pendant un test.
QStringList* journal = nullptr;
QtMessageHandler journalSuivant = nullptr;

void noterMessage(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    if (journal)
        journal->append(message);
    journalSuivant(type, contexte, message);
}

QStringList membres(const QByteArray& corps)
{
    QStringList noms;
    const Json objet = Json::parse(corps.begin(), corps.end());
    for (const auto& [nom, valeur] : objet.items())
        noms.append(QString::fromStdString(nom));
    return noms;
}

} // namespace

// L'accès à distance de bout en bout : le service simulé et son relais, le routeur simulé, et
// l'application qui enrôle, installe, puis ouvre la zone à travers le relais.
class TestRelais : public QObject {
    Q_OBJECT

    IdentiteTls m_identite;
    std::unique_ptr<RouteurSimule> m_routeur;
    std::unique_ptr<ServiceSimule> m_service;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<GestionCompte> m_compte;
    quint16 m_portApi = 0;
    QString m_reference;

    void connecterCompte()
    {
        m_service->comptes().creerCompte(email, motDePasse);
        QVERIFY(estAccepte(attendre(m_compte->connexion(email, motDePasse))));
    }

    // Enrôle le routeur simulé et, si demandé, écrit le tunnel sur lui par une connexion directe.
    void enroler(bool installer)
    {
        const PaireWireguard cles = Distant::genererClesWireguard();
        const Enrolement enrolement =
            attendre(Distant::enroler(m_reference, QStringLiteral("Zone Akwa"), cles.publique,
                                      m_portApi, QStringLiteral("admin"), QString(), false));
        if (!installer)
            return;
        RouterOsClient direct(QStringLiteral("127.0.0.1"), m_portApi, false);
        attendre(direct.connect(QStringLiteral("admin"), QString()));
        attendre(RouteurDistant::installer(&direct, cles, enrolement));
        attendre(direct.close());
    }

    // Une zone que la connexion directe ne joint pas, avec sa référence distante.
    Routeur zoneDistante(const QString& id, std::optional<QString> reference)
    {
        Routeur zone;
        zone.id = id;
        zone.nom = QStringLiteral("Zone ") + id;
        zone.hote = QStringLiteral("127.0.0.1");
        zone.port = portFerme();
        zone.utilisateur = QStringLiteral("admin");
        zone.distant = std::move(reference);
        return zone;
    }

    // La zone du routeur simulé rangée dans la liste, et ses données telles que l'écran du script
    // les reçoit (il n'a pas besoin du client : il ne parle qu'au service).
    std::unique_ptr<Donnees> zoneRangee()
    {
        Routeur zone;
        zone.id = QStringLiteral("z1");
        zone.nom = QStringLiteral("Zone Akwa");
        zone.hote = QStringLiteral("127.0.0.1");
        zone.port = m_portApi;
        zone.utilisateur = QStringLiteral("admin");
        attendre(m_store->enregistrerRouteurs({zone}));
        return std::make_unique<Donnees>(nullptr, zone, m_store.get());
    }

    std::optional<QString> referenceRangee() const { return m_store->routeurs().first().distant; }

    // L'écran du script comme la page le crée : entrées posées, puis componentComplete.
    std::unique_ptr<ScriptDistantControleur> ecranScript(Donnees* donnees)
    {
        auto ecran = std::make_unique<ScriptDistantControleur>();
        ecran->setDonnees(donnees);
        ecran->setProperty("serie", m_routeur->options().numeroSerie);
        ecran->componentComplete();
        return ecran;
    }

    // Le routeur enrôlé par un autre compte, puis la session revenue au premier.
    void prisParUnAutreCompte()
    {
        connecterCompte();
        m_service->comptes().creerCompte(autreEmail, motDePasse);
        QVERIFY(estAccepte(attendre(m_compte->connexion(autreEmail, motDePasse))));
        enroler(false);
        QVERIFY(estAccepte(attendre(m_compte->connexion(email, motDePasse))));
    }

private slots:
    void initTestCase()
    {
        preparerTest();
        m_identite = genererIdentite(QStringLiteral("localhost"));
    }

    void init()
    {
        QVERIFY(repartirDeZero());
        m_routeur = std::make_unique<RouteurSimule>();
        m_portApi = m_routeur->ecouter();
        m_reference = Distant::referencePour(m_routeur->options().numeroSerie, QString());
        m_service = std::make_unique<ServiceSimule>();
        QVERIFY(m_service->ecouterTls(m_identite) != 0);
        m_store = std::make_unique<Store>();
        attendre(m_store->init());
        Store::definirInstance(m_store.get());
        AccesService acces;
        acces.adresse = m_service->adresseTls();
        acces.autoritesEnPlus = {m_identite.certificat};
        m_compte = std::make_unique<GestionCompte>(*m_store, acces);
        GestionCompte::definirInstance(m_compte.get());
    }

    void cleanup()
    {
        // Une zone ouverte range sa série sans attendre : les travaux du coffre passant un à un,
        // une dernière écriture attendue laisse finir celle-là avant que le Store disparaisse.
        attendre(m_store->enregistrerRouteurs({}));
        m_compte.reset();
        m_store.reset();
        m_service.reset();
        m_routeur.reset();
    }

    // Sans session, rien ne part vers le service.
    void sansSession()
    {
        QVERIFY(!estAccepte(attendre(Distant::proprietaire(m_reference))));
        QVERIFY(!attendre(Distant::etat(m_reference)));
        QVERIFY_THROWS_EXCEPTION(RouterOsException, attendre(Distant::commande(
                                                        m_reference, {"/system/identity/print"})));
        QVERIFY_THROWS_EXCEPTION(RefusDistant, attendre(Distant::retirer(m_reference)));
        QVERIFY(m_service->requetesRecues().isEmpty());
    }

    // Les membres partent dans leur ordre ; « reprendre » n'est là que pour une reprise.
    void corpsDeLEnrolement()
    {
        connecterCompte();
        const QString cle = Distant::genererClesWireguard().publique;
        attendre(Distant::enroler(m_reference, QStringLiteral("Zone"), cle, 8728,
                                  QStringLiteral("admin"), QStringLiteral("secret"), false));
        const QStringList ordre{"jeton",    "reference", "nom",      "cle_publique",
                                "api_port", "api_user",  "api_passe"};
        const QByteArray premier = m_service->requetes(QStringLiteral("enroler")).last().http.corps;
        QCOMPARE(membres(premier), ordre);
        QVERIFY(Json::parse(premier.begin(), premier.end())["api_port"].is_number_integer());

        attendre(Distant::enroler(m_reference, QStringLiteral("Zone"), cle, 8728,
                                  QStringLiteral("admin"), QStringLiteral("secret"), true));
        const QByteArray reprise = m_service->requetes(QStringLiteral("enroler")).last().http.corps;
        QCOMPARE(membres(reprise), ordre + QStringList{"reprendre"});
        QVERIFY(Json::parse(reprise.begin(), reprise.end())["reprendre"] == Json(true));

        // Un autre compte voit le routeur pris, et son enrôlement sans reprise est refusé avec
        // le message du service, tel quel.
        m_service->comptes().creerCompte(autreEmail, motDePasse);
        attendre(m_compte->connexion(autreEmail, motDePasse));
        const Json proprietaire = attendre(Distant::proprietaire(m_reference));
        QVERIFY(proprietaire["a_moi"] == Json(false));
        QVERIFY(proprietaire["email"] == Json(email.toStdString()));
        try {
            attendre(Distant::enroler(m_reference, QStringLiteral("Zone"), cle, 8728,
                                      QStringLiteral("admin"), QString(), false));
            QFAIL("l'enrôlement d'un routeur pris doit échouer");
        } catch (const RefusDistant& e) {
            QVERIFY(e.message().contains(email));
            QCOMPARE(lisible(e), e.message());
        }
    }

    void lectureDeLEtat_data()
    {
        QTest::addColumn<QByteArray>("corps");
        QTest::addColumn<bool>("connu");
        QTest::addColumn<bool>("enLigne");
        QTest::addColumn<bool>("avecLiaison");
        QTest::newRow("en ligne") << QByteArray(R"({"ok":true,"adresse_vpn":"10.66.0.2",)"
                                                R"("en_ligne":true,"derniere_liaison":)"
                                                R"("2026-12-16T08:00:00Z"})")
                                  << true << true << true;
        QTest::newRow("« true » en texte") << QByteArray(R"({"ok":true,"adresse_vpn":"10.66.0.2",)"
                                                         R"("en_ligne":"true"})")
                                           << true << false << false;
        QTest::newRow("date illisible") << QByteArray(R"({"ok":true,"adresse_vpn":"10.66.0.2",)"
                                                      R"("en_ligne":false,)"
                                                      R"("derniere_liaison":"hier"})")
                                        << true << false << false;
        QTest::newRow("date sans heure") << QByteArray(R"({"ok":true,"adresse_vpn":"10.66.0.2",)"
                                                       R"("en_ligne":true,)"
                                                       R"("derniere_liaison":"2026-12-16"})")
                                         << true << true << false;
        QTest::newRow("sans adresse")
            << QByteArray(R"({"ok":true,"en_ligne":true})") << false << false << false;
        QTest::newRow("refus") << QByteArray(R"({"ok":false,"message":"Non."})") << false << false
                               << false;
    }

    void lectureDeLEtat()
    {
        QFETCH(QByteArray, corps);
        QFETCH(bool, connu);
        QFETCH(bool, enLigne);
        QFETCH(bool, avecLiaison);
        connecterCompte();
        m_service->imposerCorps(corps);
        const std::optional<EtatDistant> etat = attendre(Distant::etat(m_reference));
        QCOMPARE(etat.has_value(), connu);
        if (!etat)
            return;
        QCOMPARE(etat->adresseVpn, QStringLiteral("10.66.0.2"));
        QCOMPARE(etat->enLigne, enLigne);
        QCOMPARE(etat->derniereLiaison.has_value(), avecLiaison);
        if (avecLiaison) {
            QCOMPARE(etat->derniereLiaison->timeSpec(), Qt::LocalTime);
            QCOMPARE(etat->derniereLiaison->toUTC(),
                     QDateTime(QDate(2026, 12, 16), QTime(8, 0), Qt::UTC));
        }
    }

    // Les quatre membres de l'enrôlement sont requis, en texte non vide : il manque l'un d'eux,
    // et c'est un refus, avec le message du service s'il en donne un.
    void enrolementIncomplet_data()
    {
        QTest::addColumn<QByteArray>("corps");
        QTest::addColumn<QString>("refus");
        const QByteArray adresse = R"("adresse_vpn":"10.66.0.7")";
        const QByteArray serveur = R"("serveur":"10.66.0.1")";
        const QByteArray endpoint = R"("endpoint":"relais.exemple.net:13231")";
        const QByteArray cle = R"("cle_serveur":"+6Qe0d0fKVGvPzvUj+3ZyzXzn0w/0a1mJ2BCT1aVqXo=")";
        const auto corps = [](QList<QByteArray> membres) {
            membres.prepend(R"("ok":true)");
            return '{' + membres.join(',') + '}';
        };
        const QString illisible = QStringLiteral("Réponse du serveur illisible.");
        QTest::newRow("complète") << corps({adresse, serveur, endpoint, cle}) << QString();
        QTest::newRow("sans adresse") << corps({serveur, endpoint, cle}) << illisible;
        QTest::newRow("sans serveur") << corps({adresse, endpoint, cle}) << illisible;
        QTest::newRow("sans point de sortie") << corps({adresse, serveur, cle}) << illisible;
        QTest::newRow("sans clé") << corps({adresse, serveur, endpoint}) << illisible;
        QTest::newRow("adresse en nombre")
            << corps({R"("adresse_vpn":10667)", serveur, endpoint, cle}) << illisible;
        QTest::newRow("clé vide") << corps({adresse, serveur, endpoint, R"("cle_serveur":"")"})
                                  << illisible;
        QTest::newRow("message du service")
            << corps({R"("message":"Plus aucune adresse libre.")"}) << "Plus aucune adresse libre.";
        QTest::newRow("refus") << QByteArray(R"({"ok":false,"message":"Non."})") << "Non.";
        QTest::newRow("refus muet") << QByteArray(R"({"ok":false})") << "Enrôlement refusé.";
    }

    void enrolementIncomplet()
    {
        QFETCH(QByteArray, corps);
        QFETCH(QString, refus);
        connecterCompte();
        m_service->imposerCorps(corps);
        auto enrolement = Distant::enroler(m_reference, QStringLiteral("Zone"),
                                           Distant::genererClesWireguard().publique, 8728,
                                           QStringLiteral("admin"), QString(), false);
        try {
            const Enrolement reponse = attendre(std::move(enrolement));
            QVERIFY2(refus.isEmpty(), "l'enrôlement aurait dû être refusé");
            QCOMPARE(reponse.adresseVpn, QStringLiteral("10.66.0.7"));
            QCOMPARE(reponse.serveur, QStringLiteral("10.66.0.1"));
            QCOMPARE(reponse.endpoint, QStringLiteral("relais.exemple.net:13231"));
            QCOMPARE(reponse.cleServeur.size(), 44);
        } catch (const RefusDistant& e) {
            QCOMPARE(e.message(), refus);
        }
    }

    // Enrôlé, installé, puis ouvert de loin : la liste passe par le relais, le tableau de bord se
    // lit en une demande, un lot de 120 ajouts part en trois paquets.
    void zoneOuverteParLeRelais()
    {
        connecterCompte();
        enroler(true);
        attendre(m_store->enregistrerRouteurs({zoneDistante(QStringLiteral("z1"), m_reference)}));

        SitesControleur liste;
        QSignalSpy messages(&liste, &SitesControleur::message);
        // Le test prend le client comme le ferait l'accueil : il en devient le seul propriétaire.
        std::unique_ptr<RouterOsClient> client;
        QObject::connect(&liste, &SitesControleur::zoneOuverte, [&client](RouterOsClient* remis) {
            remis->setParent(nullptr);
            client.reset(remis);
        });
        attendre(liste.ouvrirZone(QStringLiteral("z1")));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0][0].toString(), QStringLiteral("Connecté à distance"));
        QVERIFY(client && client->estRelais());

        // Un mode d'appareil qui coupe le planificateur : il se lit dans la même demande groupée.
        RouterOsSimule& ros = m_routeur->routeros();
        const QString modeAppareil = QStringLiteral("/system/device-mode");
        ros.modifier(modeAppareil, ros.elements(modeAppareil).first().id,
                     {{QStringLiteral("scheduler"), QStringLiteral("false")}});
        m_service->oublierRequetes();
        Donnees donnees(client.get(), m_store->routeurs().first(), m_store.get());
        attendre(donnees.rafraichirTout());
        QVERIFY2(!donnees.erreur(), qPrintable(donnees.erreur().value_or(QString())));
        // La tournée des états de la liste peut encore passer : seules les phrases comptent.
        QCOMPARE(m_service->requetes(QStringLiteral("commandes")).size(), 1);
        QVERIFY(donnees.avertissementAppareil().contains(
            QStringLiteral("/system/device-mode/update scheduler=yes")));
        QCOMPARE(donnees.nbTickets(),
                 m_routeur->routeros().elements(QStringLiteral("/ip/hotspot/user")).size());

        QList<QStringList> ajouts;
        for (int i = 0; i < 120; ++i)
            ajouts.append({QStringLiteral("/ip/hotspot/user/add"),
                           QStringLiteral("=name=relais%1").arg(i), QStringLiteral("=password=x")});
        const qsizetype avant =
            m_routeur->routeros().elements(QStringLiteral("/ip/hotspot/user")).size();
        QList<int> progres;
        const std::function<void(int)> suivre = [&progres](int n) { progres.append(n); };
        QVERIFY(attendre(RouterOsCommands::executerLot(client.get(), ajouts, suivre)).toutFait());
        QCOMPARE(progres, (QList<int>{50, 100, 120}));
        QCOMPARE(m_routeur->routeros().elements(QStringLiteral("/ip/hotspot/user")).size(),
                 avant + 120);
        QCOMPARE(m_service->requetes(QStringLiteral("commandes")).size(), 4);
    }

    // Une phrase refusée au milieu du deuxième paquet : comme en direct, tout le lot passe et le
    // bilan nomme la phrase refusée, avec le message du routeur.
    void lotRefuseParLeRelais()
    {
        connecterCompte();
        enroler(true);
        const std::unique_ptr<RouterOsClient> client = clientRelais(m_reference);
        attendre(client->connect(QStringLiteral("admin"), QString()));
        QList<QStringList> ajouts;
        for (int i = 1; i <= 120; ++i)
            ajouts.append({QStringLiteral("/ip/hotspot/user/add"),
                           QStringLiteral("=name=relais%1").arg(i),
                           QStringLiteral("=profile=") +
                               (i == 75 ? QStringLiteral("inconnu") : QStringLiteral("default"))});
        m_service->oublierRequetes();
        QList<int> progres;
        const std::function<void(int)> suivre = [&progres](int n) { progres.append(n); };
        const BilanLot bilan =
            attendre(RouterOsCommands::executerLot(client.get(), ajouts, suivre));
        QList<EtatPhrase> attendus(120, EtatPhrase::faite);
        attendus[74] = EtatPhrase::refusee;
        QCOMPARE(bilan.etats, attendus);
        QCOMPARE(bilan.premierRefus, std::optional<QString>(QStringLiteral(
                                         "input does not match any value of profile")));
        QVERIFY(!bilan.coupure);
        QCOMPARE(progres, (QList<int>{50, 100, 120}));
        QCOMPARE(m_service->requetes(QStringLiteral("commandes")).size(), 3);
        QCOMPARE(m_routeur->routeros().elements(QStringLiteral("/ip/hotspot/user")).size(), 119);
    }

    // Le client du relais détruit pendant une installation (la zone quittée en pleine requête
    // au service) : l'installation s'arrête sur « Pas de connexion », sans toucher au client
    // disparu ni envoyer d'autre phrase.
    void clientDetruitPendantLInstallation()
    {
        connecterCompte();
        enroler(true);
        auto client = clientRelais(m_reference);
        attendre(client->connect(QStringLiteral("admin"), QString()));
        m_service->oublierRequetes();
        m_service->retarder(QStringLiteral("commande"), 300ms);
        const Enrolement enrolement{QStringLiteral("10.66.0.9"), RelaisSimule::adresseServeur,
                                    QStringLiteral("127.0.0.1:13231"),
                                    Distant::genererClesWireguard().publique};
        auto installation =
            RouteurDistant::installer(client.get(), Distant::genererClesWireguard(), enrolement);
        QTRY_COMPARE(m_service->requetes(QStringLiteral("commande")).size(), 1);
        client.reset();
        try {
            attendre(std::move(installation));
            QFAIL("l'installation doit échouer sans son client");
        } catch (const ErreurTransport& e) {
            QCOMPARE(e.message(), QStringLiteral("Pas de connexion"));
        }
        QCOMPARE(m_service->requetes(QStringLiteral("commande")).size(), 1);
    }

    // Une lecture groupée dont une phrase échoue : ses lignes pour l'une, rien pour l'autre.
    void lectureGroupeeAvecUnEchec()
    {
        connecterCompte();
        enroler(true);
        const std::unique_ptr<RouterOsClient> client = clientRelais(m_reference);
        const QList<QStringList> phrases{
            {QStringLiteral("/system/identity/print")},
            {QStringLiteral("/ip/hotspot/user/remove"), QStringLiteral("=.id=*FFFF")}};
        const QList<std::optional<Resultat>> entrees =
            attendre(RouterOsCommands::lireGroupe(client.get(), phrases));
        QCOMPARE(entrees.size(), 2);
        QVERIFY(entrees[0]);
        QCOMPARE(entrees[0]->first().valeur(u"name"), QStringLiteral("MikroTik"));
        QVERIFY(!entrees[1]);
        // Une seule phrase refusée lève le refus du routeur, comme en direct.
        QVERIFY_THROWS_EXCEPTION(RouterOsException, attendre(client->talk(phrases[1])));
    }

    // Le tunnel jamais monté : le relais dit le routeur hors ligne, et la liste reste là.
    void routeurHorsLigne()
    {
        connecterCompte();
        enroler(false);
        attendre(m_store->enregistrerRouteurs({zoneDistante(QStringLiteral("z1"), m_reference)}));
        SitesControleur liste;
        QSignalSpy ouverte(&liste, &SitesControleur::zoneOuverte);
        QSignalSpy messages(&liste, &SitesControleur::message);
        attendre(liste.ouvrirZone(QStringLiteral("z1")));
        QCOMPARE(ouverte.size(), 0);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0][0].toString(), QStringLiteral("Routeur hors ligne"));
        QVERIFY(liste.enOuverture().isEmpty());
    }

    // Trois zones, seule la deuxième à distance : une seule demande d'état. Un état qui ne se
    // lit pas redevient inconnu ; le rechargement suivant le retrouve.
    void etatsDesZones()
    {
        connecterCompte();
        enroler(true);
        attendre(m_store->enregistrerRouteurs({zoneDistante(QStringLiteral("a"), std::nullopt),
                                               zoneDistante(QStringLiteral("b"), m_reference),
                                               zoneDistante(QStringLiteral("c"), QString())}));
        m_service->oublierRequetes();
        SitesControleur liste;
        const QVariantMap enLigne{{QStringLiteral("b"), QStringLiteral("en_ligne")}};
        QTRY_COMPARE(liste.etats(), enLigne);
        QCOMPARE(m_service->requetes(QStringLiteral("etat")).size(), 1);

        m_service->deriver(ServiceSimule::Derive::PageHtml);
        liste.recharger();
        QTRY_COMPARE(liste.etats(), QVariantMap());
        m_service->deriver(ServiceSimule::Derive::Aucune);
        liste.recharger();
        QTRY_COMPARE(liste.etats(), enLigne);

        // La zone perd son accès à distance : son état connu ne compte plus, le point est gris.
        attendre(m_store->ajouterOuMettreAJour(zoneDistante(QStringLiteral("b"), std::nullopt)));
        QCOMPARE(liste.etats(), QVariantMap());
    }

    // Le script à coller, ligne à ligne : un point de sortie sans port prend celui du tunnel.
    void scriptDuTerminal_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("sortie");
        QTest::newRow("hôte et port") << "relais.exemple.net:51820"
                                      << "endpoint-address=relais.exemple.net endpoint-port=51820";
        QTest::newRow("sans port") << "relais.exemple.net"
                                   << "endpoint-address=relais.exemple.net endpoint-port=13231";
    }

    void scriptDuTerminal()
    {
        QFETCH(QString, endpoint);
        QFETCH(QString, sortie);
        const PaireWireguard cles{QStringLiteral("yAnz5TF+lXXJte14tji3zlMNq+hd2rYUIgJBgB3fBmk="),
                                  QStringLiteral("HIgo9xNzJMWLKASShiTqIybxZ0U3wGLiUeJ1PKf8ykw=")};
        const Enrolement enrolement{QStringLiteral("10.66.0.7"), QStringLiteral("10.66.0.1"),
                                    endpoint,
                                    QStringLiteral("xTIBA5rboUvnH4htodjb6e697QjLERt1NAB4mZqp8Dg=")};
        const QString marque = QStringLiteral(" comment=\"Vantrel - acces a distance\"");
        const QStringList lignes{
            QStringLiteral("/interface wireguard"),
            QStringLiteral("remove [find name=\"vantrel\"]"),
            QStringLiteral("add name=vantrel private-key=\"%1\" listen-port=13231")
                    .arg(cles.privee) +
                marque,
            QString(),
            QStringLiteral("/ip address"),
            QStringLiteral("remove [find interface=\"vantrel\"]"),
            QStringLiteral("add address=10.66.0.7/16 interface=vantrel") + marque,
            QString(),
            QStringLiteral("/interface wireguard peers"),
            QStringLiteral("remove [find interface=\"vantrel\"]"),
            QStringLiteral("add interface=vantrel public-key=\"%1\" ").arg(enrolement.cleServeur) +
                sortie + QStringLiteral(" allowed-address=10.66.0.1/32 persistent-keepalive=25s") +
                marque,
            QString(),
            QStringLiteral("/ip firewall filter"),
            QStringLiteral("remove [find comment=\"Vantrel - acces a distance\"]"),
            QStringLiteral("add chain=input action=accept src-address=10.66.0.1 "
                           "in-interface=vantrel place-before=0") +
                marque,
            QString(),
            QStringLiteral("/ip service"),
            QStringLiteral("set api disabled=no"),
        };
        const QString script = construireScript(cles, enrolement);
        QCOMPARE(script.split(u'\n'), lignes + QStringList{QString()});
    }

    // L'écran du script de bout en bout : le routeur enrôlé, la référence rangée dans la zone et
    // sauvegardée sur le compte, le script au presse-papiers. Collé dans le terminal du routeur,
    // il monte le tunnel que le relais attend ; la clé privée n'est jamais passée au journal.
    void scriptPrepareEtColle()
    {
        connecterCompte();
        m_store->brancherCompte(*m_compte);
        const std::unique_ptr<Donnees> donnees = zoneRangee();
        m_service->oublierRequetes();
        QStringList messages;
        journal = &messages;
        journalSuivant = qInstallMessageHandler(noterMessage);
        const auto retablir = qScopeGuard([] {
            qInstallMessageHandler(journalSuivant);
            journal = nullptr;
        });

        const auto ecran = ecranScript(donnees.get());
        QVERIFY(ecran->chargement());
        QTRY_VERIFY(!ecran->chargement());
        QCOMPARE(ecran->erreur(), QString());
        const QString script = ecran->script();
        QCOMPARE(referenceRangee(), std::optional<QString>(m_reference));
        const RelaisSimule::Inscrit* inscrit = m_service->relais().inscrit(m_reference);
        QVERIFY(inscrit);
        QCOMPARE(inscrit->proprietaire, email);
        QVERIFY(script.contains(QStringLiteral("add address=%1/16 ").arg(inscrit->adresseVpn)));
        QVERIFY(script.contains(
            QStringLiteral("public-key=\"%1\"").arg(m_service->relais().clePubliqueServeur())));
        const auto sauvegardee = [this] {
            const QList<RequeteRecue> envois = m_service->requetes(QStringLiteral("zones_ecrire"));
            return std::any_of(envois.begin(), envois.end(), [this](const auto& envoi) {
                return envoi.http.corps.contains(m_reference.toUtf8());
            });
        };
        QTRY_VERIFY(sauvegardee());
        // Une sauvegarde derrière elle, attendue : le compte ne disparaît pas sous la première.
        QVERIFY(attendre(m_store->sauvegarderSurServeur()));

        ecran->copier();
        QCOMPARE(QGuiApplication::clipboard()->text(), script);
        QVERIFY(script.endsWith(u'\n'));

        // Copié n'est pas collé : le relais ne voit le routeur qu'une fois le script exécuté.
        QVERIFY(!attendre(Distant::etat(m_reference)).value().enLigne);
        const ResultatScript colle = m_routeur->routeros().executerScript(script);
        QVERIFY2(!colle.erreur, qPrintable(colle.erreur.value_or(QString())));
        QVERIFY(attendre(Distant::etat(m_reference)).value().enLigne);

        const QString privee = QRegularExpression(QStringLiteral("private-key=\"([^\"]+)\""))
                                   .match(script)
                                   .captured(1);
        QCOMPARE(privee.size(), 44);
        for (const QString& message : std::as_const(messages))
            QVERIFY2(!message.contains(privee), "la clé privée du routeur est passée au journal");
    }

    // Un autre compte tient le routeur : la question nomme son adresse. « Annuler » ferme l'écran
    // sans rien changer ; « Reprendre » enrôle le routeur pour ce compte.
    void repriseDuRouteur_data()
    {
        QTest::addColumn<bool>("reprendre");
        QTest::newRow("Annuler") << false;
        QTest::newRow("Reprendre") << true;
    }

    void repriseDuRouteur()
    {
        QFETCH(bool, reprendre);
        prisParUnAutreCompte();
        const QString clePrecedente = m_service->relais().inscrit(m_reference)->clePublique;
        const std::unique_ptr<Donnees> donnees = zoneRangee();
        m_service->oublierRequetes();
        const auto ecran = ecranScript(donnees.get());
        QSignalSpy question(ecran.get(), &ControleurDistant::repriseDemandee);
        QSignalSpy ferme(ecran.get(), &ScriptDistantControleur::ferme);
        QTRY_COMPARE(question.size(), 1);
        QCOMPARE(question[0][0].toString(), autreEmail);
        QVERIFY(!ecran->chargement());
        QVERIFY(ecran->script().isEmpty());

        ecran->repondreReprise(reprendre);
        const RelaisSimule::Inscrit* inscrit = nullptr;
        if (reprendre) {
            QTRY_VERIFY(!ecran->script().isEmpty());
            QVERIFY(!ecran->chargement());
            QCOMPARE(ecran->erreur(), QString());
            inscrit = m_service->relais().inscrit(m_reference);
            QCOMPARE(inscrit->proprietaire, email);
            QVERIFY(inscrit->clePublique != clePrecedente);
            QCOMPARE(referenceRangee(), std::optional<QString>(m_reference));
            QVERIFY(ferme.isEmpty());
        } else {
            QTRY_COMPARE(ferme.size(), 1);
            inscrit = m_service->relais().inscrit(m_reference);
            QCOMPARE(inscrit->proprietaire, autreEmail);
            QCOMPARE(inscrit->clePublique, clePrecedente);
            QVERIFY(m_service->requetes(QStringLiteral("enroler")).isEmpty());
            QCOMPARE(referenceRangee(), std::nullopt);
            QVERIFY(ecran->script().isEmpty());
        }
    }

    // Un échec dit sa raison, ne range rien, et « Réessayer » reprend tout une fois la panne
    // passée.
    void echecPuisReessai_data()
    {
        QTest::addColumn<Panne>("panne");
        QTest::addColumn<QString>("raison");
        QTest::newRow("sans session")
            << Panne::sansSession
            << "Connectez-vous à votre compte pour utiliser l'accès à distance.";
        QTest::newRow("refus du service") << Panne::refusDuService << "Plus aucune adresse libre.";
        QTest::newRow("service injoignable") << Panne::serviceInjoignable << "Serveur injoignable.";
    }

    void echecPuisReessai()
    {
        QFETCH(Panne, panne);
        QFETCH(QString, raison);
        if (panne != Panne::sansSession)
            connecterCompte();
        if (panne == Panne::refusDuService)
            m_service->imposerCorps(R"({"ok":false,"message":"Plus aucune adresse libre."})");
        if (panne == Panne::serviceInjoignable)
            m_service->deriver(ServiceSimule::Derive::PageHtml);
        const std::unique_ptr<Donnees> donnees = zoneRangee();
        const auto ecran = ecranScript(donnees.get());
        QTRY_VERIFY(!ecran->chargement());
        QCOMPARE(ecran->erreur(), raison);
        QVERIFY(ecran->script().isEmpty());
        QCOMPARE(referenceRangee(), std::nullopt);
        QVERIFY(!m_service->relais().inscrit(m_reference));

        if (panne == Panne::sansSession)
            connecterCompte();
        m_service->deriver(ServiceSimule::Derive::Aucune);
        ecran->generer();
        QVERIFY(ecran->chargement());
        QCOMPARE(ecran->erreur(), QString());
        QTRY_VERIFY(!ecran->chargement());
        QCOMPARE(ecran->erreur(), QString());
        QVERIFY(ecran->script().contains(QStringLiteral("private-key=")));
        QCOMPARE(referenceRangee(), std::optional<QString>(m_reference));
    }

    // L'écran quitté en route. Pendant l'enrôlement, la préparation va à son terme : la zone
    // garde la référence du routeur enrôlé. Pendant la question de la reprise, rien ne part.
    void ecranQuitteEnRoute_data()
    {
        QTest::addColumn<bool>("pris");
        QTest::newRow("pendant l'enrôlement") << false;
        QTest::newRow("pendant la question") << true;
    }

    void ecranQuitteEnRoute()
    {
        QFETCH(bool, pris);
        if (pris)
            prisParUnAutreCompte();
        else
            connecterCompte();
        const std::unique_ptr<Donnees> donnees = zoneRangee();
        m_service->oublierRequetes();
        m_service->retarder(QStringLiteral("enroler"), 300ms);
        auto ecran = ecranScript(donnees.get());
        QSignalSpy question(ecran.get(), &ControleurDistant::repriseDemandee);
        if (pris)
            QTRY_COMPARE(question.size(), 1);
        else
            QTRY_COMPARE(m_service->requetes(QStringLiteral("enroler")).size(), 1);
        ecran.reset();

        if (pris) {
            // Le temps qu'une préparation qui continuerait envoie son enrôlement.
            QTest::qWait(400);
            QVERIFY(m_service->requetes(QStringLiteral("enroler")).isEmpty());
            QCOMPARE(m_service->relais().inscrit(m_reference)->proprietaire, autreEmail);
            QCOMPARE(referenceRangee(), std::nullopt);
        } else {
            QTRY_COMPARE(referenceRangee(), std::optional<QString>(m_reference));
            QCOMPARE(m_service->relais().inscrit(m_reference)->proprietaire, email);
        }
    }
};

// Le presse-papiers de l'écran du script demande une application graphique.
QTEST_MAIN(TestRelais)
#include "tst_relais.moc"
