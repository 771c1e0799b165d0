// Les clients connectés et l'écran d'un client contre le routeur simulé : la recherche, puis ce
// que chaque action fait au ticket et aux sessions, ce qu'elle refuse avant tout envoi, et ce que
// le hotspot en fait ensuite.
#include "app/attente.h"
#include "app/store.h"
#include "commun.h"
#include "hotspot/scripts.h"
#include "operations/actifs_controleur.h"
#include "operations/session_controleur.h"
#include "routeros/routeros_client.h"
#include "simulation/routeur_simule.h"
#include "sites/donnees.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <tuple>

namespace {

const QDateTime debut(QDate(2024, 5, 18), QTime(10, 20, 30));
const QString menuUtilisateurs = QStringLiteral("/ip/hotspot/user");
const QString menuActifs = QStringLiteral("/ip/hotspot/active");

// Un routeur simulé à l'heure dite, l'application qui y est connectée et les données de la zone.
struct Zone {
    explicit Zone(Store* store)
        : client(QStringLiteral("127.0.0.1"), routeur.ecouter(), false)
    {
        ros().horloge().regler(debut);
        attendre(client.connect(QStringLiteral("admin"), QString()));
        Routeur zone;
        zone.id = QStringLiteral("1");
        donnees = std::make_unique<Donnees>(&client, zone, store);
    }

    RouterOsSimule& ros() { return routeur.routeros(); }

    // Un ticket dont le mot de passe est le code, avec ses autres attributs.
    void ajouterTicket(const QString& code, const Valeurs& autres = {})
    {
        Valeurs valeurs{{QStringLiteral("name"), code}, {QStringLiteral("password"), code}};
        valeurs.append(autres);
        ros().ajouter(menuUtilisateurs, valeurs);
    }

    std::optional<QString> connecter(const QString& code, const QString& mac,
                                     const QString& adresse)
    {
        return ros().hotspot().connecter({code, code, mac, adresse}).refus;
    }

    void lireZone()
    {
        attendre(donnees->rafraichirTout());
        QVERIFY2(!donnees->erreur(), qPrintable(donnees->erreur().value_or(QString())));
    }

    Resultat lire(const QString& menu)
    {
        return attendre(client.query(menu + QStringLiteral("/print"), {}));
    }

    std::optional<Ligne> ticket(const QString& code)
    {
        for (const Ligne& u : lire(menuUtilisateurs))
            if (u.valeur(u"name") == code)
                return u;
        return std::nullopt;
    }

    QStringList codesConnectes()
    {
        QStringList codes;
        for (const Ligne& s : lire(menuActifs))
            codes.append(s.valeur(u"user"));
        return codes;
    }

    // L'écran d'un client comme le QML le crée : la session prise dans la liste des données,
    // puis componentComplete.
    std::unique_ptr<SessionControleur> ouvrir(const QString& code)
    {
        auto ecran = std::make_unique<SessionControleur>();
        ecran->setDonnees(donnees.get());
        for (const Ligne& s : donnees->actifs())
            if (s.valeur(u"user") == code)
                ecran->setSession(ActifsControleur::versCarte(s));
        ecran->componentComplete();
        return ecran;
    }

    // Les phrases reçues dont le premier mot est cette commande.
    int recues(const QString& commande) const
    {
        int n = 0;
        for (const PhraseRecue& p : routeur.phrasesRecues())
            n += p.mots.value(0) == commande ? 1 : 0;
        return n;
    }

    RouteurSimule routeur;
    RouterOsClient client;
    std::unique_ptr<Donnees> donnees;
};

QString valeur(const SessionControleur& ecran, const QString& libelle)
{
    for (const QVariant& ligne : ecran.infos()) {
        const QVariantMap info = ligne.toMap();
        if (info.value(QStringLiteral("libelle")) == libelle)
            return info.value(QStringLiteral("valeur")).toString();
    }
    return QStringLiteral("(absente)");
}

QStringList utilisateursVisibles(ActifsControleur& onglet)
{
    QStringList codes;
    const QAbstractItemModel* modele = onglet.visibles();
    const int role = modele->roleNames().key("utilisateur");
    for (int i = 0; i < modele->rowCount(); ++i)
        codes.append(modele->index(i, 0).data(role).toString());
    return codes;
}

} // namespace

class TestSessions : public QObject {
    Q_OBJECT

    std::unique_ptr<Store> m_store;

