// L'onglet des vendeurs : le découpage d'un nom de lot, les fiches comptées sur les tickets, et le
// contrôleur face au service de comptes et au routeur simulés.
#include "account/gestion_compte.h"
#include "app/attente.h"
#include "app/store.h"
#include "hotspot/commentaires.h"
#include "hotspot/scripts.h"
#include "routeros/routeros_client.h"
#include "sellers/fiches_vendeurs.h"
#include "sellers/vendeurs_controleur.h"
#include "simulation/routeur_simule.h"
#include "simulation/service_simule.h"
#include "sites/donnees.h"

#include "commun.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Checks the sellers' tab at three depths: cutting a seller name and an amount out of a lot name,
// counting tickets into seller cards, then a VendeursControleur working against a simulated
// account service and a simulated router. The first two depths are table-driven and call plain
// functions. The last one lays users on the router, logs clients in, reloads Donnees and compares
// the controller's cards with short text descriptions. Store, service and signed-in account last
// for the whole run, while router, client and Donnees are rebuilt around each test, so cleanup()
// has to wipe what tests leave in the lasting ones.
const QString menuUtilisateurs = QStringLiteral("/ip/hotspot/user");

// « code;forfait;commentaire;uptime » ; sans quatrième morceau, l'attribut « uptime » manque.
Ligne utilisateur(const QString& description)
{
    // value() gives an empty string past the end, so a short description yields empty attributes
    // instead of an out-of-range access.
    const QStringList m = description.split(u';');
    Ligne ligne{{QStringLiteral("name"), m.value(0)},
                {QStringLiteral("profile"), m.value(1)},
                {QStringLiteral("comment"), m.value(2)}};
    // A missing uptime and an uptime of "0s" are different inputs for the counting, and the rows
    // of comptage_data() use both. "a;100F;x" splits into 3 pieces and gets no uptime;
    // "a;100F;x;5m" splits into 4 and gets "5m".
    if (m.size() > 3)
        ligne.ajouter(QStringLiteral("uptime"), m.value(3));
    return ligne;
}

// Prices used when comptage() values served tickets. The profile "disparu" of one row is
// deliberately absent here, and "default" is present at price 0 for the administrator rows.
QMap<QString, Forfait> profilsDeTest()
{
    QMap<QString, Forfait> profils;
    for (const auto& [nom, prix] :
         {std::pair{QStringLiteral("100F"), 100}, std::pair{QStringLiteral("200F"), 200},
          std::pair{QStringLiteral("default"), 0}}) {
        Forfait f;
        f.nom = nom;
        f.prix = prix;
        profils.insert(nom, f);
    }
    return profils;
}

// « NOM remis/vendus/montant [montant:remis/vendus/valeur …] autres:remis/vendus », dans l'ordre
// des fiches et, pour chacune, des lignes la plus fournie d'abord.
QStringList decrire(const QList<FicheVendeur>& liste)
{
    QStringList textes;
    for (const FicheVendeur& f : liste) {
        // The figures of the card come first, so a row checks the totals and the detail together:
        // "GARE 4/2/400 200F:2/1/200 100F:1/0/0 200 F:1/1/200" holds only if 2+1+1 = 4, 1+0+1 = 2
        // and 200+0+200 = 400.
        QString t = QStringLiteral("%1 %2/%3/%4")
                        .arg(f.nom)
                        .arg(f.remis())
                        .arg(f.actives())
                        .arg(f.montant());
        for (const LigneVendeur& l : f.lignesParRemis())
            t += QStringLiteral(" %1:%2/%3/%4")
                     .arg(l.montant)
                     .arg(l.remis)
                     .arg(l.actives)
                     .arg(l.valeur);
        // Tickets whose lot names no amount have no line of their own. They are written only when
        // there are some, and without a value, since they add nothing to the amount.
        if (f.remisSansTarif > 0)
            t += QStringLiteral(" autres:%1/%2").arg(f.remisSansTarif).arg(f.activesSansTarif);
        textes.append(t);
    }
    return textes;
}

struct PlanDeTest {
    QString nom;
    int prix;
};

