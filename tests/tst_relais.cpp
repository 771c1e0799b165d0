#include "account/gestion_compte.h"
#include "app/attente.h"
#include "app/coffre.h"
#include "app/store.h"
#include "commun.h"
#include "remote/client_relais.h"
#include "remote/distant.h"
#include "remote/routeur_distant.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_client.h"
#include "routeros/routeros_commands.h"
#include "simulation/materiel_tls.h"
#include "simulation/routeur_simule.h"
#include "simulation/service_simule.h"
#include "sites/donnees.h"
#include "sites/sites_controleur.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

const QString email = QStringLiteral("awa@exemple.com");
const QString motDePasse = QStringLiteral("sahel 2024");

quint16 portFerme()
{
    QTcpServer libre;
    libre.listen(QHostAddress::LocalHost);
    return libre.serverPort();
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

private slots:
    void initTestCase()
    {
        preparerTest();
        m_identite = genererIdentite(QStringLiteral("localhost"));
    }

    void init()
    {
        QSettings().clear();
        for (const char* cle : {"routeurs", "licence.jeton"})
            QVERIFY(attendre(Coffre(QStringLiteral("Vantrel")).effacer(QString::fromLatin1(cle))));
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
        m_service->comptes().creerCompte(QStringLiteral("paul@exemple.com"), motDePasse);
        attendre(m_compte->connexion(QStringLiteral("paul@exemple.com"), motDePasse));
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

        m_service->oublierRequetes();
        Donnees donnees(client.get(), m_store->routeurs().first(), m_store.get());
        attendre(donnees.rafraichirTout());
        QVERIFY2(!donnees.erreur(), qPrintable(donnees.erreur().value_or(QString())));
        // La tournée des états de la liste peut encore passer : seules les phrases comptent.
        QCOMPARE(m_service->requetes(QStringLiteral("commandes")).size(), 1);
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
        QCOMPARE(attendre(RouterOsCommands::executerLot(client.get(), ajouts, suivre)), 120);
        QCOMPARE(progres, (QList<int>{50, 100, 120}));
        QCOMPARE(m_routeur->routeros().elements(QStringLiteral("/ip/hotspot/user")).size(),
                 avant + 120);
        QCOMPARE(m_service->requetes(QStringLiteral("commandes")).size(), 4);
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
};

QTEST_GUILESS_MAIN(TestRelais)
#include "tst_relais.moc"