    // Trois clients : deux tickets, dont un sur deux appareils, et une session sans code.
    std::unique_ptr<Zone> zoneAvecClients()
    {
        auto zone = std::make_unique<Zone>(m_store.get());
        zone->ros().ajouter(QStringLiteral("/ip/hotspot/user/profile"),
                            {{QStringLiteral("name"), QStringLiteral("Jour")},
                             {QStringLiteral("shared-users"), QStringLiteral("2")}});
        zone->ajouterTicket(QStringLiteral("K7M2PQ"), {{QStringLiteral("profile"), "Jour"}});
        zone->ajouterTicket(QStringLiteral("ab12"));
        if (zone->connecter(QStringLiteral("K7M2PQ"), QStringLiteral("AA:BB:CC:DD:EE:01"),
                            QStringLiteral("10.5.50.12")) ||
            zone->connecter(QStringLiteral("ab12"), QStringLiteral("AA:BB:CC:00:11:22"),
                            QStringLiteral("10.5.50.30")) ||
            zone->connecter(QStringLiteral("K7M2PQ"), QStringLiteral("DE:AD:BE:EF:00:07"),
                            QStringLiteral("10.5.50.44")))
            return nullptr;
        zone->ros().avancer(125);
        return zone;
    }

private slots:
    void initTestCase()
    {
        preparerTest();
        m_store = std::make_unique<Store>();
        Store::definirInstance(m_store.get());
    }

    void recherche_data()
    {
        QTest::addColumn<QString>("recherche");
        QTest::addColumn<QStringList>("attendus");
        // Après le départ du premier client (K7M2PQ, 10.5.50.12, AA:BB:CC:DD:EE:01).
        QTest::addColumn<QStringList>("apresDepart");
        const QString k = QStringLiteral("K7M2PQ");
        const QString a = QStringLiteral("ab12");
        QTest::addRow("vide") << "" << QStringList{k, a, k} << QStringList{a, k};
        QTest::addRow("blancs") << "   " << QStringList{k, a, k} << QStringList{a, k};
        QTest::addRow("code en minuscules") << "k7m" << QStringList{k, k} << QStringList{k};
        QTest::addRow("code en majuscules") << "AB1" << QStringList{a} << QStringList{a};
        QTest::addRow("adresse IP") << " 10.5.50.3 " << QStringList{a} << QStringList{a};
        QTest::addRow("morceau de MAC, autre casse") << "be:ef" << QStringList{k} << QStringList{k};
        QTest::addRow("morceau de MAC") << "AA:BB:CC" << QStringList{k, a} << QStringList{a};
        QTest::addRow("rien") << "zz" << QStringList{} << QStringList{};
    }

