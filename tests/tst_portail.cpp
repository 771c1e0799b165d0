#include "account/gestion_compte.h"
#include "account/zone_serveur.h"
#include "app/attente.h"
#include "app/portail_controleur.h"
#include "app/store.h"
#include "commun.h"
#include "lock/delai_verrou.h"
#include "lock/verrou.h"
#include "simulation/service_simule.h"
#include "zones_de_test.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;
using Etat = PortailControleur::Etat;

namespace {

const QString email = QStringLiteral("awa@exemple.com");
const QString motDePasse = QStringLiteral("sahel 2024");
const QString code = QStringLiteral("4829");

} // namespace

// La porte de démarrage : sa décision, la synchronisation du lancement, les départs et retours
// de la fenêtre, contre le service de comptes simulé.
class TestPortail : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceSimule> m_service;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<Verrou> m_verrou;
    std::unique_ptr<GestionCompte> m_compte;
    std::chrono::milliseconds m_maintenant{0};

    // Le lancement de l'application : préférences lues, verrou et compte créés comme au démarrage.
    void lancer(bool configure)
    {
        m_compte.reset();
        m_verrou.reset();
        m_store = std::make_unique<Store>();
        Store::definirInstance(m_store.get());
        attendre(m_store->init());
        m_verrou = std::make_unique<Verrou>(*m_store, [this] { return m_maintenant; });
        Verrou::definirInstance(m_verrou.get());
        m_verrou->init();
        AccesService acces;
        acces.adresse = configure ? m_service->adresse() : QString();
        m_compte = std::make_unique<GestionCompte>(*m_store, acces);
        GestionCompte::definirInstance(m_compte.get());
        m_store->brancherCompte(*m_compte);
    }

    void connecter()
    {
        QVERIFY(estAccepte(attendre(m_compte->connexion(email, motDePasse))));
    }

