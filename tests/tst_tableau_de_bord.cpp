// Le tableau de bord d'une zone : les textes du bandeau et des feuilles de détail, les barres des
// sept jours, puis le contrôleur face au routeur simulé (ventes faites par de vraies connexions
// au portail, relectures arrêtées et reprises avec la fenêtre, page retenue des annonces).
#include "app/attente.h"
#include "app/store.h"
#include "commun.h"
#include "hotspot/cles_mois.h"
#include "hotspot/mode_expiration.h"
#include "hotspot/scripts.h"
#include "routeros/routeros_client.h"
#include "sales/accueil_controleur.h"
#include "sales/repartition.h"
#include "simulation/routeur_simule.h"
#include "sites/donnees.h"

#include <QColor>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

Q_DECLARE_METATYPE(Vente)

namespace {

// Une vente telle que le script de connexion l'écrit, pour les jours où aucun client n'est venu
// pendant le test.
Valeurs entreeDeVente(const QDateTime& quand, const QString& code, int prix, const QString& forfait)
{
    const QString nom = QStringList{quand.date().toString(Qt::ISODate),
                                    quand.time().toString(QStringLiteral("HH:mm:ss")),
                                    code,
                                    QString::number(prix),
                                    QStringLiteral("10.5.50.9"),
                                    QStringLiteral("AA:BB:CC:00:00:09"),
                                    QStringLiteral("1d"),
                                    forfait,
                                    QStringLiteral("vc-test")}
                            .join(QStringLiteral("-|-"));
    return {{QStringLiteral("name"), nom},
            {QStringLiteral("owner"), cleMoisVente(quand.date())},
            {QStringLiteral("comment"), QStringLiteral("mikhmon")},
            {QStringLiteral("source"), QStringLiteral(":put vente")}};
}

Vente vente(const QString& forfait, int prix)
{
    Vente v;
    v.forfait = forfait;
    v.prix = prix;
    v.date = HeureMurale(QDate(2024, 3, 5), QTime(10, 0));
    return v;
}

// Les parts d'un détail, en une ligne chacune : « libellé | valeur | fraction ».
QStringList parts(const QVariantMap& detail)
{
    QStringList lignes;
    for (const QVariant& p : detail.value(QStringLiteral("parts")).toList()) {
        const QVariantMap part = p.toMap();
        lignes.append(part.value(QStringLiteral("libelle")).toString() + QStringLiteral(" | ") +
                      part.value(QStringLiteral("valeur")).toString() + QStringLiteral(" | ") +
                      QString::number(part.value(QStringLiteral("fraction")).toDouble(), 'f', 3));
    }
    return lignes;
}

// Un routeur simulé à l'heure de la machine, deux forfaits qui enregistrent leurs ventes, et les
// données de la zone qui y est ouverte.
struct Zone {
    explicit Zone(Store* store)
        : client(QStringLiteral("127.0.0.1"), routeur.ecouter(), false)
    {
        for (const auto& [nom, prix] :
             {std::pair{QStringLiteral("Jour"), 500}, std::pair{QStringLiteral("Semaine"), 2000}})
            ros().ajouter(QStringLiteral("/ip/hotspot/user/profile"),
                          {{QStringLiteral("name"), nom},
                           {QStringLiteral("on-login"),
                            scriptOnLogin(ExpMode::supprimerEtEnregistrer, nom, prix, 0,
                                          QStringLiteral("1d"), false, QString())}});
        attendre(client.connect(QStringLiteral("admin"), QString()));
        Routeur zone;
        zone.id = QStringLiteral("tableau");
        zone.nom = QStringLiteral("Akwa");
        donnees = std::make_unique<Donnees>(&client, zone, store);
    }

    ~Zone() { attendre(client.close()); }

    RouterOsSimule& ros() { return routeur.routeros(); }

    // Un ticket neuf du forfait, puis un client qui s'en sert au portail : le script du forfait
    // enregistre la vente.
    void vendre(const QString& code, const QString& forfait)
    {
        ros().ajouter(QStringLiteral("/ip/hotspot/user"),
                      {{QStringLiteral("name"), code},
                       {QStringLiteral("password"), code},
                       {QStringLiteral("profile"), forfait},
                       {QStringLiteral("comment"), QStringLiteral("vc-123-01.01.24-lot")}});
        const ConnexionHotspot c = ros().hotspot().connecter(
            {code, code, QStringLiteral("AA:BB:CC:DD:EE:01"), QStringLiteral("10.5.50.12")});
        QVERIFY2(!c.refus, qPrintable(c.refus.value_or(QString())));
    }