// init() turns these into router profiles, and the end-to-end test picks them by index: plans[0]
// costs 100 and plans[1] costs 200. Reordering them would change the expected amounts.
const QList<PlanDeTest> plans = {{QStringLiteral("100F-1j"), 100},
                                 {QStringLiteral("200F-1j"), 200}};

} // namespace

// Holds the fixtures at two lifetimes: initTestCase() and cleanupTestCase() frame the whole run,
// init() and cleanup() frame each test and each data row. The private helpers act on the router of
// the current test, so they are usable only after init().
class TestVendeurs : public QObject {
    Q_OBJECT

    Routeur zone() const
    {
        Routeur r;
        // This id must stay equal to the reference registered on the account in initTestCase(),
        // because the sellers are stored under it on the service and in the local store.
        r.id = QStringLiteral("zone-gare");
        r.nom = QStringLiteral("Gare routière");
        r.hote = QStringLiteral("127.0.0.1");
        // Read at call time, so zone() has to be called after init() has stored the port of the
        // new router.
        r.port = m_port;
        return r;
    }

    // Un lot de tickets neufs posé sur le routeur comme le générateur l'écrit.
    void poserLot(const QString& lot, const QString& forfait, const QStringList& codes)
    {
        // The code serves as both name and password, which is what lets servir() log in knowing
        // the code alone.
        for (const QString& code : codes)
            m_routeur->routeros().ajouter(menuUtilisateurs,
                                          {{QStringLiteral("name"), code},
                                           {QStringLiteral("password"), code},
                                           {QStringLiteral("profile"), forfait},
                                           {QStringLiteral("comment"), commentaireNeuf(lot)}});
    }

    // Un client se connecte avec le ticket : le script du forfait le date.
    void servir(const QString& code)
    {
        static int client = 0;
        ++client;
        const ConnexionHotspot c = m_routeur->routeros().hotspot().connecter(
            {code, code, QStringLiteral("AA:BB:CC:DD:EE:%1").arg(client, 2, 10, QChar(u'0')),
             QStringLiteral("10.5.50.%1").arg(client + 10)});
        // A failed check here leaves only this helper: the failure is recorded, but the calling
        // test carries on to its next line. value_or() gives the message an empty text when there
        // is no refusal.
        QVERIFY2(!c.refus, qPrintable(c.refus.value_or(QString())));
    }

    // Le contrôleur comme le QML le crée, sa première liste reçue et comptée.
    std::unique_ptr<VendeursControleur> ouvrir()
    {
        auto c = std::make_unique<VendeursControleur>();
        // The data is set before componentComplete(), the order in which QML assigns properties
        // and then completes an object.
        c->setDonnees(m_donnees.get());
        c->componentComplete();
        // QTRY_COMPARE leaves its function with a bare return, which would not compile in one that
        // returns a pointer; the void lambda gives it a place to return from. On a timeout the
        // failure is recorded and the controller is still returned.
        [&] { QTRY_COMPARE(c->calculs(), 1); }();
        return c;
    }

private slots:
    // Runs once. A failed check here makes Qt Test skip the test functions, which could not work
    // without the signed-in account.
    void initTestCase()
    {
        preparerTest();
        QSettings().clear();
        m_store = std::make_unique<Store>();
        attendre(m_store->init());
        Store::definirInstance(m_store.get());
        m_service = std::make_unique<ServiceSimule>();
        QVERIFY(m_service->ecouter() != 0);
        AccesService acces;
        // The address is taken only after ecouter() has succeeded, and before the account is built
        // with it.
        acces.adresse = m_service->adresse();
        m_compte = std::make_unique<GestionCompte>(*m_store, acces);
        GestionCompte::definirInstance(m_compte.get());
        const QString email = QStringLiteral("awa@exemple.com");
        const QString motDePasse = QStringLiteral("sahel 2024");
        // The account and its zone are created directly in the simulated service, ahead of the
        // sign-in that needs them.
        m_service->comptes().creerCompte(email, motDePasse);
        m_service->comptes().ajouterZone(email, nlohmann::ordered_json{{"reference", "zone-gare"}});
        QVERIFY(estAccepte(attendre(m_compte->connexion(email, motDePasse))));
    }