private slots:
    void initTestCase() { preparerTest(); }

    void init()
    {
        QVERIFY(repartirDeZero());
        m_service = std::make_unique<ServiceSimule>();
        QVERIFY(m_service->ecouter() != 0);
        m_service->comptes().creerCompte(email, motDePasse);
        m_maintenant = 0ms;
    }

    void cleanup()
    {
        m_compte.reset();
        m_verrou.reset();
        m_store.reset();
        m_service.reset();
    }

    // Le verrou d'abord, puis le compte quand le service est configuré et qu'aucune session
    // n'est ouverte ; sinon la liste des zones.
    void decision_data()
    {
        QTest::addColumn<bool>("avecCode");
        QTest::addColumn<bool>("configure");
        QTest::addColumn<bool>("session");
        QTest::addColumn<Etat>("etat");
        QTest::newRow("premier lancement") << false << true << false << Etat::CompteNecessaire;
        QTest::newRow("session ouverte") << false << true << true << Etat::Ouvert;
        QTest::newRow("sans service") << false << false << false << Etat::Ouvert;
        QTest::newRow("code et session") << true << true << true << Etat::Verrouille;
        QTest::newRow("code sans session") << true << true << false << Etat::Verrouille;
        QTest::newRow("code sans service") << true << false << false << Etat::Verrouille;
    }

    void decision()
    {
        QFETCH(bool, avecCode);
        QFETCH(bool, configure);
        QFETCH(bool, session);
        QFETCH(Etat, etat);
        lancer(true);
        if (session)
            connecter();
        if (avecCode)
            attendre(m_verrou->definirCode(code));
        lancer(configure);
        PortailControleur portail;
        QCOMPARE(portail.etat(), etat);
    }

    // Le code accepté, la porte passe au compte quand il manque ; la connexion ouvre la liste, le
    // départ du compte y ramène.
    void suitLeVerrouEtLaSession()
    {
        lancer(true);
        attendre(m_verrou->definirCode(code));
        lancer(true);
        PortailControleur portail;
        QSignalSpy changements(&portail, &PortailControleur::etatChanged);
        QCOMPARE(portail.etat(), Etat::Verrouille);
        QVERIFY(attendre(m_verrou->verifierCode(code)));
        QCOMPARE(portail.etat(), Etat::CompteNecessaire);
        connecter();
        QCOMPARE(portail.etat(), Etat::Ouvert);
        QVERIFY(attendre(m_store->quitterCompte()));
        QCOMPARE(portail.etat(), Etat::CompteNecessaire);
        QCOMPARE(changements.count(), 3);
    }

    // Réduite ou cachée, la fenêtre est partie ; le verrou revient après trois secondes d'absence,
    // et une fenêtre qui change seulement de forme (agrandie, remise) ne compte pas comme partie.
    void departsEtRetours_data()
    {
        QTest::addColumn<QList<QWindow::Visibility>>("visibilites");
        QTest::addColumn<std::chrono::milliseconds>("absence");
        QTest::addColumn<bool>("verrouillee");
        const QList<QWindow::Visibility> reduite{QWindow::Minimized, QWindow::Windowed};
        QTest::newRow("réduite 2 s") << reduite << std::chrono::milliseconds(2s) << false;
        QTest::newRow("réduite 3 s") << reduite << std::chrono::milliseconds(3s) << true;
        QTest::newRow("cachée puis agrandie")
            << QList<QWindow::Visibility>{QWindow::Hidden, QWindow::Maximized}
            << std::chrono::milliseconds(1min) << true;
        QTest::newRow("agrandie puis remise")
            << QList<QWindow::Visibility>{QWindow::Maximized, QWindow::Windowed}
            << std::chrono::milliseconds(1min) << false;
        // Le départ compte dès la réduction : la fenêtre cachée ensuite ne le repousse pas.
        QTest::newRow("réduite puis cachée")
            << QList<QWindow::Visibility>{QWindow::Minimized, QWindow::Hidden, QWindow::Windowed}
            << std::chrono::milliseconds(4s) << true;
    }

    void departsEtRetours()
    {
        QFETCH(QList<QWindow::Visibility>, visibilites);
        QFETCH(std::chrono::milliseconds, absence);
        QFETCH(bool, verrouillee);
        lancer(false);
        attendre(m_verrou->definirCode(code));
        m_verrou->setDelai(DelaiVerrou::immediat);
        PortailControleur portail;
        QCOMPARE(portail.etat(), Etat::Ouvert);
        for (const QWindow::Visibility visibilite : visibilites) {
            portail.visibiliteChangee(visibilite);
            m_maintenant += absence / (visibilites.size() - 1);
        }
        QCOMPARE(portail.etat(), verrouillee ? Etat::Verrouille : Etat::Ouvert);
    }

    // La vraie fenêtre : cachée puis remontrée, elle prévient le verrou par la porte.
    void fenetre()
    {
        lancer(false);
        attendre(m_verrou->definirCode(code));
        m_verrou->setDelai(DelaiVerrou::immediat);
        PortailControleur portail;
        QWindow fenetre;
        portail.setFenetre(&fenetre);
        fenetre.show();
        fenetre.hide();
        m_maintenant += 10s;
        fenetre.show();
        QCOMPARE(portail.etat(), Etat::Verrouille);
    }

    // Avec une session, le lancement ramène les zones du compte absentes d'ici, puis les
    // annonces ; la liste locale est montrée telle quelle en attendant.
    void synchronisationAuLancement()
    {
        m_service->comptes().ajouterZone(email, versServeur(zone("a"), QString()));
        m_service->comptes().ajouterZone(email, versServeur(zone("b"), QString()));
        m_service->comptes().definirAnnonces(
            GestionCompte::Json::array({{{"texte", "Nouveaux forfaits"}}}));
        lancer(true);
        connecter();
        attendre(m_store->enregistrerRouteurs({zone("a", QStringLiteral("Locale"))}));
        lancer(true);
        PortailControleur portail;
        QCOMPARE(m_store->routeurs().size(), 1);
        QVERIFY(QTest::qWaitFor([this] { return !m_store->annonces().isEmpty(); }, 10000));
        QCOMPARE(ids(m_store->routeurs()), (QStringList{"a", "b"}));
        QCOMPARE(m_store->routeurs().first().nom, QStringLiteral("Locale"));
        QCOMPARE(m_store->annonces().first().value("texte"), QStringLiteral("Nouveaux forfaits"));
    }

    // Un service qui ne répond pas ne change rien : les annonces rangées restent, rien ne
    // s'affiche ; sans session, rien n'est demandé.
    void synchronisationEnEchec()
    {
        lancer(true);
        connecter();
        m_store->setAnnonces({Annonce{{QStringLiteral("texte"), QStringLiteral("Ancienne")}}});
        m_service->deriver(ServiceSimule::Derive::Erreur500);
        const int avant = m_service->requetesRecues().size();
        lancer(true);
        PortailControleur portail;
        QVERIFY(QTest::qWaitFor([&] { return m_service->requetesRecues().size() > avant; }, 10000));
        QTest::qWait(200);
        QCOMPARE(m_store->annonces().first().value("texte"), QStringLiteral("Ancienne"));
        QCOMPARE(portail.etat(), Etat::Ouvert);

        attendre(m_compte->effacer());
        const int sansSession = m_service->requetesRecues().size();
        lancer(true);
        PortailControleur autre;
        QTest::qWait(200);
        QCOMPARE(m_service->requetesRecues().size(), sansSession);
    }
};

QTEST_MAIN(TestPortail)
#include "tst_portail.moc"