    // Code, adresse IP et adresse de l'appareil, sans égard à la casse, dans l'ordre du routeur ;
    // le modèle suit chaque recherche et chaque relecture sans faute de signal.
    void recherche()
    {
        QFETCH(QString, recherche);
        QFETCH(QStringList, attendus);
        QFETCH(QStringList, apresDepart);
        auto zone = zoneAvecClients();
        QVERIFY(zone);
        ActifsControleur onglet;
        QAbstractItemModelTester testeur(onglet.visibles(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
        onglet.setDonnees(zone->donnees.get());
        zone->lireZone();
        QCOMPARE(onglet.total(), 3);
        onglet.setRecherche(recherche);
        QCOMPARE(utilisateursVisibles(onglet), attendus);
        QCOMPARE(onglet.nombreVisibles(), attendus.size());
        QCOMPARE(onglet.total(), 3);
        if (attendus.isEmpty())
            QCOMPARE(onglet.messageVide(), QStringLiteral("Aucun résultat pour \"zz\""));

        // Un client part : la relecture légère le retire de la liste filtrée.
        zone->ros().hotspot().deconnecter(zone->ros().elements(menuActifs).first().id);
        attendre(onglet.rafraichirLeger());
        QCOMPARE(onglet.total(), 2);
        QCOMPARE(utilisateursVisibles(onglet), apresDepart);
    }

    // Les colonnes du tableau et la session remise à l'écran du client : les trous remplacés.
    void rangees()
    {
        Zone zone(m_store.get());
        zone.ros().ajouter(menuActifs, {{QStringLiteral("address"), QStringLiteral("10.5.50.9")}});
        zone.ajouterTicket(QStringLiteral("k7"));
        QVERIFY(!zone.connecter(QStringLiteral("k7"), QStringLiteral("AA:BB:CC:DD:EE:01"),
                                QStringLiteral("10.5.50.12")));
        ActifsControleur onglet;
        QCOMPARE(onglet.messageVide(), QStringLiteral("Personne connecté pour le moment"));
        onglet.setDonnees(zone.donnees.get());
        zone.lireZone();
        const QAbstractItemModel* modele = onglet.visibles();
        const int cellules = modele->roleNames().key("cellules");
        QCOMPARE(modele->index(0, 0).data(cellules).toStringList(),
                 (QStringList{"?", "10.5.50.9", "-", "0s"}));
        QCOMPARE(modele->index(1, 0).data(cellules).toStringList(),
                 (QStringList{"k7", "10.5.50.12", "AA:BB:CC:DD:EE:01", "0s"}));
        QCOMPARE(onglet.session(1).value(QStringLiteral("user")), QStringLiteral("k7"));
        QVERIFY(onglet.session(2).isEmpty());
    }

    // La fiche d'un ticket daté par le script de connexion.
    void fiche()
    {
        Zone zone(m_store.get());
        zone.ajouterTicket(
            QStringLiteral("k7"),
            {{QStringLiteral("limit-uptime"), QStringLiteral("1d")},
             {QStringLiteral("uptime"), QStringLiteral("1h30m")},
             {QStringLiteral("comment"), QStringLiteral("2024-03-05 09:07:00 Lot A")}});
        QVERIFY(!zone.connecter(QStringLiteral("k7"), QStringLiteral("AA:BB:CC:DD:EE:01"),
                                QStringLiteral("10.5.50.12")));
        zone.lireZone();
        const auto ecran = zone.ouvrir(QStringLiteral("k7"));
        QVERIFY(ecran->aTicket());
        QCOMPARE(ecran->nom(), QStringLiteral("k7"));
        QCOMPARE(ecran->enLigneDepuis(), QStringLiteral("0s"));
        QCOMPARE(valeur(*ecran, QStringLiteral("Adresse IP")), QStringLiteral("10.5.50.12"));
        QCOMPARE(valeur(*ecran, QStringLiteral("Appareil (MAC)")),
                 QStringLiteral("AA:BB:CC:DD:EE:01"));
        QCOMPARE(valeur(*ecran, QStringLiteral("Forfait")), QStringLiteral("default"));
        QCOMPARE(valeur(*ecran, QStringLiteral("Temps autorise")), QStringLiteral("1 jour"));
        QCOMPARE(valeur(*ecran, QStringLiteral("Temps consommé")), QStringLiteral("1 h 30"));
        QCOMPARE(valeur(*ecran, QStringLiteral("Expiré le")), QStringLiteral("5/3/2024 a 9h07"));
    }

    // Une session dont le code n'a pas de ticket : rien d'autre que la déconnexion ne part.
    void sansTicket()
    {
        Zone zone(m_store.get());
        zone.ajouterTicket(QStringLiteral("k7"));
        QVERIFY(!zone.connecter(QStringLiteral("k7"), QStringLiteral("AA:BB:CC:DD:EE:01"),
                                QStringLiteral("10.5.50.12")));
        zone.lireZone();
        zone.ros().retirer(menuUtilisateurs, zone.ros().elements(menuUtilisateurs).first().id);
        attendre(zone.donnees->rafraichirTout());
        const auto ecran = zone.ouvrir(QStringLiteral("k7"));
        QVERIFY(!ecran->aTicket());
        QCOMPARE(valeur(*ecran, QStringLiteral("Forfait")), QStringLiteral("-"));
        QCOMPARE(valeur(*ecran, QStringLiteral("Temps autorise")), QStringLiteral("illimite"));
        QCOMPARE(valeur(*ecran, QStringLiteral("Temps consommé")), QStringLiteral("-"));
        QCOMPARE(valeur(*ecran, QStringLiteral("Expiré le")), QStringLiteral("(absente)"));

        attendre(ecran->ajouterTemps(3600));
        attendre(ecran->epuiser());
        attendre(ecran->renommer(QStringLiteral("neuf")));
        attendre(ecran->supprimer());
        QCOMPARE(zone.recues(QStringLiteral("/ip/hotspot/user/set")), 0);
        QCOMPARE(zone.recues(QStringLiteral("/ip/hotspot/user/remove")), 0);
        QVERIFY(!ecran->occupe());

        attendre(ecran->deconnecterEtRafraichir());
        QCOMPARE(ecran->succes(), QStringLiteral("Client déconnecté"));
        QVERIFY(zone.codesConnectes().isEmpty());
        QCOMPARE(zone.donnees->nbActifs(), 0);
    }

    void prolonger_data()
    {
        QTest::addColumn<QString>("limite");
        QTest::addColumn<QString>("consomme");
        QTest::addColumn<int>("secondes");
        QTest::addColumn<QString>("attendue");
        QTest::addRow("1h + 30 min") << "1h"
                                     << "20m" << 1800 << "1h30m";
        QTest::addRow("sans limite, 2h10m passées + 1 h") << ""
                                                          << "2h10m" << 3600 << "3h10m";
        QTest::addRow("1d + 1 jour") << "1d"
                                     << "5h" << 86400 << "2d";
        QTest::addRow("limite illisible : le temps passé") << "bientot"
                                                           << "45m" << 10800 << "3h45m";
    }

    // La nouvelle limite part de l'ancienne, ou du temps déjà passé quand il n'y en a pas ;
    // le client est déconnecté et la fiche relue.
    void prolonger()
    {
        QFETCH(QString, limite);
        QFETCH(QString, consomme);
        QFETCH(int, secondes);
        QFETCH(QString, attendue);
        Zone zone(m_store.get());
        zone.ajouterTicket(QStringLiteral("k7"), {{QStringLiteral("limit-uptime"), limite},
                                                  {QStringLiteral("uptime"), consomme}});
        QVERIFY(!zone.connecter(QStringLiteral("k7"), QStringLiteral("AA:BB:CC:DD:EE:01"),
                                QStringLiteral("10.5.50.12")));
        zone.lireZone();
        const auto ecran = zone.ouvrir(QStringLiteral("k7"));
        attendre(ecran->ajouterTemps(secondes));
        QCOMPARE(ecran->erreur(), QString());
        QCOMPARE(ecran->succes(), QStringLiteral("Temps prolongé — client déconnecté"));
        QCOMPARE(zone.ticket(QStringLiteral("k7"))->valeur(u"limit-uptime"), attendue);
        QCOMPARE(ecran->utilisateur()->valeur(u"limit-uptime"), attendue);
        QVERIFY(zone.codesConnectes().isEmpty());
        QVERIFY(!ecran->occupe());
    }

    void renommerSansEnvoi_data()
    {
        QTest::addColumn<QString>("nouveau");
        QTest::addColumn<QString>("erreur");
        QTest::addRow("le code actuel") << " k7 "
                                        << "";
        QTest::addRow("vide") << ""
                              << "";
        QTest::addRow("blancs") << "   "
                                << "";
        QTest::addRow("code d'un autre ticket") << "ab12"
                                                << "Ce code existe déjà.";
    }

    void renommerSansEnvoi()
    {
        QFETCH(QString, nouveau);
        QFETCH(QString, erreur);
        Zone zone(m_store.get());
        zone.ajouterTicket(QStringLiteral("k7"));
        zone.ajouterTicket(QStringLiteral("ab12"));
        QVERIFY(!zone.connecter(QStringLiteral("k7"), QStringLiteral("AA:BB:CC:DD:EE:01"),
                                QStringLiteral("10.5.50.12")));
        zone.lireZone();
        const auto ecran = zone.ouvrir(QStringLiteral("k7"));
        zone.routeur.oublierPhrases();
        attendre(ecran->renommer(nouveau));
        QVERIFY(zone.routeur.phrasesRecues().isEmpty());
        QCOMPARE(ecran->erreur(), erreur);
        QVERIFY(!ecran->occupe());
        QCOMPARE(zone.codesConnectes(), QStringList{QStringLiteral("k7")});
    }

    // Le nouveau code est aussi le mot de passe : le client se reconnecte avec lui, l'écran
    // montre le ticket sous son nouveau nom.
    void renommer()
    {
        Zone zone(m_store.get());
        zone.ajouterTicket(QStringLiteral("k7"));
        QVERIFY(!zone.connecter(QStringLiteral("k7"), QStringLiteral("AA:BB:CC:DD:EE:01"),
                                QStringLiteral("10.5.50.12")));
        zone.lireZone();
        const auto ecran = zone.ouvrir(QStringLiteral("k7"));
        attendre(ecran->renommer(QStringLiteral(" neuf42 ")));
        QCOMPARE(ecran->succes(), QStringLiteral("Code changé — client déconnecté"));
        QCOMPARE(ecran->code(), QStringLiteral("neuf42"));
        QCOMPARE(ecran->nom(), QStringLiteral("k7"));
        QVERIFY(ecran->aTicket());
        QVERIFY(!zone.ticket(QStringLiteral("k7")));
        QVERIFY(zone.codesConnectes().isEmpty());
        QCOMPARE(zone.connecter(QStringLiteral("k7"), QStringLiteral("AA:BB:CC:DD:EE:01"),
                                QStringLiteral("10.5.50.12")),
                 QStringLiteral("invalid username or password"));
        QVERIFY(!zone.connecter(QStringLiteral("neuf42"), QStringLiteral("AA:BB:CC:DD:EE:01"),
                                QStringLiteral("10.5.50.12")));
    }

    // Les forfaits de la feuille dans l'ordre du routeur, sans « default » ; le choix change
    // le profil du ticket.
    void changerForfait()
    {
        Zone zone(m_store.get());
        for (const auto& [nom, prix, validite] :
             {std::tuple{QStringLiteral("Soir"), 300, QStringLiteral("6h")},
              std::tuple{QStringLiteral("Semaine"), 2500, QStringLiteral("1w")}})
            zone.ros().ajouter(
                QStringLiteral("/ip/hotspot/user/profile"),
                {{QStringLiteral("name"), nom},
                 {QStringLiteral("on-login"),
                  scriptOnLogin(ExpMode::supprimer, nom, prix, prix, validite, false, {})}});
        zone.ajouterTicket(QStringLiteral("k7"));
        QVERIFY(!zone.connecter(QStringLiteral("k7"), QStringLiteral("AA:BB:CC:DD:EE:01"),
                                QStringLiteral("10.5.50.12")));
        zone.lireZone();
        const auto ecran = zone.ouvrir(QStringLiteral("k7"));
        const QVariantList forfaits = ecran->forfaits();
        QCOMPARE(forfaits.size(), 2);
        QCOMPARE(forfaits.value(0).toMap().value(QStringLiteral("nom")), QStringLiteral("Soir"));
        QCOMPARE(forfaits.value(1).toMap(),
                 (QVariantMap{{QStringLiteral("nom"), QStringLiteral("Semaine")},
                              {QStringLiteral("validite"), QStringLiteral("1 semaine")},
                              {QStringLiteral("prix"), QStringLiteral("2 500 F")}}));
        attendre(ecran->changerForfait(QStringLiteral("Semaine")));
        QCOMPARE(ecran->succes(), QStringLiteral("Forfait change — client déconnecté"));
        QCOMPARE(zone.ticket(QStringLiteral("k7"))->valeur(u"profile"), QStringLiteral("Semaine"));
        QCOMPARE(valeur(*ecran, QStringLiteral("Forfait")), QStringLiteral("Semaine"));
        QVERIFY(zone.codesConnectes().isEmpty());
    }

    // Un code entré depuis deux appareils : le bouton les déconnecte tous deux, et les autres
    // clients restent.
    void deconnecterDeuxAppareils()
    {
        auto zone = zoneAvecClients();
        QVERIFY(zone);
        zone->lireZone();
        const auto ecran = zone->ouvrir(QStringLiteral("K7M2PQ"));
        attendre(ecran->deconnecterEtRafraichir());
        QCOMPARE(ecran->erreur(), QString());
        QCOMPARE(ecran->succes(), QStringLiteral("Client déconnecté"));
        QCOMPARE(zone->codesConnectes(), QStringList{QStringLiteral("ab12")});
        QCOMPARE(zone->recues(QStringLiteral("/ip/hotspot/active/remove")), 2);
        QCOMPARE(zone->donnees->nbActifs(), 1);
        QVERIFY(!ecran->occupe());
    }

    // Terminer un ticket : une seconde de limite, le client déconnecté, et le hotspot le refuse
    // ensuite.
    void epuiser()
    {
        Zone zone(m_store.get());
        zone.ajouterTicket(QStringLiteral("k7"));
        QVERIFY(!zone.connecter(QStringLiteral("k7"), QStringLiteral("AA:BB:CC:DD:EE:01"),
                                QStringLiteral("10.5.50.12")));
        zone.ros().avancer(60);
        zone.lireZone();
        const auto ecran = zone.ouvrir(QStringLiteral("k7"));
        attendre(ecran->epuiser());
        QCOMPARE(ecran->succes(), QStringLiteral("Ticket terminé — client déconnecté"));
        QCOMPARE(zone.ticket(QStringLiteral("k7"))->valeur(u"limit-uptime"), QStringLiteral("1s"));
        QVERIFY(zone.codesConnectes().isEmpty());
        QCOMPARE(zone.connecter(QStringLiteral("k7"), QStringLiteral("AA:BB:CC:DD:EE:01"),
                                QStringLiteral("10.5.50.12")),
                 QStringLiteral("user k7 has reached uptime limit"));
    }

    // Supprimer : le client déconnecté, le ticket effacé, l'écran fermé ; la liste relue ne le
    // montre plus.
    void supprimer()
    {
        auto zone = zoneAvecClients();
        QVERIFY(zone);
        ActifsControleur onglet;
        onglet.setDonnees(zone->donnees.get());
        zone->lireZone();
        const auto ecran = zone->ouvrir(QStringLiteral("ab12"));
        QSignalSpy ferme(ecran.get(), &SessionControleur::ferme);
        attendre(ecran->supprimer());
        QCOMPARE(ferme.size(), 1);
        QVERIFY(!zone->ticket(QStringLiteral("ab12")));
        attendre(onglet.rafraichirLeger());
        QCOMPARE(utilisateursVisibles(onglet), (QStringList{"K7M2PQ", "K7M2PQ"}));
    }

    void refus_data()
    {
        QTest::addColumn<QString>("commande");
        QTest::addColumn<int>("action");
        QTest::addRow("changement refusé") << "/ip/hotspot/user/set" << 0;
        QTest::addRow("déconnexion refusée pendant un changement")
            << "/ip/hotspot/active/remove" << 0;
        QTest::addRow("déconnexion du bouton refusée") << "/ip/hotspot/active/remove" << 1;
        QTest::addRow("lecture des sessions refusée") << "/ip/hotspot/active/print" << 1;
        QTest::addRow("suppression refusée") << "/ip/hotspot/user/remove" << 2;
    }

    // Un refus du routeur finit dans le texte d'erreur, l'écran de nouveau libre et ouvert.
    void refus()
    {
        QFETCH(QString, commande);
        QFETCH(int, action);
        Zone zone(m_store.get());
        zone.ajouterTicket(QStringLiteral("k7"));
        QVERIFY(!zone.connecter(QStringLiteral("k7"), QStringLiteral("AA:BB:CC:DD:EE:01"),
                                QStringLiteral("10.5.50.12")));
        zone.lireZone();
        const auto ecran = zone.ouvrir(QStringLiteral("k7"));
        QSignalSpy ferme(ecran.get(), &SessionControleur::ferme);
        zone.routeur.refuserCommande(commande, QStringLiteral("not enough permissions (9)"));
        switch (action) {
        case 0:
            attendre(ecran->epuiser());
            break;
        case 1:
            attendre(ecran->deconnecterEtRafraichir());
            break;
        default:
            attendre(ecran->supprimer());
        }
        QVERIFY2(ecran->erreur().contains(QStringLiteral("not enough permissions")),
                 qPrintable(ecran->erreur()));
        QCOMPARE(ecran->succes(), QString());
        QVERIFY(!ecran->occupe());
        QCOMPARE(ferme.size(), 0);
        QVERIFY(ecran->aTicket());
    }

    // L'écran fermé pendant un changement : le routeur le reçoit jusqu'au bout, sans que rien ne
    // touche l'écran parti.
    void ecranFermeEnRoute()
    {
        Zone zone(m_store.get());
        zone.ajouterTicket(QStringLiteral("k7"));
        QVERIFY(!zone.connecter(QStringLiteral("k7"), QStringLiteral("AA:BB:CC:DD:EE:01"),
                                QStringLiteral("10.5.50.12")));
        zone.lireZone();
        auto ecran = zone.ouvrir(QStringLiteral("k7"));
        QCoro::Task<> tache = ecran->epuiser();
        QVERIFY(ecran->occupe());
        ecran.reset();
        attendre(std::move(tache));
        QCOMPARE(zone.ticket(QStringLiteral("k7"))->valeur(u"limit-uptime"), QStringLiteral("1s"));
        QVERIFY(zone.codesConnectes().isEmpty());
        QCOMPARE(zone.donnees->nbActifs(), 0);
    }
};

QTEST_MAIN(TestSessions)
#include "tst_sessions.moc"