    // Qt Test calls this before each data row too, so a row starts with a router holding only the
    // two profiles below.
    void init()
    {
        m_routeur = std::make_unique<RouteurSimule>();
        // Must come before the client and zone(), which both use m_port.
        m_port = m_routeur->ecouter();
        RouterOsSimule& ros = m_routeur->routeros();
        // A fixed clock keeps the dates written by the login scripts independent of the day the
        // tests run.
        ros.horloge().regler(QDateTime(QDate(2024, 5, 18), QTime(10, 20, 30)));
        // The on-login script does two jobs: it runs when servir() logs a client in, and it is the
        // only place where this setup writes the price on the router. A profile without it would
        // break the expected sales figures.
        for (const PlanDeTest& plan : plans)
            ros.ajouter(QStringLiteral("/ip/hotspot/user/profile"),
                        {{QStringLiteral("name"), plan.nom},
                         {QStringLiteral("on-login"),
                          scriptOnLogin(ExpMode::supprimer, plan.nom, plan.prix, 0,
                                        QStringLiteral("1d"), false, QString())}});
        m_client = std::make_unique<RouterOsClient>(QStringLiteral("127.0.0.1"), m_port, false);
        attendre(m_client->connect(QStringLiteral("admin"), QString()));
        // Donnees receives a raw pointer to the client, which m_client keeps owning; hence the
        // order followed in cleanup().
        m_donnees = std::make_unique<Donnees>(m_client.get(), zone(), m_store.get());
    }

    void cleanup()
    {
        // Teardown goes against the order of init(): Donnees goes before the client it points to,
        // and the client is closed while the router is still there to answer.
        m_donnees.reset();
        if (m_client)
            attendre(m_client->close());
        m_client.reset();
        m_routeur.reset();
        // The service outlives the test, so sellers left on the zone would appear in the next
        // one's first list.
        for (const QString& nom : m_service->comptes().vendeursDe(QStringLiteral("zone-gare")))
            attendre(m_compte->retirerVendeur(QStringLiteral("zone-gare"), nom));
        m_store->setVendeursLocaux(QStringLiteral("zone-gare"), {});
        // Without this reset, the second row of envoiDesVendeursLocaux() would wait for a question
        // that has already been asked for the zone.
        m_store->setEnvoiVendeursPropose(QStringLiteral("zone-gare"), false);
    }

    void cleanupTestCase()
    {
        // The account is erased and destroyed while the service it talks to still exists.
        attendre(m_compte->effacer());
        m_compte.reset();
        m_service.reset();
    }

    void decoupage_data()
    {
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QStringList>("vendeurs");
        QTest::addColumn<QString>("vendeur");
        QTest::addColumn<QString>("montant");

        // One name begins with the other, so "GARE NORD-100F" matches both and shows whether the
        // longer one wins.
        const QStringList gares{QStringLiteral("GARE"), QStringLiteral("GARE NORD")};
        // « - » : pas de vendeur ; « ? » : un vendeur sans montant.
        QTest::newRow("le plus long d'abord")
            << "GARE NORD-100F-1j-05-17 10h30" << gares << "GARE NORD"
            << "100F";
        QTest::newRow("ordre de la liste sans effet")
            << "GARE NORD-100F" << QStringList{gares[1], gares[0]} << "GARE NORD"
            << "100F";
        // Matching ignores case and the amount comes back in capitals, but its single blank is
        // kept: "200 F" and "200F" remain two different labels.
        QTest::newRow("minuscules et un blanc") << "gare 200 f" << gares << "GARE"
                                                << "200 F";
        // Digits alone do not make an amount: 1, 05, 17, 10 and 30 are followed by "j", a dash, a
        // blank, "h" or nothing, never by an F.
        QTest::newRow("sans montant") << "GARE-1j-05-17 10h30" << gares << "GARE"
                                      << "?";
        QTest::newRow("deux blancs : pas un montant") << "GARE-100  F" << gares << "GARE"
                                                      << "?";
        QTest::newRow("le premier montant") << "GARE-1j-500F-1000F" << gares << "GARE"
                                            << "500F";
        QTest::newRow("aucun vendeur devant") << "Lot A-100F" << gares << "-"
                                              << "";
        // The seller has to open the lot name; found further on, it does not count.
        QTest::newRow("vendeur au milieu") << "LOT GARE-100F" << gares << "-"
                                           << "";
        QTest::newRow("collé, blancs autour")
            << "  KIOSQUE100F  " << QStringList{"kiosque"} << "KIOSQUE"
            << "100F";
        // An empty name is a prefix of any lot, so keeping one would give every lot a seller. The
        // remaining name is trimmed and put in capitals before it is compared.
        QTest::newRow("noms vides ignorés, noms sans blancs")
            << "KIOSQUE-100F" << QStringList{"", "   ", " Kiosque "} << "KIOSQUE"
            << "100F";
        QTest::newRow("lot vide") << "   " << gares << "-"
                                  << "";
        QTest::newRow("sans vendeurs") << "GARE-100F" << QStringList() << "-"
                                       << "";
    }