    void lireZone()
    {
        attendre(donnees->rafraichirTout());
        QVERIFY2(!donnees->erreur(), qPrintable(donnees->erreur().value_or(QString())));
    }

    int recues(const QString& commande) const
    {
        int n = 0;
        for (const PhraseRecue& p : routeur.phrasesRecues())
            n += p.mots.value(0) == commande ? 1 : 0;
        return n;
    }

    // Le contrôleur comme le QML le crée : ses entrées, puis componentComplete.
    std::unique_ptr<AccueilControleur> tableau(QWindow* fenetre = nullptr)
    {
        auto c = std::make_unique<AccueilControleur>();
        c->setDonnees(donnees.get());
        c->setFenetre(fenetre);
        c->componentComplete();
        return c;
    }

    RouteurSimule routeur;
    RouterOsClient client;
    std::unique_ptr<Donnees> donnees;
};

const QString ressource = QStringLiteral("/system/resource/print");

} // namespace

class TestTableauDeBord : public QObject {
    Q_OBJECT

    std::unique_ptr<Store> m_store;

    // Les relectures légères parties pendant un test sont attendues avant la fin : aucune ne
    // doit survivre à ses données.
    static void attendreLegers(const AccueilControleur& tableau)
    {
        QTRY_COMPARE_WITH_TIMEOUT(tableau.legersEnCours(), 0, 10000);
    }

private slots:
    void initTestCase()
    {
        preparerTest();
        QSettings().clear();
        m_store = std::make_unique<Store>();
        attendre(m_store->init());
        Store::definirInstance(m_store.get());
    }

    void cleanup() { m_store->setAnnonces({}); }

    void cleanupTestCase() { attendre(m_store->enregistrerRouteurs({})); }

