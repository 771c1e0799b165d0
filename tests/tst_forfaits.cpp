// L'éditeur des forfaits contre le routeur simulé : ce qu'il propose, ce qu'il refuse avant tout
// envoi, ce qu'il écrit (profil, script de connexion, surveillance) et ce que le routeur en fait.
#include "account/gestion_compte.h"
#include "app/attente.h"
#include "app/store.h"
#include "commun.h"
#include "hotspot/commentaires.h"
#include "hotspot/formats.h"
#include "hotspot/vente.h"
#include "profiles/forfait_edit_controleur.h"
#include "profiles/forfaits_controleur.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_client.h"
#include "routeros/routeros_commands.h"
#include "simulation/routeur_simule.h"
#include "sites/donnees.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(ExpMode)

namespace {

const QDateTime debut(QDate(2024, 5, 18), QTime(10, 20, 30));
const QString menuProfils = QStringLiteral("/ip/hotspot/user/profile");

// Un routeur simulé à l'heure dite, l'application qui y est connectée, et l'éditeur.
struct Zone {
    Zone()
        : client(QStringLiteral("127.0.0.1"), routeur.ecouter(), false)
    {
        ros().horloge().regler(debut);
        attendre(client.connect(QStringLiteral("admin"), QString()));
        editeur.setClient(&client);
    }

    RouterOsSimule& ros() { return routeur.routeros(); }

    Resultat lire(const QString& menu)
    {
        return attendre(client.query(menu + QStringLiteral("/print"), {}));
    }

    // Les forfaits tels que les données d'une zone les lisent, par nom.
    std::optional<Forfait> forfait(const QString& nom)
    {
        for (const Ligne& profil : attendre(RouterOsCommands::hotspotProfilesRaw(&client))) {
            if (profil.valeur(u"name") == nom)
                return Forfait::depuisRouteur(profil);
        }
        return std::nullopt;
    }

    int surveillances(const QString& nom)
    {
        int n = 0;
        for (const Ligne& p : lire(QStringLiteral("/system/scheduler")))
            n += p.valeur(u"name") == nom ? 1 : 0;
        return n;
    }

    // Enregistre ; vrai quand l'éditeur s'est fermé sur un succès.
    bool enregistrer()
    {
        QSignalSpy ferme(&editeur, &ForfaitEditControleur::ferme);
        attendre(editeur.enregistrerForfait());
        return ferme.size() == 1;
    }

    RouteurSimule routeur;
    RouterOsClient client;
    ForfaitEditControleur editeur;
};

// Un nouveau forfait rempli comme par l'écran : prix, validité d'une puce, nom.
void remplir(ForfaitEditControleur& editeur, const QString& prix, const QString& validite,
             const QString& nom = {})
{
    editeur.setPrix(prix);
    editeur.choisirValidite(validite);
    if (!nom.isEmpty())
        editeur.setNom(nom);
}

} // namespace