    void decoupage()
    {
        QFETCH(QString, lot);
        QFETCH(QStringList, vendeurs);
        QFETCH(QString, vendeur);
        QFETCH(QString, montant);
        const std::optional<LotDecoupe> d = decouperLot(lot, vendeurs);
        // With no seller there is no amount to compare either, so the row ends here.
        if (vendeur == u"-") {
            QVERIFY(!d);
            return;
        }
        // Stops the test before an empty result is dereferenced just below.
        QVERIFY(d);
        QCOMPARE(d->vendeur, vendeur);
        QCOMPARE(d->montant.value_or(QStringLiteral("?")), montant);
    }

    void comptage_data()
    {
        QTest::addColumn<QStringList>("utilisateurs");
        QTest::addColumn<QStringList>("vendeurs");
        QTest::addColumn<QStringList>("attendu");

        // The two comment forms placed in front of a lot name. The second opens with a date and a
        // bar, and that alone marks the ticket as served.
        const QString neuf = QStringLiteral("vc-123-05.17.24-");
        const QString servi = QStringLiteral("2024-05-24 10:20:30|");
        // Three tickets handed out and only b served, so 3/1 and 1 × 100. An uptime of "0s" leaves
        // a ticket in stock.
        QTest::newRow("servi par le commentaire, neuf en stock")
            << QStringList{"a;100F;" + neuf + "KIOSQUE100F;0s",
                           "b;100F;" + servi + "KIOSQUE100F;1h",
                           "c;100F;" + neuf + "KIOSQUE100F;0s"}
            << QStringList{"KIOSQUE"} << QStringList{"KIOSQUE 3/1/100 100F:3/1/100"};
        // Both comments are of the new form: a counts as served through its 5m, b has no uptime
        // and stays in stock. That gives 2/1 and 1 × 200.
        QTest::newRow("servi par le temps de connexion seul")
            << QStringList{"a;200F;" + neuf + "KIOSQUE200F;5m", "b;200F;" + neuf + "KIOSQUE200F"}
            << QStringList{"KIOSQUE"} << QStringList{"KIOSQUE 2/1/200 200F:2/1/200"};
        // Lines are grouped by label, not by price: b and c make "200F" 2/1/200, a makes "100F"
        // 1/0/0, and d stands apart as "200 F" 1/1/200. The card adds them up to 4/2/400.
        QTest::newRow("deux montants, le plus fourni d'abord")
            << QStringList{"a;100F;" + neuf + "GARE100F", "b;200F;" + servi + "GARE200F",
                           "c;200F;" + neuf + "GARE200F", "d;200F;" + servi + "GARE 200 f"}
            << QStringList{"GARE"}
            << QStringList{"GARE 4/2/400 200F:2/1/200 100F:1/0/0 200 F:1/1/200"};
        QTest::newRow("GARE et GARE NORD, chacun ses lots")
            << QStringList{"a;100F;" + servi + "GARE NORD100F", "b;100F;" + neuf + "GARE100F"}
            << QStringList{"GARE", "GARE NORD"}
            << QStringList{"GARE NORD 1/1/100 100F:1/1/100", "GARE 1/0/0 100F:1/0/0"};
        // The profile has a price of 100, yet the served ticket is worth 0 because its lot name
        // carries no amount.
        QTest::newRow("sans montant : autres, sans valeur")
            << QStringList{"a;100F;" + servi + "KIOSQUE1j0517 10h30",
                           "b;100F;" + neuf + "KIOSQUE1j0517 10h30"}
            << QStringList{"KIOSQUE"} << QStringList{"KIOSQUE 2/1/0 autres:2/1"};
        // The value comes from the profile's price and not from the label: "100F" is read and the
        // ticket counts as served, but with no known profile it is worth 0.
        QTest::newRow("forfait inconnu : servi sans valeur")
            << QStringList{"a;disparu;" + servi + "KIOSQUE100F"} << QStringList{"KIOSQUE"}
            << QStringList{"KIOSQUE 1/1/0 100F:1/1/0"};
        // Both users bear a seller's lot and one has even been connected, so only their "default"
        // profile can keep them out.
        QTest::newRow("comptes administrateur jamais comptés")
            << QStringList{"admin;default;" + servi + "KIOSQUE100F;3h",
                           "op;default;" + neuf + "KIOSQUE100F"}
            << QStringList{"KIOSQUE"} << QStringList{"KIOSQUE 0/0/0"};
        QTest::newRow("lot d'un vendeur non nommé : à personne")
            << QStringList{"a;100F;" + servi + "TIVORA100F", "b;100F;" + neuf + "Lot A100F",
                           "c;100F;"}
            << QStringList{"KIOSQUE"} << QStringList{"KIOSQUE 0/0/0"};
        // GARE has a ticket and comes before TIVORA although it is listed after it; the others
        // follow in list order. " gare " joins the GARE card instead of opening a second one, and
        // the empty name gets none.
        QTest::newRow("vendeurs nommés sans ticket, à la suite, une fiche par nom")
            << QStringList{"a;100F;" + neuf + "GARE100F"}
            << QStringList{"TIVORA", " gare ", "", "KIOSQUE"}
            << QStringList{"GARE 1/0/0 100F:1/0/0", "TIVORA 0/0/0", "KIOSQUE 0/0/0"};
    }