    void dateHeure_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("exemple") << QDateTime(QDate(2024, 4, 5), QTime(9, 7))
                                 << QStringLiteral("vendredi 5 avr  09h07");
        QTest::newRow("lundi, minuit, février")
            << QDateTime(QDate(2024, 2, 26), QTime(0, 0)) << QStringLiteral("lundi 26 fevr  00h00");
        QTest::newRow("dimanche, dernière minute de l'année")
            << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59))
            << QStringLiteral("dimanche 31 dec  23h59");
        QTest::newRow("août sans accent") << QDateTime(QDate(2024, 8, 15), QTime(12, 30))
                                          << QStringLiteral("jeudi 15 aout  12h30");
    }

    void dateHeure()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QString, attendu);
        QCOMPARE(AccueilControleur::dateHeure(instant), attendu);
    }

    void moisEnClair_data()
    {
        QTest::addColumn<int>("mois");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("janvier") << 1 << QStringLiteral("janvier");
        QTest::newRow("février") << 2 << QStringLiteral("février");
        QTest::newRow("août") << 8 << QStringLiteral("août");
        QTest::newRow("décembre") << 12 << QStringLiteral("décembre");
        QTest::newRow("zéro ramené à janvier") << 0 << QStringLiteral("janvier");
        QTest::newRow("négatif") << -4 << QStringLiteral("janvier");
        QTest::newRow("treize ramené à décembre") << 13 << QStringLiteral("décembre");
    }

    void moisEnClair()
    {
        QFETCH(int, mois);
        QFETCH(QString, attendu);
        QCOMPARE(AccueilControleur::moisEnClair(mois), attendu);
    }

    void sousTitres_data()
    {
        QTest::addColumn<QDate>("jour");
        QTest::addColumn<QString>("jourEnClair");
        QTest::addColumn<QString>("moisAnnee");
        QTest::newRow("sans zéros devant")
            << QDate(2024, 3, 5) << QStringLiteral("5/3/2024") << QStringLiteral("mars 2024");
        QTest::newRow("deux chiffres") << QDate(2024, 12, 25) << QStringLiteral("25/12/2024")
                                       << QStringLiteral("décembre 2024");
        QTest::newRow("premier du mois")
            << QDate(2025, 8, 1) << QStringLiteral("1/8/2025") << QStringLiteral("août 2025");
    }

    void sousTitres()
    {
        QFETCH(QDate, jour);
        QFETCH(QString, jourEnClair);
        QFETCH(QString, moisAnnee);
        QCOMPARE(AccueilControleur::jourEnClair(jour), jourEnClair);
        QCOMPARE(AccueilControleur::moisAnnee(jour), moisAnnee);
    }

    void septJours_data()
    {
        QTest::addColumn<QDate>("aujourdhui");
        QTest::addColumn<QStringList>("libelles");
        QTest::addColumn<QDate>("premier");
        QTest::newRow("par le 29 février")
            << QDate(2024, 3, 5) << QStringList{"Mer", "Jeu", "Ven", "Sam", "Dim", "Lun", "Mar"}
            << QDate(2024, 2, 28);
        QTest::newRow("à cheval sur deux années")
            << QDate(2025, 1, 2) << QStringList{"Ven", "Sam", "Dim", "Lun", "Mar", "Mer", "Jeu"}
            << QDate(2024, 12, 27);
        // Le dimanche est le premier jour de la table des libellés, le septième de QDate.
        QTest::newRow("aujourd'hui dimanche")
            << QDate(2024, 3, 31) << QStringList{"Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dim"}
            << QDate(2024, 3, 25);
    }

    void septJours()
    {
        QFETCH(QDate, aujourdhui);
        QFETCH(QStringList, libelles);
        QFETCH(QDate, premier);
        const std::array<qint64, 7> recettes{0, 500, 1000, 0, 25000, 1500, 300};
        const QList<BarreJour> barres = AccueilControleur::septJours(recettes, aujourdhui);
        QCOMPARE(barres.size(), 7);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(barres[i].libelle, libelles[i]);
            QCOMPARE(barres[i].valeur, recettes[i]);
            // Des jours du calendrier qui se suivent, le dernier aujourd'hui.
            QCOMPARE(barres[i].jour, premier.addDays(i));
        }
        QCOMPARE(barres.last().jour, aujourdhui);
    }

    void detail_data()
    {
        QTest::addColumn<QList<Vente>>("ventes");
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("nombre");
        QTest::addColumn<QStringList>("attendues");
        QTest::newRow("aucune vente") << QList<Vente>{} << 0.0 << 0 << QStringList{};
        // À recette égale, le premier forfait vendu passe devant.
        QTest::newRow("plus grosse recette d'abord, égalité dans l'ordre d'arrivée")
            << QList<Vente>{vente("Heure", 200), vente("Jour", 500), vente("Semaine", 1000),
                            vente("Jour", 500)}
            << 2200.0 << 4
            << QStringList{"Jour  —  2 ticket(s) | 1 000 F | 0.455",
                           "Semaine  —  1 ticket(s) | 1 000 F | 0.455",
                           "Heure  —  1 ticket(s) | 200 F | 0.091"};
        QTest::newRow("tickets offerts : aucune division par zéro")
            << QList<Vente>{vente("Offert", 0), vente("Offert", 0)} << 0.0 << 2
            << QStringList{"Offert  —  2 ticket(s) | 0 F | 0.000"};
    }

    void detail()
    {
        QFETCH(QList<Vente>, ventes);
        QFETCH(double, total);
        QFETCH(int, nombre);
        QFETCH(QStringList, attendues);
        const QVariantMap d =
            AccueilControleur::detail(QStringLiteral("Recette du jour"), QStringLiteral("5/3/2024"),
                                      ventes, QColor(0xFF7A5AF8));
        QCOMPARE(d.value(QStringLiteral("titre")).toString(), QStringLiteral("Recette du jour"));
        QCOMPARE(d.value(QStringLiteral("sousTitre")).toString(), QStringLiteral("5/3/2024"));
        QCOMPARE(d.value(QStringLiteral("couleur")).value<QColor>(), QColor(0xFF7A5AF8));
        QCOMPARE(d.value(QStringLiteral("total")).toDouble(), total);
        QCOMPARE(d.value(QStringLiteral("nombre")).toInt(), nombre);
        QCOMPARE(parts(d), attendues);
        const QVariantList liste = d.value(QStringLiteral("parts")).toList();
        for (int i = 0; i < liste.size(); ++i)
            QCOMPARE(liste[i].toMap().value(QStringLiteral("couleur")).value<QColor>(),
                     couleurPart(i));
    }

    // Les bords d'un jour et d'un mois : minuit appartient au jour qui commence.
    void periodes()
    {
        const QList<std::pair<QDateTime, QString>> dates{
            {QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), QStringLiteral("fevrier")},
            {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QStringLiteral("premier")},
            {QDateTime(QDate(2024, 3, 1), QTime(23, 59)), QStringLiteral("premier-soir")},
            {QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)), QStringLiteral("dernier")},
            {QDateTime(QDate(2024, 4, 1), QTime(0, 0)), QStringLiteral("avril")},
            {QDateTime(QDate(2023, 3, 15), QTime(12, 0)), QStringLiteral("mars-2023")}};
        QList<Vente> ventes;
        for (const auto& [quand, code] : dates) {
            Vente v = vente(QStringLiteral("Jour"), 500);
            v.date = HeureMurale(quand);
            v.utilisateur = code;
            ventes.append(v);
        }
        const auto codes = [](const QList<Vente>& liste) {
            QStringList c;
            for (const Vente& v : liste)
                c.append(v.utilisateur);
            return c;
        };
        QCOMPARE(codes(AccueilControleur::ventesDuJour(ventes, QDate(2024, 3, 1))),
                 (QStringList{"premier", "premier-soir"}));
        QCOMPARE(codes(AccueilControleur::ventesDuJour(ventes, QDate(2024, 2, 29))),
                 QStringList{"fevrier"});
        QCOMPARE(codes(AccueilControleur::ventesDuMois(ventes, QDate(2024, 3, 17))),
                 (QStringList{"premier", "premier-soir", "dernier"}));
        QCOMPARE(codes(AccueilControleur::ventesDuMois(ventes, QDate(2024, 2, 1))),
                 QStringList{"fevrier"});
        QCOMPARE(codes(AccueilControleur::ventesDuJour(ventes, QDate(2024, 3, 2))), QStringList{});
    }

    // Des clients se connectent avec des tickets neufs : le chiffre du jour et son détail
    // viennent des ventes que les scripts des forfaits ont enregistrées sur le routeur.
    void ventesDuJour()
    {
        Zone zone(m_store.get());
        const QDateTime maintenant = QDateTime::currentDateTime();
        // Une vente d'hier, écrite comme le script l'aurait fait, pour la barre de la veille.
        zone.ros().ajouter(QStringLiteral("/system/script"),
                           entreeDeVente(maintenant.addDays(-1), QStringLiteral("hier01"), 2000,
                                         QStringLiteral("Semaine")));
        zone.vendre(QStringLiteral("k7m2pq"), QStringLiteral("Jour"));
        zone.vendre(QStringLiteral("x4r8tz"), QStringLiteral("Semaine"));
        zone.vendre(QStringLiteral("p3w9ab"), QStringLiteral("Jour"));
        zone.lireZone();
        const auto tableau = zone.tableau();

        QCOMPARE(zone.donnees->aujourdhui(), 3000);
        QCOMPARE(tableau->barres().last().valeur, 3000);
        QCOMPARE(tableau->barres()[5].valeur, 2000);
        const QVariantMap aujourdhui = tableau->detailAujourdhui();
        QCOMPARE(aujourdhui.value(QStringLiteral("titre")).toString(),
                 QStringLiteral("Recette d'aujourd'hui"));
        QCOMPARE(aujourdhui.value(QStringLiteral("sousTitre")).toString(),
                 AccueilControleur::jourEnClair(maintenant.date()));
        QCOMPARE(aujourdhui.value(QStringLiteral("couleur")).value<QColor>(), QColor(0xFF12B76A));
        QCOMPARE(aujourdhui.value(QStringLiteral("total")).toDouble(), 3000.0);
        QCOMPARE(aujourdhui.value(QStringLiteral("nombre")).toInt(), 3);
        QCOMPARE(parts(aujourdhui), (QStringList{"Semaine  —  1 ticket(s) | 2 000 F | 0.667",
                                                 "Jour  —  2 ticket(s) | 1 000 F | 0.333"}));

        // La dernière barre est aujourd'hui ; celle d'avant, la veille.
        QCOMPARE(tableau->detailJour(6).value(QStringLiteral("total")).toDouble(), 3000.0);
        const QVariantMap hier = tableau->detailJour(5);
        QCOMPARE(hier.value(QStringLiteral("titre")).toString(), QStringLiteral("Recette du jour"));
        QCOMPARE(hier.value(QStringLiteral("sousTitre")).toString(),
                 AccueilControleur::jourEnClair(maintenant.date().addDays(-1)));
        QCOMPARE(parts(hier), QStringList{"Semaine  —  1 ticket(s) | 2 000 F | 1.000"});
        QCOMPARE(tableau->detailJour(4).value(QStringLiteral("nombre")).toInt(), 0);
        QVERIFY(tableau->detailJour(7).isEmpty());
        QVERIFY(tableau->detailJour(-1).isEmpty());

        // Le mois ne compte la veille que lorsqu'elle est du même mois.
        const QVariantMap mois = tableau->detailMois();
        const bool hierCeMois = maintenant.date().addDays(-1).month() == maintenant.date().month();
        QCOMPARE(mois.value(QStringLiteral("titre")).toString(), QStringLiteral("Recette du mois"));
        QCOMPARE(mois.value(QStringLiteral("sousTitre")).toString(),
                 AccueilControleur::moisAnnee(maintenant.date()));
        QCOMPARE(mois.value(QStringLiteral("couleur")).value<QColor>(), QColor(0xFF7A5AF8));
        QCOMPARE(mois.value(QStringLiteral("total")).toDouble(), hierCeMois ? 5000.0 : 3000.0);
        QCOMPARE(mois.value(QStringLiteral("total")).toDouble(), double(zone.donnees->mois()));
    }

    // Un routeur repris d'un autre gestionnaire de tickets : ses ventes, enregistrées avec un
    // autre « owner » (mois en lettres sur RouterOS 6, forme tronquée depuis 7.10), comptent
    // dans la recette du jour et du mois comme les nôtres.
    void ventesDesAutresGestionnaires()
    {
        Zone zone(m_store.get());
        const QDateTime maintenant = QDateTime::currentDateTime();
        const auto ajouter = [&zone](const QString& owner, const QString& date,
                                     const QString& code, int prix) {
            Valeurs entree = entreeDeVente(QDateTime::currentDateTime(), code, prix,
                                           QStringLiteral("Jour"));
            for (auto& [cle, valeur] : entree) {
                if (cle == QStringLiteral("owner"))
                    valeur = owner;
                if (cle == QStringLiteral("name"))
                    valeur.replace(0, valeur.indexOf(QStringLiteral("-|-")), date);
            }
            zone.ros().ajouter(QStringLiteral("/system/script"), entree);
        };
        const QLocale anglais(QLocale::English);
        const QString dateAncienne =
            anglais.toString(maintenant.date(), QStringLiteral("MMM/dd/yyyy")).toLower();
        const QString iso = maintenant.date().toString(Qt::ISODate);
        ajouter(cleMoisAncienne(maintenant.date()), dateAncienne, QStringLiteral("ancien1"), 1000);
        ajouter(iso.left(3) + QStringLiteral("-") + iso.mid(8, 2), iso, QStringLiteral("tronq01"),
                300);
        zone.vendre(QStringLiteral("k7m2pq"), QStringLiteral("Jour"));
        zone.lireZone();

        QCOMPARE(zone.donnees->aujourdhui(), 1800);
        QCOMPARE(zone.donnees->mois(), 1800);
        QCOMPARE(zone.tableau()->detailAujourdhui().value(QStringLiteral("nombre")).toInt(), 3);
    }

    // La ligne « Chargement des tickets et des ventes... » : l'état du routeur est là, pas
    // encore les ventes, et rien n'a échoué.
    void chargement()
    {
        Zone zone(m_store.get());
        const auto tableau = zone.tableau();
        QVERIFY(!tableau->chargement());
        QCOMPARE(tableau->carte(), QString());
        attendre(zone.donnees->rafraichirLeger());
        QVERIFY(tableau->chargement());
        QVERIFY(!tableau->carte().isEmpty());
        // « 7.16.2 (stable) » : le premier mot seul.
        QCOMPARE(tableau->version(), QStringLiteral("7.16.2"));
        zone.lireZone();
        QVERIFY(!tableau->chargement());

        Zone enPanne(m_store.get());
        enPanne.routeur.refuserCommande(QStringLiteral("/ip/hotspot/user/print"),
                                        QStringLiteral("not enough permissions (9)"));
        const auto tableauEnPanne = enPanne.tableau();
        attendre(enPanne.donnees->rafraichirTout());
        QVERIFY(enPanne.donnees->erreur());
        QVERIFY(!tableauEnPanne->chargement());
    }

    // Fenêtre montrée, même sans le focus : les minuteries tournent. Réduite ou cachée : plus
    // rien. Au retour, une relecture aussitôt.
    void premierPlan()
    {
        Zone zone(m_store.get());
        zone.lireZone();
        QWindow fenetre;
        fenetre.resize(400, 300);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        const auto tableau = zone.tableau(&fenetre);
        QVERIFY(tableau->minuteriesActives());
        // L'accueil vient de tout relire : la création ne relit rien de plus.
        QCOMPARE(tableau->legersEnCours(), 0);

        QWindow autre;
        autre.show();
        autre.requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(&autre));
        QVERIFY(tableau->minuteriesActives());

        const auto revenir = [&](auto montrer) {
            const int avant = zone.recues(ressource);
            const QDateTime heureAvant = tableau->maintenant();
            QTest::qWait(5);
            montrer();
            QTRY_VERIFY(tableau->minuteriesActives());
            QVERIFY(tableau->maintenant() > heureAvant);
            attendreLegers(*tableau);
            QCOMPARE(zone.recues(ressource), avant + 1);
        };

        fenetre.showMinimized();
        QTRY_VERIFY(!tableau->minuteriesActives());
        revenir([&] { fenetre.showNormal(); });

        fenetre.hide();
        QTRY_VERIFY(!tableau->minuteriesActives());
        revenir([&] { fenetre.show(); });

        // La même fenêtre passée deux fois : pas de seconde relecture.
        const int avant = zone.recues(ressource);
        tableau->setFenetre(nullptr);
        tableau->setFenetre(&fenetre);
        QVERIFY(tableau->minuteriesActives());
        QCOMPARE(tableau->legersEnCours(), 0);
        QCOMPARE(zone.recues(ressource), avant);
    }

    // Une fenêtre cachée à la création de l'onglet : rien ne part avant qu'elle se montre.
    void creeCache()
    {
        Zone zone(m_store.get());
        QWindow fenetre;
        const auto tableau = zone.tableau(&fenetre);
        QVERIFY(!tableau->minuteriesActives());
        fenetre.show();
        QTRY_VERIFY(tableau->minuteriesActives());
        attendreLegers(*tableau);
        QCOMPARE(zone.recues(ressource), 1);
    }

    void annonces()
    {
        AccueilControleur tableau;
        tableau.componentComplete();
        QCOMPARE(tableau.annonces(), QVariantList());
        QCOMPARE(tableau.indexAnnonce(), 0);
        tableau.setIndexAnnonce(3);
        QCOMPARE(tableau.indexAnnonce(), 0);

        const Annonce une{{QStringLiteral("texte"), QStringLiteral("Promo du week-end")},
                          {QStringLiteral("image"), QStringLiteral("https://exemple.cm/a.png")},
                          {QStringLiteral("lien"), QStringLiteral("https://exemple.cm")}};
        const Annonce deux{{QStringLiteral("texte"), QStringLiteral("Nouveau forfait")}};
        const Annonce trois{{QStringLiteral("texte"), QStringLiteral("Maintenance")},
                            {QStringLiteral("lien"), QStringLiteral("https://exemple.cm/m")}};
        QSignalSpy index(&tableau, &AccueilControleur::indexAnnonceChanged);
        m_store->setAnnonces({une, deux, trois});
        QCOMPARE(tableau.annonces().size(), 3);
        // Une clé absente se lit comme un texte vide.
        QCOMPARE(tableau.annonces()[1].toMap(),
                 (QVariantMap{{QStringLiteral("texte"), QStringLiteral("Nouveau forfait")},
                              {QStringLiteral("image"), QString()},
                              {QStringLiteral("lien"), QString()}}));
        tableau.setIndexAnnonce(2);
        QCOMPARE(tableau.indexAnnonce(), 2);

        // La troisième était montrée quand la liste passe à deux : la deuxième prend sa place.
        m_store->setAnnonces({une, deux});
        QCOMPARE(tableau.annonces().size(), 2);
        QCOMPARE(tableau.indexAnnonce(), 1);
        QCOMPARE(index.size(), 2);

        const QList<std::pair<int, int>> bornes{{-1, 0}, {7, 1}, {1, 1}};
        for (const auto& [demande, retenu] : bornes) {
            tableau.setIndexAnnonce(demande);
            QCOMPARE(tableau.indexAnnonce(), retenu);
        }

        m_store->setAnnonces({});
        QCOMPARE(tableau.annonces(), QVariantList());
        QCOMPARE(tableau.indexAnnonce(), 0);
    }
};

QTEST_MAIN(TestTableauDeBord)
#include "tst_tableau_de_bord.moc"