class TestForfaits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        preparerTest();
        m_store = std::make_unique<Store>();
        Store::definirInstance(m_store.get());
    }

    void init() { m_store->effacer(Store::Cle::Vitesses); }

    // Le nom suit le prix et la validité d'un nouveau forfait, même tapé à la main entre-temps ;
    // jamais celui d'un forfait existant.
    void nomPropose()
    {
        ForfaitEditControleur editeur;
        editeur.setPrix(QStringLiteral("500"));
        QCOMPARE(editeur.nom(), QString());
        editeur.choisirValidite(QStringLiteral("1 jour"));
        QCOMPARE(editeur.nom(), QStringLiteral("500F-1d"));
        editeur.setNom(QStringLiteral("Mon forfait"));
        editeur.setPrix(QStringLiteral("1000"));
        QCOMPARE(editeur.nom(), QStringLiteral("1000F-1d"));
        editeur.choisirValidite(QString());
        editeur.setValiditeLibre(QStringLiteral(" 45d "));
        QCOMPARE(editeur.nom(), QStringLiteral("1000F-45d"));

        Forfait existant;
        existant.id = QStringLiteral("*1");
        existant.nom = QStringLiteral("Journée");
        existant.validite = QStringLiteral("1d");
        editeur.setForfait(existant);
        editeur.setPrix(QStringLiteral("300"));
        editeur.choisirValidite(QStringLiteral("2 jours"));
        QCOMPARE(editeur.nom(), QStringLiteral("Journée"));
    }

    void ouverture_data()
    {
        QTest::addColumn<QString>("validite");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("vitessesRangees");
        QTest::addColumn<QString>("choixValidite");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("choixVitesse");
        QTest::addRow("préréglages") << "1d"
                                     << "2M/10M"
                                     << ""
                                     << "1 jour"
                                     << "Soit 1 jour"
                                     << "Rapide";
        QTest::addRow("4d : Autre...") << "4d"
                                       << ""
                                       << ""
                                       << ""
                                       << "Soit 4 jours"
                                       << "Sans limite";
        QTest::addRow("illisible") << "4x"
                                   << "3M/3M"
                                   << ""
                                   << ""
                                   << "Format non reconnu. Exemples : 45d, 10h, 90m"
                                   << "";
        QTest::addRow("table du compte sans « Sans limite »")
            << "1d"
            << ""
            << R"({"Eco": "256k/512k", "Pro": "4M/8M"})"
            << "1 jour"
            << "Soit 1 jour"
            << "";
    }

    // Le préréglage choisi est le premier de même valeur ; sinon « Autre... » et le champ libre.
    void ouverture()
    {
        QFETCH(QString, validite);
        QFETCH(QString, rate);
        QFETCH(QString, vitessesRangees);
        if (!vitessesRangees.isEmpty())
            m_store->ecrireTexte(Store::Cle::Vitesses, vitessesRangees);
        GestionCompte compte(*m_store);
        GestionCompte::definirInstance(&compte);

        Forfait forfait;
        forfait.id = QStringLiteral("*2");
        forfait.nom = QStringLiteral("Soirée");
        forfait.validite = validite;
        forfait.rateLimit = rate;
        forfait.sharedUsers = QStringLiteral("4");
        ForfaitEditControleur editeur;
        editeur.setForfait(forfait);
        QTEST(editeur.choixValidite(), "choixValidite");
        QCOMPARE(editeur.validiteLibre(), validite);
        QTEST(editeur.noteValidite(), "note");
        QTEST(editeur.choixVitesse(), "choixVitesse");
        QCOMPARE(editeur.rate(), rate);
        QCOMPARE(editeur.property("appareils").toInt(), 4);
        QCOMPARE(editeur.prix(), QStringLiteral("0"));
        GestionCompte::definirInstance(nullptr);
    }

    void refusAvantEnvoi_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("validite");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("erreur");
        QTest::addRow("sans nom") << "   "
                                  << "1d"
                                  << ""
                                  << "Donnez un nom au forfait.";
        QTest::addRow("sans validité") << "Soir"
                                       << ""
                                       << ""
                                       << "Choisissez combien de temps le ticket est valable.";
        QTest::addRow("barre dans le nom")
            << "Soir|VIP"
            << "1d"
            << ""
            << "Le nom du forfait ne peut pas contenir le caractère « | ».";
        QTest::addRow("validité illisible") << "Soir"
                                            << "3 jours"
                                            << ""
                                            << "Format non reconnu. Exemples : 45d, 10h, 90m";
        QTest::addRow("volume illisible") << "Soir"
                                          << "1d"
                                          << "deux gigas"
                                          << "Volume de données non reconnu. Exemples : 2G, 500M";
    }

    // Rien ne part vers le routeur, et l'éditeur reste ouvert sur son message.
    void refusAvantEnvoi()
    {
        QFETCH(QString, nom);
        QFETCH(QString, validite);
        QFETCH(QString, volume);
        Zone zone;
        zone.editeur.setPrix(QStringLiteral("500"));
        zone.editeur.setValiditeLibre(validite);
        zone.editeur.setNom(nom);
        zone.editeur.setProperty("volumeMax", volume);
        zone.routeur.oublierPhrases();
        QVERIFY(!zone.enregistrer());
        QTEST(zone.editeur.erreur(), "erreur");
        QCOMPARE(zone.routeur.phrasesRecues().size(), 0);
        QVERIFY(!zone.editeur.enEnregistrement());
    }

    void enregistrement_data()
    {
        QTest::addColumn<QString>("nomTape");
        QTest::addColumn<ExpMode>("mode");
        QTest::addColumn<QString>("prix");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("metadonnees");
        QTest::addColumn<QString>("validiteRelue");
        QTest::addColumn<int>("surveillances");
        QTest::addRow("blancs du nom")
            << "  Offre   du soir " << ExpMode::supprimerEtEnregistrer << "500"
            << "Offre-du-soir" << true << "1d" << 1;
        QTest::addRow("aucune expiration, gratuit") << "Libre" << ExpMode::aucun << "0"
                                                    << "Libre" << false << "" << 0;
        QTest::addRow("aucune expiration, payant") << "Libre" << ExpMode::aucun << "200"
                                                   << "Libre" << true << "1d" << 0;
        QTest::addRow("prix illisible") << "Essai" << ExpMode::avertir << "cent"
                                        << "Essai" << true << "1d" << 1;
    }

    // Ce qui est écrit se relit comme les données d'une zone le liront.
    void enregistrement()
    {
        QFETCH(QString, nomTape);
        QFETCH(ExpMode, mode);
        QFETCH(QString, prix);
        QFETCH(QString, nom);
        Zone zone;
        remplir(zone.editeur, prix, QStringLiteral("1 jour"), nomTape);
        zone.editeur.setMode(int(mode));
        zone.editeur.choisirVitesse(QStringLiteral("Sans limite"));
        QVERIFY(zone.enregistrer());
        QCOMPARE(zone.editeur.erreur(), QString());

        const std::optional<Forfait> relu = zone.forfait(nom);
        QVERIFY(relu);
        QTEST(relu->aMetadonnees(), "metadonnees");
        QTEST(relu->validite, "validiteRelue");
        QCOMPARE(relu->rateLimit, QString());
        QCOMPARE(relu->sharedUsers, QStringLiteral("1"));
        const Ligne profil = zone.lire(menuProfils).constLast();
        QCOMPARE(profil.valeur(u"on-login").isEmpty(), !relu->aMetadonnees());
        QCOMPARE(profil.valeur(u"status-autorefresh"), QStringLiteral("1m"));
        QTEST(zone.surveillances(nom), "surveillances");
    }

    // Les options avancées arrivent sur le routeur et reviennent à la réouverture.
    void optionsAvancees()
    {
        Zone zone;
        remplir(zone.editeur, QStringLiteral("1000"), QStringLiteral("1 semaine"));
        zone.editeur.choisirVitesse(QString());
        zone.editeur.setProperty("rateLibre", QStringLiteral(" 3M/6M "));
        zone.editeur.setProperty("appareils", 3);
        zone.editeur.setProperty("verrouMac", true);
        zone.editeur.setProperty("dureeMax", QStringLiteral("3h"));
        zone.editeur.setProperty("volumeMax", QStringLiteral("2G"));
        QVERIFY(zone.enregistrer());

        const std::optional<Forfait> relu = zone.forfait(QStringLiteral("1000F-7d"));
        QVERIFY(relu);
        QCOMPARE(relu->rateLimit, QStringLiteral("3M/6M"));
        QCOMPARE(relu->sharedUsers, QStringLiteral("3"));
        QVERIFY(relu->verrouMac);
        QCOMPARE(relu->dureeMax, QStringLiteral("3h"));
        QCOMPARE(relu->volumeMax, QStringLiteral("2G"));
        QCOMPARE(relu->expMode, ExpMode::supprimerEtEnregistrer);
        QCOMPARE(relu->prix, 1000);

        ForfaitEditControleur rouvert;
        rouvert.setForfait(relu);
        QCOMPARE(rouvert.choixValidite(), QStringLiteral("1 semaine"));
        QCOMPARE(rouvert.choixVitesse(), QString());
        QCOMPARE(rouvert.property("rateLibre").toString(), QStringLiteral("3M/6M"));
        QCOMPARE(rouvert.mode(), int(ExpMode::supprimerEtEnregistrer));
    }

    // Sans expiration, toutes les surveillances du nom partent ; un autre mode en remet une.
    void surveillanceSuitLeMode()
    {
        Zone zone;
        remplir(zone.editeur, QStringLiteral("500"), QStringLiteral("1 jour"));
        QVERIFY(zone.enregistrer());
        const QString nom = QStringLiteral("500F-1d");
        zone.ros().ajouter(QStringLiteral("/system/scheduler"),
                           {{QStringLiteral("name"), nom}, {QStringLiteral("interval"), "1m"}});
        QCOMPARE(zone.surveillances(nom), 2);

        zone.editeur.setForfait(zone.forfait(nom));
        zone.editeur.setMode(int(ExpMode::aucun));
        QVERIFY(zone.enregistrer());
        QCOMPARE(zone.surveillances(nom), 0);

        zone.editeur.setForfait(zone.forfait(nom));
        zone.editeur.setMode(int(ExpMode::avertir));
        QVERIFY(zone.enregistrer());
        QCOMPARE(zone.surveillances(nom), 1);
        QCOMPARE(zone.lire(menuProfils).size(), 2);
    }

    // Le bouton pressé de nouveau pendant l'écriture n'ajoute pas un second profil.
    void unSeulEnregistrement()
    {
        Zone zone;
        remplir(zone.editeur, QStringLiteral("500"), QStringLiteral("1 jour"));
        QSignalSpy ferme(&zone.editeur, &ForfaitEditControleur::ferme);
        QCoro::Task<> premier = zone.editeur.enregistrerForfait();
        QVERIFY(zone.editeur.enEnregistrement());
        attendre(zone.editeur.enregistrerForfait());
        attendre(std::move(premier));
        QCOMPARE(ferme.size(), 1);
        QCOMPARE(zone.editeur.erreur(), QString());
        int ajouts = 0;
        for (const PhraseRecue& phrase : zone.routeur.phrasesRecues())
            ajouts += phrase.mots.value(0) == menuProfils + QStringLiteral("/add") ? 1 : 0;
        QCOMPARE(ajouts, 1);
    }

    // Un refus du routeur se lit en français, et rien ne part après lui.
    void refusDuRouteur()
    {
        Zone zone;
        const QString refus = QStringLiteral("not enough permissions (9)");
        zone.routeur.refuserCommande(menuProfils + QStringLiteral("/add"), refus);
        remplir(zone.editeur, QStringLiteral("500"), QStringLiteral("1 jour"));
        zone.routeur.oublierPhrases();
        QVERIFY(!zone.enregistrer());
        QCOMPARE(zone.editeur.erreur(), lisible(refus));
        QVERIFY(!zone.editeur.enEnregistrement());
        QCOMPARE(zone.routeur.phrasesRecues().size(), 1);
        QCOMPARE(zone.surveillances(QStringLiteral("500F-1d")), 0);

        zone.routeur.accepterCommande(menuProfils + QStringLiteral("/add"));
        QVERIFY(zone.enregistrer());
        QCOMPARE(zone.editeur.erreur(), QString());
    }

    // Le profil et les surveillances de son nom partent ; les autres restent.
    void suppression()
    {
        Zone zone;
        remplir(zone.editeur, QStringLiteral("500"), QStringLiteral("1 jour"));
        QVERIFY(zone.enregistrer());
        const QString nom = QStringLiteral("500F-1d");
        zone.ros().ajouter(QStringLiteral("/system/scheduler"),
                           {{QStringLiteral("name"), nom}, {QStringLiteral("interval"), "1m"}});
        zone.ros().ajouter(QStringLiteral("/system/scheduler"),
                           {{QStringLiteral("name"), QStringLiteral("autre")},
                            {QStringLiteral("interval"), "1m"}});

        zone.editeur.setForfait(zone.forfait(nom));
        QSignalSpy ferme(&zone.editeur, &ForfaitEditControleur::ferme);
        attendre(zone.editeur.supprimerForfait());
        QCOMPARE(ferme.size(), 1);
        QVERIFY(!zone.forfait(nom));
        QCOMPARE(zone.surveillances(nom), 0);
        QCOMPARE(zone.surveillances(QStringLiteral("autre")), 1);
    }

    // L'onglet montre les forfaits relus après chaque changement, jamais « default ».
    void onglet()
    {
        Zone zone;
        remplir(zone.editeur, QStringLiteral("500"), QStringLiteral("1 jour"));
        zone.editeur.choisirVitesse(QStringLiteral("Rapide"));
        QVERIFY(zone.enregistrer());
        zone.ros().ajouter(menuProfils, {{QStringLiteral("name"), QStringLiteral("brut")},
                                         {QStringLiteral("session-timeout"), "2h"}});
        Routeur routeur;
        routeur.id = QStringLiteral("1");
        Donnees donnees(&zone.client, routeur, m_store.get());
        ForfaitsControleur onglet;
        onglet.setDonnees(&donnees);
        QCOMPARE(onglet.client(), &zone.client);
        attendre(onglet.rafraichirTout());

        const QVariantList forfaits = onglet.forfaits();
        QCOMPARE(forfaits.size(), 2);
        const QVariantMap premier = forfaits.value(0).toMap();
        const QVariantMap brut = forfaits.value(1).toMap();
        QCOMPARE(premier.value(QStringLiteral("nom")), QStringLiteral("500F-1d"));
        QCOMPARE(premier.value(QStringLiteral("prix")), QStringLiteral("500"));
        QCOMPARE(premier.value(QStringLiteral("detail")), QStringLiteral("1 jour  ·  2M / 10M"));
        QCOMPARE(brut.value(QStringLiteral("detail")), QStringLiteral("2 heures  ·  a configurer"));
        QCOMPARE(onglet.lignes().value(0).toStringList(),
                 (QStringList{QStringLiteral("500F-1d"), QStringLiteral("500 F"),
                              QStringLiteral("1 jour"), QStringLiteral("2M / 10M"),
                              QStringLiteral("-"), QStringLiteral("-")}));

        zone.editeur.setForfait(premier.value(QStringLiteral("forfait")).value<Forfait>());
        QCOMPARE(zone.editeur.nom(), QStringLiteral("500F-1d"));
        attendre(zone.editeur.supprimerForfait());
        QSignalSpy change(&onglet, &ForfaitsControleur::forfaitsChanged);
        attendre(onglet.rafraichirTout());
        QCOMPARE(change.size(), 1);
        QCOMPARE(onglet.forfaits().size(), 1);
        QVERIFY(!onglet.enRafraichissement());
    }

    void boutEnBout_data()
    {
        QTest::addColumn<ExpMode>("mode");
        QTest::addColumn<bool>("verrou");
        QTest::addRow("supprimer et enregistrer") << ExpMode::supprimerEtEnregistrer << false;
        QTest::addRow("avertir et enregistrer, verrouillé")
            << ExpMode::avertirEtEnregistrer << true;
    }

    // Un forfait enregistré par l'éditeur fonctionne : le ticket est daté (et lié au téléphone),
    // la vente enregistrée au prix du forfait, et il expire à la fin de sa validité.
    void boutEnBout()
    {
        QFETCH(ExpMode, mode);
        QFETCH(bool, verrou);
        Zone zone;
        remplir(zone.editeur, QStringLiteral("300"), QStringLiteral("2 heures"));
        zone.editeur.setMode(int(mode));
        zone.editeur.setProperty("verrouMac", verrou);
        QVERIFY(zone.enregistrer());
        const QString code = QStringLiteral("k7m2pq");
        const QString mac = QStringLiteral("AA:BB:CC:DD:EE:01");
        QRandomGenerator aleas(7);
        RouterOsClient::Requete ajout;
        ajout.attrs = {{QStringLiteral("name"), code},
                       {QStringLiteral("password"), code},
                       {QStringLiteral("profile"), QStringLiteral("300F-2h")},
                       {QStringLiteral("comment"),
                        commentaireNeuf(QStringLiteral("Lot A"), aleas, debut.date())}};
        attendre(zone.client.query(QStringLiteral("/ip/hotspot/user/add"), ajout));

        QVERIFY(
            !zone.ros().hotspot().connecter({code, code, mac, QStringLiteral("10.5.50.12")}).refus);
        const Ligne ticket = zone.lire(QStringLiteral("/ip/hotspot/user")).value(0);
        QCOMPARE(expirationDe(ticket.valeur(u"comment")), debut.addSecs(2 * 3600));
        QCOMPARE(ticket.valeur(u"mac-address"), verrou ? mac : QString());
        QList<Vente> ventes;
        for (const Ligne& entree : attendre(RouterOsCommands::salesScripts(&zone.client, {}))) {
            if (const auto vente = Vente::depuisScript(entree))
                ventes.append(*vente);
        }
        QCOMPARE(ventes.size(), 1);
        QCOMPARE(ventes.first().prix, 300);
        QCOMPARE(ventes.first().forfait, QStringLiteral("300F-2h"));

        zone.ros().avancer(2 * 3600 + 180);
        const Resultat apres = zone.lire(QStringLiteral("/ip/hotspot/user"));
        if (mode == ExpMode::avertirEtEnregistrer)
            QCOMPARE(apres.value(0).valeur(u"limit-uptime"), QStringLiteral("1s"));
        else
            QVERIFY(apres.isEmpty());
        QVERIFY(zone.lire(QStringLiteral("/ip/hotspot/active")).isEmpty());
    }

private:
    std::unique_ptr<Store> m_store;
};

QTEST_MAIN(TestForfaits)
#include "tst_forfaits.moc"