    void comptage()
    {
        QFETCH(QStringList, utilisateurs);
        QFETCH(QStringList, vendeurs);
        QFETCH(QStringList, attendu);
        Resultat lignes;
        for (const QString& u : utilisateurs)
            lignes.append(utilisateur(u));
        // The counting is called directly on built lines, with no controller or router data
        // involved.
        QCOMPARE(decrire(fiches(lignes, profilsDeTest(), vendeurs)), attendu);
    }

    // Un nom tapé part en capitales ; une seule lettre ne part pas ; la liste relue le montre.
    void ajoutDepuisLeChamp()
    {
        const auto c = ouvrir();
        QVERIFY(c->vendeurs().isEmpty());
        // The setter changes the case only. Blanks stay while typing and are removed when the name
        // is sent, so " G " is then a single letter and is dropped.
        c->setNouveauVendeur(QStringLiteral(" g "));
        QCOMPARE(c->nouveauVendeur(), QStringLiteral(" G "));
        attendre(c->ajouterVendeur());
        QCOMPARE(m_service->comptes().vendeursDe(QStringLiteral("zone-gare")), QStringList());
        // Still at 1: the dropped name caused no new count.
        QCOMPARE(c->calculs(), 1);

        c->setNouveauVendeur(QStringLiteral("  gare nord "));
        attendre(c->ajouterVendeur());
        QCOMPARE(m_service->comptes().vendeursDe(QStringLiteral("zone-gare")),
                 QStringList{QStringLiteral("GARE NORD")});
        // The field is emptied once the name has been accepted.
        QCOMPARE(c->nouveauVendeur(), QString());
        QCOMPARE(decrire(c->fichesRangees()), QStringList{QStringLiteral("GARE NORD 0/0/0")});
        const QVariantMap fiche = c->vendeurs().value(0).toMap();
        QCOMPARE(fiche.value(QStringLiteral("resume")).toString(),
                 QStringLiteral("Aucun ticket confié"));
        QCOMPARE(fiche.value(QStringLiteral("initiale")).toString(), QStringLiteral("G"));
        QVERIFY(fiche.value(QStringLiteral("vide")).toBool());
    }

    // De bout en bout : des lots posés pour des vendeurs, des tickets servis par le portail, les
    // chiffres relus ; un vendeur retiré garde ses tickets sur le routeur, qui ne sont plus à
    // personne.
    void lotsServisPuisVendeurRetire()
    {
        // The sellers exist before the controller opens, so its first list already holds them.
        for (const QString& nom :
             {QStringLiteral("GARE"), QStringLiteral("GARE NORD"), QStringLiteral("KIOSQUE")})
            QVERIFY(attendre(m_compte->ajouterVendeur(QStringLiteral("zone-gare"), nom)));
        poserLot(QStringLiteral("GARE NORD-100F-1j-05-18 10h20"), plans[0].nom,
                 {"gn1", "gn2", "gn3"});
        poserLot(QStringLiteral("GARE-200F-1j-05-18 10h20"), plans[1].nom, {"g1", "g2"});
        // This lot names a seller but no amount, which sends its two tickets to "autres".
        poserLot(QStringLiteral("KIOSQUE-1j-05-18 10h20"), plans[0].nom, {"k1", "k2"});
        poserLot(QStringLiteral("Lot A-100F"), plans[0].nom, {"a1"});
        // An administrator account with a comment that looks like a lot of GARE. Counting it would
        // turn GARE's 2 into 3.
        m_routeur->routeros().ajouter(menuUtilisateurs,
                                      {{QStringLiteral("name"), QStringLiteral("patron")},
                                       {QStringLiteral("profile"), QStringLiteral("default")},
                                       {QStringLiteral("comment"), QStringLiteral("GARE-100F")}});
        servir(QStringLiteral("gn2"));
        servir(QStringLiteral("gn3"));
        servir(QStringLiteral("g1"));
        servir(QStringLiteral("k2"));
        servir(QStringLiteral("a1"));
        // Reads the tickets and their new dates before the controller is opened, so that its first
        // count is already the final one.
        attendre(m_donnees->rafraichirTout());
        QVERIFY(!m_donnees->erreur());

        const auto c = ouvrir();
        // GARE NORD sold 2 of 3 at 100, GARE 1 of 2 at 200, KIOSQUE 1 of 2 with no amount. The
        // totals checked next follow: 3+2+2 = 7 handed out and 200+200+0 = 400.
        const QStringList attendu{QStringLiteral("GARE NORD 3/2/200 100F:3/2/200"),
                                  QStringLiteral("GARE 2/1/200 200F:2/1/200"),
                                  QStringLiteral("KIOSQUE 2/1/0 autres:2/1")};
        QCOMPARE(decrire(c->fichesRangees()), attendu);
        QCOMPARE(c->totalRemis(), 7);
        QCOMPARE(c->totalMontant(), QStringLiteral("400"));
        // The fourth cell is what remains, 3 − 2 = 1.
        QCOMPARE(c->lignes().value(0).toStringList(),
                 (QStringList{"GARE NORD", "3", "2", "1", "200 F"}));
        const QVariantMap gareNord = c->vendeurs().value(0).toMap();
        QCOMPARE(gareNord.value(QStringLiteral("resume")).toString(),
                 QStringLiteral("2 vendus sur 3  ·  200 F"));
        // KIOSQUE has no priced line, so its first block is the one for "Autres": 2 − 1 = 1 left
        // and 1/2 = 0.5 sold.
        const QVariantMap autres =
            c->vendeurs().value(2).toMap().value(QStringLiteral("blocs")).toList().value(0).toMap();
        QCOMPARE(autres.value(QStringLiteral("montant")).toString(), QStringLiteral("Autres"));
        QVERIFY(autres.value(QStringLiteral("sansTarif")).toBool());
        QCOMPARE(autres.value(QStringLiteral("restants")).toInt(), 1);
        QCOMPARE(autres.value(QStringLiteral("fraction")).toDouble(), 0.5);

        // Les ventes recalculées sans rien de neuf : les fiches se recomptent une fois.
        attendre(m_donnees->rafraichirTout());
        QTRY_COMPARE(c->calculs(), 2);
        QCOMPARE(decrire(c->fichesRangees()), attendu);

        attendre(c->retirerVendeur(QStringLiteral("KIOSQUE")));
        QCOMPARE(m_service->comptes().vendeursDe(QStringLiteral("zone-gare")),
                 (QStringList{"GARE", "GARE NORD"}));
        // The cards are already right when the removal has been awaited, with no reload of the
        // router. The total drops by KIOSQUE's two tickets, 7 − 2 = 5.
        QCOMPARE(decrire(c->fichesRangees()), attendu.first(2));
        QCOMPARE(c->totalRemis(), 5);
        attendre(m_donnees->rafraichirTout());
        // The router lost nothing: 3+2+2+1 tickets from the lots and the "patron" account still
        // make 9.
        QCOMPARE(m_donnees->nbTickets(), 9);

        // Remis dans la liste ailleurs (le générateur, un autre poste) : l'actualisation relit la
        // zone puis la liste, et ses lots lui reviennent.
        QVERIFY(attendre(
            m_compte->ajouterVendeur(QStringLiteral("zone-gare"), QStringLiteral("KIOSQUE"))));
        attendre(c->rafraichirTout());
        QVERIFY(!c->enRafraichissement());
        QCOMPARE(decrire(c->fichesRangees()), attendu);
    }

    // Des vendeurs gardés sur cette machine d'avant le compte : la question vient une fois,
    // même si la liste est relue avant la réponse, et plus jamais ensuite. Oui envoie ceux que
    // le compte n'a pas (la casse ne compte pas) et vide la liste locale ; un échec, même après
    // des ajouts réussis, la garde entière ; « plus tard » ne touche à rien.
    void envoiDesVendeursLocaux_data()
    {
        QTest::addColumn<QStringList>("locaux");
        QTest::addColumn<QStringList>("duCompte");
        QTest::addColumn<bool>("oui");
        QTest::addColumn<bool>("panne");
        // Number of add requests the service records during the answer, which can exceed the
        // number of names it accepts.
        QTest::addColumn<int>("ajouts");
        QTest::addColumn<QStringList>("compteApres");
        QTest::addColumn<bool>("locauxGardes");
        QTest::addColumn<QString>("message");
        const QString envoye = QStringLiteral(
            "Les vendeurs gardés sur cet ordinateur sont maintenant sur votre compte.");
        const QString echec = QStringLiteral(
            "L'envoi des vendeurs a échoué : ils restent gardés sur cet ordinateur.");
        QTest::newRow("oui") << QStringList{"KIOSQUE", "GARE NORD"} << QStringList() << true
                             << false << 2 << QStringList{"KIOSQUE", "GARE NORD"} << false
                             << envoye;
        // "Kiosque" matches the KIOSQUE already on the account, so only GARE NORD is sent.
        QTest::newRow("oui, un nom déjà au compte")
            << QStringList{"Kiosque", "GARE NORD"} << QStringList{"KIOSQUE"} << true << false << 1
            << QStringList{"KIOSQUE", "GARE NORD"} << false << envoye;
        QTest::newRow("plus tard") << QStringList{"KIOSQUE"} << QStringList() << false << false << 0
                                   << QStringList() << true << QString();
        QTest::newRow("service en panne") << QStringList{"KIOSQUE", "GARE NORD"} << QStringList()
                                          << true << true << 0 << QStringList() << true << echec;
        // KIOSQUE is accepted, the blank name is refused and the sending stops there: two
        // requests, and GARE is never tried. The local list keeps all three names, KIOSQUE
        // included.
        QTest::newRow("un ajout refusé après un ajout réussi")
            << QStringList{"KIOSQUE", "  ", "GARE"} << QStringList() << true << false << 2
            << QStringList{"KIOSQUE"} << true << echec;
    }

    void envoiDesVendeursLocaux()
    {
        QFETCH(QStringList, locaux);
        QFETCH(QStringList, duCompte);
        QFETCH(bool, oui);
        QFETCH(bool, panne);
        QFETCH(int, ajouts);
        QFETCH(QStringList, compteApres);
        QFETCH(bool, locauxGardes);
        QFETCH(QString, message);
        const QString reference = QStringLiteral("zone-gare");
        m_store->setVendeursLocaux(reference, locaux);
        for (const QString& nom : duCompte)
            QVERIFY(attendre(m_compte->ajouterVendeur(reference, nom)));
        // The adds made just above to prepare the account must not be counted among those of the
        // answer.
        m_service->oublierRequetes();

        // ouvrir() cannot be used here: the question may be emitted during opening, so the spies
        // have to be attached before componentComplete().
        auto c = std::make_unique<VendeursControleur>();
        QSignalSpy propositions(c.get(), &VendeursControleur::envoiPropose);
        QSignalSpy messages(c.get(), &VendeursControleur::message);
        c->setDonnees(m_donnees.get());
        c->componentComplete();
        QTRY_COMPARE(c->calculs(), 1);
        QCOMPARE(propositions.size(), 1);
        // The question announces the raw size of the local list, counting blank names and names
        // the account already has: 3 for the last row, 2 for the one with "Kiosque".
        QCOMPARE(propositions[0][0], int(locaux.size()));
        attendre(c->charger());
        QCOMPARE(propositions.size(), 1);

        // The failure starts only now, so the loading and the question above went normally and the
        // answer alone meets it.
        if (panne)
            m_service->deriver(ServiceSimule::Derive::Erreur500);
        attendre(c->repondre(oui));
        // Lifted before the second controller below, which needs a working service to load its
        // list.
        m_service->deriver(ServiceSimule::Derive::Aucune);
        QCOMPARE(m_service->requetes(QStringLiteral("vendeur_ajouter")).size(), ajouts);
        QCOMPARE(m_service->comptes().vendeursDe(reference), compteApres);
        // A kept list is compared as it was stored, with its case and blank names untouched.
        QCOMPARE(m_store->vendeursLocaux(reference), locauxGardes ? locaux : QStringList());
        QCOMPARE(messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(messages[0][0], message);

        // Un autre onglet, un autre jour : plus de question pour cette zone.
        auto autre = std::make_unique<VendeursControleur>();
        QSignalSpy autresPropositions(autre.get(), &VendeursControleur::envoiPropose);
        autre->setDonnees(m_donnees.get());
        autre->componentComplete();
        QTRY_COMPARE(autre->calculs(), 1);
        // In the "plus tard" and failure rows the local names are still there, so an empty list is
        // not what silences the question: it is the mark kept in the store.
        QCOMPARE(autresPropositions.size(), 0);
    }

    // Un service qui refuse vide la liste montrée, jusqu'au prochain chargement réussi.
    void serviceQuiRefuse()
    {
        QVERIFY(attendre(
            m_compte->ajouterVendeur(QStringLiteral("zone-gare"), QStringLiteral("KIOSQUE"))));
        const auto c = ouvrir();
        // One seller shown beforehand, so the empty list after the failure is a real change.
        QCOMPARE(c->vendeurs().size(), 1);
        m_service->deriver(ServiceSimule::Derive::Erreur500);
        attendre(c->charger());
        QVERIFY(c->vendeurs().isEmpty());
        m_service->deriver(ServiceSimule::Derive::Aucune);
        // KIOSQUE never left the service, so a successful load is enough to bring it back without
        // adding it again.
        attendre(c->charger());
        QCOMPARE(c->vendeurs().size(), 1);
    }

private:
    // Members are destroyed in reverse order of declaration: Donnees before its client, the client
    // before the router, and the account before the service and the store it was built with. Keep
    // that order when adding one.
    std::unique_ptr<Store> m_store;
    std::unique_ptr<ServiceSimule> m_service;
    std::unique_ptr<GestionCompte> m_compte;
    std::unique_ptr<RouteurSimule> m_routeur;
    quint16 m_port = 0;
    std::unique_ptr<RouterOsClient> m_client;
    std::unique_ptr<Donnees> m_donnees;
};

// Runs the tests under a QCoreApplication: no display is needed, and the event loop still serves
// the waits and the local network exchanges. The included .moc is required because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestVendeurs)
#include "tst_vendeurs.moc"
