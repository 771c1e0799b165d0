// Les scripts que l'application écrit dans les forfaits, exécutés par le routeur simulé : un client
// se connecte avec un ticket, le script de connexion le date et enregistre la vente, le temps
// passe, la surveillance l'expire. Tout se relit avec les lectures de l'application.
#include "app/attente.h"
#include "commun.h"
#include "hotspot/commentaires.h"
#include "hotspot/formats.h"
#include "hotspot/scripts.h"
#include "hotspot/surveillance.h"
#include "hotspot/vente.h"
#include "routeros/routeros_client.h"
#include "routeros/routeros_commands.h"
#include "sales/totaux.h"
#include "simulation/routeur_simule.h"

#include <QTest>

Q_DECLARE_METATYPE(ExpMode)

namespace {

const QDateTime debut(QDate(2024, 5, 18), QTime(10, 20, 30));
const QString code = QStringLiteral("k7m2pq");
const QString mac = QStringLiteral("AA:BB:CC:DD:EE:01");
const QString adresse = QStringLiteral("10.5.50.12");
constexpr int prix = 500;

OptionsRouteur enVersion(const QString& version)
{
    OptionsRouteur options;
    options.version = version;
    return options;
}

bool enregistre(ExpMode mode)
{
    return mode == ExpMode::supprimerEtEnregistrer || mode == ExpMode::avertirEtEnregistrer;
}

bool avertit(ExpMode mode)
{
    return mode == ExpMode::avertir || mode == ExpMode::avertirEtEnregistrer;
}

// Un routeur simulé à l'heure dite, et l'application qui y est connectée.
struct Zone {
    explicit Zone(const QString& version = QStringLiteral("7.16.2"), const QDateTime& heure = debut)
        : routeur(enVersion(version))
        , client(QStringLiteral("127.0.0.1"), routeur.ecouter(), false)
    {
        ros().horloge().regler(heure);
        attendre(client.connect(QStringLiteral("admin"), QString()));
    }

    RouterOsSimule& ros() { return routeur.routeros(); }

    Resultat lire(const QString& menu, const Attributs& where = {})
    {
        RouterOsClient::Requete requete;
        requete.where = where;
        return attendre(client.query(menu + QStringLiteral("/print"), requete));
    }

    void ecrire(const QString& commande, const Attributs& attributs)
    {
        RouterOsClient::Requete requete;
        requete.attrs = attributs;
        attendre(client.query(commande, requete));
    }

    // Le forfait tel que l'éditeur l'enregistre : le profil avec son script de connexion, puis
    // sa surveillance.
    void enregistrerForfait(ExpMode mode, const QString& nom, const QString& validite, bool verrou,
                            const QString& appareils = QStringLiteral("1"))
    {
        ecrire(QStringLiteral("/ip/hotspot/user/profile/add"),
               {{QStringLiteral("name"), nom},
                {QStringLiteral("shared-users"), appareils},
                {QStringLiteral("on-login"),
                 scriptOnLogin(mode, nom, prix, prix, validite, verrou, QString())}});
        attendre(majSurveillance(&client, mode, nom));
    }

    // Un ticket neuf du lot « Lot A », comme le générateur l'ajoute ; rend son commentaire.
    QString ajouterTicket(const QString& forfait)
    {
        QRandomGenerator aleas(7);
        const QString commentaire =
            commentaireNeuf(QStringLiteral("Lot A"), aleas, ros().horloge().maintenant().date());
        ecrire(QStringLiteral("/ip/hotspot/user/add"), {{QStringLiteral("name"), code},
                                                        {QStringLiteral("password"), code},
                                                        {QStringLiteral("profile"), forfait},
                                                        {QStringLiteral("comment"), commentaire}});
        return commentaire;
    }

    ConnexionHotspot connecter(const QString& appareil = mac)
    {
        return ros().hotspot().connecter({code, code, appareil, adresse});
    }

    Ligne ticket()
    {
        return lire(QStringLiteral("/ip/hotspot/user"), {{QStringLiteral("name"), code}}).value(0);
    }

    Resultat sessions()
    {
        return lire(QStringLiteral("/ip/hotspot/active"), {{QStringLiteral("user"), code}});
    }

    QList<Vente> ventes()
    {
        QList<Vente> liste;
        for (const Ligne& entree : attendre(RouterOsCommands::salesScripts(&client, {}))) {
            if (const auto vente = Vente::depuisScript(entree))
                liste.append(*vente);
        }
        return liste;
    }

    ResultatTotaux totaux()
    {
        EntreeTotaux entree;
        entree.utilisateurs = attendre(RouterOsCommands::hotspotUsers(&client));
        entree.scripts = attendre(RouterOsCommands::salesScripts(&client, {}));
        return calculerTotaux(entree, ros().horloge().maintenant());
    }

    // Les planificateurs temporaires du script de connexion encore sur le routeur.
    int planificateursTemporaires()
    {
        const Resultat planificateurs = lire(QStringLiteral("/system/scheduler"));
        return int(
            std::count_if(planificateurs.cbegin(), planificateurs.cend(),
                          [](const Ligne& p) { return p.valeur(u"name").startsWith(u"xp-"); }));
    }

    void deconnecter()
    {
        ecrire(QStringLiteral("/ip/hotspot/active/remove"),
               {{QStringLiteral(".id"), sessions().value(0).valeur(u".id")}});
    }

    QStringList journal(const QString& sujets)
    {
        QStringList messages;
        for (const Ligne& ligne : lire(QStringLiteral("/log"))) {
            if (ligne.valeur(u"topics") == sujets)
                messages.append(ligne.valeur(u"message"));
        }
        return messages;
    }

    RouteurSimule routeur;
    RouterOsClient client;
};

} // namespace

class TestHotspotRouteur : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerTest(); }

    void cycleDuTicket_data()
    {
        QTest::addColumn<ExpMode>("mode");
        QTest::addColumn<bool>("verrou");
        const std::pair<ExpMode, const char*> modes[] = {
            {ExpMode::aucun, "aucun"},
            {ExpMode::supprimer, "supprimer"},
            {ExpMode::avertir, "avertir"},
            {ExpMode::supprimerEtEnregistrer, "supprimer et enregistrer"},
            {ExpMode::avertirEtEnregistrer, "avertir et enregistrer"},
        };
        for (const auto& [mode, nom] : modes) {
            QTest::addRow("%s", nom) << mode << false;
            QTest::addRow("%s, verrouillé", nom) << mode << true;
        }
    }

    // Sur RouterOS 7.10 et après : date d'expiration, vente, verrou, seconde connexion, expiration.
    void cycleDuTicket()
    {
        QFETCH(ExpMode, mode);
        QFETCH(bool, verrou);
        const QString forfait = QStringLiteral("Forfait 1 jour");
        Zone zone;
        zone.enregistrerForfait(mode, forfait, QStringLiteral("1d"), verrou);
        const QString neuf = zone.ajouterTicket(forfait);

        QVERIFY(!zone.connecter().refus);
        const Ligne ticket = zone.ticket();
        if (mode == ExpMode::aucun) {
            QCOMPARE(ticket.valeur(u"comment"), neuf);
        } else {
            QCOMPARE(ticket.valeur(u"comment"), QStringLiteral("2024-05-19 10:20:30|Lot A"));
            QCOMPARE(expirationDe(ticket.valeur(u"comment")), debut.addDays(1));
        }
        QCOMPARE(ticket.valeur(u"mac-address"), verrou ? mac : QString());

        const QList<Vente> ventes = zone.ventes();
        QCOMPARE(ventes.size(), enregistre(mode) ? 1 : 0);
        if (enregistre(mode)) {
            // L'heure est lue après les quatre secondes d'attente du script.
            const Vente attendue{
                HeureMurale(debut.addSecs(4)), code,    prix, adresse,          mac,
                QStringLiteral("1d"),          forfait, neuf, ventes.first().id};
            QCOMPARE(ventes.first(), attendue);
            const Ligne entree = zone.lire(QStringLiteral("/system/script")).value(0);
            QCOMPARE(entree.valeur(u"owner"), QStringLiteral("052024"));
            QCOMPARE(entree.valeur(u"source"), QStringLiteral("2024-05-18"));
            QCOMPARE(entree.valeur(u"comment"), QStringLiteral("mikhmon"));
            QCOMPARE(entree.valeur(u"name").split(QStringLiteral("-|-")).size(), 9);
            const ResultatTotaux totaux = zone.totaux();
            QCOMPARE(totaux.aujourdhui, prix);
            QCOMPARE(totaux.mois, prix);
        }

        const ConnexionHotspot autre = zone.connecter(QStringLiteral("AA:BB:CC:DD:EE:02"));
        QCOMPARE(autre.refus.value_or(QString()),
                 verrou
                     ? QStringLiteral("user k7m2pq is not allowed to log in from this MAC address")
                     : QStringLiteral("no more sessions are allowed for user k7m2pq"));

        // Le client s'en va, puis revient : sa seconde connexion n'enregistre rien de plus.
        zone.ecrire(QStringLiteral("/ip/hotspot/active/remove"),
                    {{QStringLiteral(".id"), zone.sessions().value(0).valeur(u".id")}});
        QVERIFY(zone.sessions().isEmpty());
        QVERIFY(!zone.connecter().refus);
        QCOMPARE(zone.ventes().size(), enregistre(mode) ? 1 : 0);
        QCOMPARE(zone.ticket().valeur(u"comment"), ticket.valeur(u"comment"));

        // La validité passe, puis la surveillance (toutes les deux minutes et quelques).
        zone.ros().avancer(86400 + 180);
        const Ligne apres = zone.ticket();
        if (mode == ExpMode::aucun) {
            QCOMPARE(apres.valeur(u"name"), code);
            QCOMPARE(zone.sessions().size(), 1);
        } else if (avertit(mode)) {
            QCOMPARE(apres.valeur(u"limit-uptime"), QStringLiteral("1s"));
            QVERIFY(zone.sessions().isEmpty());
            QCOMPARE(zone.connecter().refus.value_or(QString()),
                     QStringLiteral("user k7m2pq has reached uptime limit"));
        } else {
            QVERIFY(apres.estVide());
            QVERIFY(zone.sessions().isEmpty());
        }
        QCOMPARE(zone.journal(QStringLiteral("script,error")), QStringList());
    }

    void venduDateExpire_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("validite");
        QTest::addColumn<QDateTime>("depart");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<ExpMode>("mode");
        const QDateTime nouvelAn(QDate(2024, 12, 30), QTime(10, 20, 30));
        // La fin de validité tombe aujourd'hui, plus tard dans l'année, ou l'année suivante :
        // « next-run » vaut alors l'heure seule, le mois et le jour, ou la date entière.
        const struct {
            const char* version;
            const char* validite;
            QDateTime depart;
            const char* fin;
        } cas[] = {
            {"6.49.10", "1h", debut, "may/18/2024 11:20:30"},
            {"6.49.10", "1d", debut, "may/19/2024 10:20:30"},
            {"6.49.10", "1w", debut, "may/25/2024 10:20:30"},
            {"6.49.10", "1w", nouvelAn, "jan/06/2025 10:20:30"},
            {"7.9", "1d", debut, "may/19/2024 10:20:30"},
            {"7.9", "1w", nouvelAn, "jan/06/2025 10:20:30"},
            {"7.16.2", "1h", debut, "2024-05-18 11:20:30"},
            {"7.16.2", "1d", debut, "2024-05-19 10:20:30"},
            {"7.16.2", "1w", debut, "2024-05-25 10:20:30"},
            {"7.16.2", "1w", nouvelAn, "2025-01-06 10:20:30"},
        };
        const std::pair<ExpMode, const char*> modes[] = {
            {ExpMode::supprimer, "supprimer"},
            {ExpMode::avertir, "avertir"},
            {ExpMode::supprimerEtEnregistrer, "supprimer et enregistrer"},
            {ExpMode::avertirEtEnregistrer, "avertir et enregistrer"},
        };
        for (const auto& c : cas) {
            for (const auto& [mode, nom] : modes) {
                QTest::addRow("%s, %s jusqu'au %s, %s", c.version, c.validite, c.fin, nom)
                    << QString::fromLatin1(c.version) << QString::fromLatin1(c.validite) << c.depart
                    << QString::fromLatin1(c.fin) << mode;
            }
        }
    }

    // Sur chaque version, dans les deux formes de date : le ticket est daté une fois de la fin
    // de sa validité, sa vente enregistrée une fois, et il expire à son heure, pas avant.
    void venduDateExpire()
    {
        QFETCH(QString, version);
        QFETCH(QString, validite);
        QFETCH(QDateTime, depart);
        QFETCH(QString, fin);
        QFETCH(ExpMode, mode);
        const QString forfait = QStringLiteral("Forfait");
        Zone zone(version, depart);
        zone.enregistrerForfait(mode, forfait, validite, false);
        zone.ajouterTicket(forfait);

        QVERIFY(!zone.connecter().refus);
        const QString date = fin + QStringLiteral("|Lot A");
        QCOMPARE(zone.ticket().valeur(u"comment"), date);
        const QDateTime expiration = depart.addSecs(dureeEnSecondes(validite));
        QCOMPARE(expirationDe(date), expiration);
        QCOMPARE(zone.planificateursTemporaires(), 0);
        QCOMPARE(zone.ventes().size(), enregistre(mode) ? 1 : 0);
        QCOMPARE(zone.totaux().aujourdhui, enregistre(mode) ? prix : 0);

        zone.deconnecter();
        QVERIFY(!zone.connecter().refus);
        QCOMPARE(zone.ticket().valeur(u"comment"), date);
        QCOMPARE(zone.ventes().size(), enregistre(mode) ? 1 : 0);

        // Le temps saute jusqu'à peu avant la fin : la surveillance passe et laisse le ticket.
        zone.ros().horloge().regler(expiration.addSecs(-300));
        zone.ros().avancer(240);
        QCOMPARE(zone.ticket().valeur(u"comment"), date);
        QCOMPARE(zone.ticket().valeur(u"limit-uptime"), QString());
        QCOMPARE(zone.sessions().size(), 1);
        // La surveillance passe toutes les deux minutes et quelques.
        zone.ros().avancer(240);
        QVERIFY(zone.sessions().isEmpty());
        if (avertit(mode)) {
            QCOMPARE(dureeEnSecondes(zone.ticket().valeur(u"limit-uptime")), qint64(1));
            QCOMPARE(zone.connecter().refus.value_or(QString()),
                     QStringLiteral("user k7m2pq has reached uptime limit"));
        } else {
            QVERIFY(zone.ticket().estVide());
        }
        QCOMPARE(zone.journal(QStringLiteral("script,error")), QStringList());
    }

    // La vente relue dans l'ancienne forme : la date à la minute, le mois dans « owner ».
    void venteDansLAncienneForme()
    {
        const QString forfait = QStringLiteral("Forfait 1 jour");
        Zone zone(QStringLiteral("6.49.10"));
        zone.enregistrerForfait(ExpMode::supprimerEtEnregistrer, forfait, QStringLiteral("1d"),
                                true);
        zone.ajouterTicket(forfait);
        QVERIFY(!zone.connecter().refus);
        const QList<Vente> ventes = zone.ventes();
        QCOMPARE(ventes.size(), 1);
        QCOMPARE(ventes.first().date, HeureMurale(QDate(2024, 5, 18), QTime(10, 20)));
        const Ligne entree = zone.lire(QStringLiteral("/system/script")).value(0);
        QCOMPARE(entree.valeur(u"owner"), QStringLiteral("052024"));
        QCOMPARE(entree.valeur(u"source"), QStringLiteral("may/18/2024"));
        QCOMPARE(zone.ticket().valeur(u"mac-address"), mac);
    }

    void deuxConnexionsPendantLAttente_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("ecart");
        QTest::newRow("6.49.10, une seconde après") << "6.49.10" << 1;
        QTest::newRow("7.16.2, une seconde après") << "7.16.2" << 1;
        QTest::newRow("7.16.2, trois secondes après") << "7.16.2" << 3;
    }

    // Deux appareils permis, deux connexions du même ticket pendant les quatre secondes
    // d'attente du script : une seule date, une seule vente, aucun planificateur oublié.
    void deuxConnexionsPendantLAttente()
    {
        QFETCH(QString, version);
        QFETCH(int, ecart);
        const QString forfait = QStringLiteral("Famille");
        Zone zone(version);
        zone.enregistrerForfait(ExpMode::supprimerEtEnregistrer, forfait, QStringLiteral("1h"),
                                false, QStringLiteral("2"));
        zone.ajouterTicket(forfait);
        std::optional<ConnexionHotspot> seconde;
        zone.ros().prevoir(ecart,
                           [&] { seconde = zone.connecter(QStringLiteral("AA:BB:CC:DD:EE:02")); });
        QVERIFY(!zone.connecter().refus);
        QVERIFY(seconde && !seconde->refus);
        QCOMPARE(zone.sessions().size(), 2);
        // La date de la seconde connexion, la dernière à avoir posé son planificateur.
        QCOMPARE(expirationDe(zone.ticket().valeur(u"comment")), debut.addSecs(ecart + 3600));
        QCOMPARE(zone.ventes().size(), 1);
        QCOMPARE(zone.planificateursTemporaires(), 0);
        QCOMPARE(zone.journal(QStringLiteral("script,error")), QStringList());
    }

    void horlogeNonReglee_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("fin");
        QTest::newRow("6.49.10") << "6.49.10"
                                 << "may/19/2024 10:20:30|Lot A";
        QTest::newRow("7.16.2") << "7.16.2"
                                << "2024-05-19 10:20:30|Lot A";
    }

    // Un routeur sans pile démarre en 1970 jusqu'à la réponse du NTP : une connexion d'alors
    // n'enregistre rien, et le ticket est daté à sa connexion suivante, l'heure revenue.
    void horlogeNonReglee()
    {
        QFETCH(QString, version);
        QFETCH(QString, fin);
        const QString forfait = QStringLiteral("Forfait 1 jour");
        Zone zone(version, QDateTime(QDate(1970, 1, 2), QTime(0, 3, 12)));
        zone.enregistrerForfait(ExpMode::supprimerEtEnregistrer, forfait, QStringLiteral("1d"),
                                false);
        const QString neuf = zone.ajouterTicket(forfait);
        QVERIFY(!zone.connecter().refus);
        QCOMPARE(zone.ticket().valeur(u"comment"), neuf);
        QVERIFY(zone.ventes().isEmpty());
        QCOMPARE(zone.planificateursTemporaires(), 0);

        zone.deconnecter();
        zone.ros().horloge().regler(debut);
        QVERIFY(!zone.connecter().refus);
        QCOMPARE(zone.ticket().valeur(u"comment"), fin);
        QCOMPARE(zone.ventes().size(), 1);
        QCOMPARE(zone.journal(QStringLiteral("script,error")), QStringList());
    }

    void dateDUnAncienScript_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("date");
        QTest::newRow("6.49.10") << "6.49.10"
                                 << "may/18/2024 10:26:00|Lot A";
        QTest::newRow("7.16.2") << "7.16.2"
                                << "2024-05-18 10:26:00";
    }

    // Les routeurs gardent les tickets datés par le script de connexion d'avant : la
    // surveillance d'un forfait enregistré à nouveau les expire aussi.
    void dateDUnAncienScript()
    {
        QFETCH(QString, version);
        QFETCH(QString, date);
        const QString forfait = QStringLiteral("Forfait");
        Zone zone(version);
        zone.enregistrerForfait(ExpMode::supprimer, forfait, QStringLiteral("1h"), false);
        zone.ajouterTicket(forfait);
        zone.ecrire(QStringLiteral("/ip/hotspot/user/set"),
                    {{QStringLiteral(".id"), zone.ticket().valeur(u".id")},
                     {QStringLiteral("comment"), date}});
        zone.ros().avancer(300);
        QVERIFY(zone.ticket().valeur(u"name") == code);
        zone.ros().avancer(300);
        QVERIFY(zone.ticket().estVide());
        QCOMPARE(zone.journal(QStringLiteral("script,error")), QStringList());
    }

    void nomsDeForfaitEchappes_data()
    {
        QTest::addColumn<QString>("forfait");
        QTest::newRow("guillemets") << QStringLiteral("Forfait \"VIP\"");
        QTest::newRow("dollar et barre oblique") << QStringLiteral("Pass $5 \\ $user");
        QTest::newRow("caractères de commande") << QStringLiteral("Nuit; [x] {y} (z)");
    }

    // Le nom entre dans le script de connexion et dans la surveillance : la vente le garde tel
    // quel, et la surveillance trouve les tickets du forfait.
    void nomsDeForfaitEchappes()
    {
        QFETCH(QString, forfait);
        Zone zone;
        zone.enregistrerForfait(ExpMode::supprimerEtEnregistrer, forfait, QStringLiteral("1h"),
                                false);
        zone.ajouterTicket(forfait);
        QVERIFY(!zone.connecter().refus);
        const QList<Vente> ventes = zone.ventes();
        QCOMPARE(ventes.size(), 1);
        QCOMPARE(ventes.first().forfait, forfait);
        QCOMPARE(ventes.first().commentaire.left(3), QStringLiteral("vc-"));
        zone.ros().avancer(3600 + 180);
        QVERIFY(zone.ticket().estVide());
        QCOMPARE(zone.journal(QStringLiteral("script,error")), QStringList());
    }

    void connexionJusteAvantMinuit_data()
    {
        QTest::addColumn<QString>("validite");
        QTest::addColumn<QString>("fin");
        QTest::newRow("une heure") << "1h"
                                   << "2024-05-19 00:59:58|Lot A";
        QTest::newRow("un jour") << "1d"
                                 << "2024-05-19 23:59:58|Lot A";
    }

    // Une connexion dans les quatre secondes avant minuit, pour une validité d'un jour au plus :
    // la fin de validité et la vente portent la date d'après l'attente du script, pas celle de
    // la veille (la surveillance retirerait sinon un ticket à peine vendu).
    void connexionJusteAvantMinuit()
    {
        QFETCH(QString, validite);
        QFETCH(QString, fin);
        const QString forfait = QStringLiteral("Court");
        Zone zone(QStringLiteral("7.16.2"), QDateTime(QDate(2024, 5, 18), QTime(23, 59, 58)));
        zone.enregistrerForfait(ExpMode::supprimerEtEnregistrer, forfait, validite, false);
        zone.ajouterTicket(forfait);
        QVERIFY(!zone.connecter().refus);
        QCOMPARE(zone.ticket().valeur(u"comment"), fin);
        const QList<Vente> ventes = zone.ventes();
        QCOMPARE(ventes.size(), 1);
        QCOMPARE(ventes[0].date, HeureMurale(QDate(2024, 5, 19), QTime(0, 0, 2)));
    }

    // Les planificateurs passent à leur départ puis à chaque intervalle, à l'heure dite.
    void planificateursAuFilDuTemps()
    {
        Zone zone;
        zone.ecrire(
            QStringLiteral("/system/scheduler/add"),
            {{QStringLiteral("name"), QStringLiteral("tic")},
             {QStringLiteral("start-date"), QStringLiteral("2024-05-18")},
             {QStringLiteral("start-time"), QStringLiteral("11:00:00")},
             {QStringLiteral("interval"), QStringLiteral("1h")},
             {QStringLiteral("on-event"), QStringLiteral(":log info [/system clock get time]")}});
        zone.ros().avancer(3 * 3600);
        QCOMPARE(zone.journal(QStringLiteral("script,info")),
                 (QStringList{QStringLiteral("11:00:00"), QStringLiteral("12:00:00"),
                              QStringLiteral("13:00:00")}));
        const Ligne tic = zone.lire(QStringLiteral("/system/scheduler")).value(0);
        QCOMPARE(tic.valeur(u"run-count"), QStringLiteral("3"));
        QCOMPARE(tic.valeur(u"next-run"), QStringLiteral("14:00:00"));
    }

    // Ce que le portail refuse, avec les mots de RouterOS.
    void refusDuPortail_data()
    {
        QTest::addColumn<QStringList>("ticket");
        QTest::addColumn<bool>("dejaConnecte");
        QTest::addColumn<QString>("refus");
        QTest::newRow("accepté") << QStringList() << false << QString();
        QTest::newRow("ticket inconnu")
            << QStringList{"name=autre"} << false << "invalid username or password";
        QTest::newRow("mauvais mot de passe")
            << QStringList{"password=x"} << false << "invalid username or password";
        QTest::newRow("désactivé")
            << QStringList{"disabled=yes"} << false << "invalid username or password";
        QTest::newRow("autre appareil")
            << QStringList{"mac-address=AA:BB:CC:DD:EE:09"} << false
            << "user k7m2pq is not allowed to log in from this MAC address";
        QTest::newRow("même appareil, en minuscules")
            << QStringList{"mac-address=aa:bb:cc:dd:ee:01"} << false << QString();
        QTest::newRow("temps épuisé") << QStringList{"limit-uptime=1h", "uptime=1h"} << false
                                      << "user k7m2pq has reached uptime limit";
        QTest::newRow("volume épuisé")
            << QStringList{"limit-bytes-total=1000", "bytes-in=600", "bytes-out=400"} << false
            << "user k7m2pq has reached traffic limit";
        QTest::newRow("déjà connecté ailleurs")
            << QStringList() << true << "no more sessions are allowed for user k7m2pq";
    }

    void refusDuPortail()
    {
        QFETCH(QStringList, ticket);
        QFETCH(bool, dejaConnecte);
        QFETCH(QString, refus);
        Zone zone;
        Valeurs valeurs = {{QStringLiteral("name"), code}, {QStringLiteral("password"), code}};
        for (const QString& attribut : ticket)
            valeurs.append({attribut.section(u'=', 0, 0), attribut.section(u'=', 1)});
        zone.ros().ajouter(QStringLiteral("/ip/hotspot/user"), valeurs);
        if (dejaConnecte)
            zone.ros().ajouter(QStringLiteral("/ip/hotspot/active"),
                               {{QStringLiteral("user"), code}});
        const ConnexionHotspot connexion = zone.connecter();
        QCOMPARE(connexion.refus.value_or(QString()), refus);
        QCOMPARE(zone.sessions().size(), refus.isEmpty() || dejaConnecte ? 1 : 0);
    }

    // Le temps use les sessions ; chacune se ferme à l'instant où elle atteint une limite.
    void finDeSession_data()
    {
        QTest::addColumn<QStringList>("ticket");
        QTest::addColumn<QString>("dureeSession");
        QTest::addColumn<qint64>("duree");
        QTest::addColumn<QString>("raison");
        QTest::newRow("temps cumulé") << QStringList{"limit-uptime=1h", "uptime=30m"} << QString()
                                      << qint64(1800) << "uptime limit reached";
        QTest::newRow("durée d'une session")
            << QStringList() << "10m" << qint64(600) << "session timeout";
        // 10 000 octets par seconde, à l'aller et au retour.
        QTest::newRow("volume") << QStringList{"limit-bytes-total=1000000"} << QString()
                                << qint64(100) << "traffic limit reached";
    }

    void finDeSession()
    {
        QFETCH(QStringList, ticket);
        QFETCH(QString, dureeSession);
        QFETCH(qint64, duree);
        QFETCH(QString, raison);
        Zone zone;
        zone.ros().ajouter(QStringLiteral("/ip/hotspot/user/profile"),
                           {{QStringLiteral("name"), QStringLiteral("court")},
                            {QStringLiteral("session-timeout"), dureeSession}});
        Valeurs valeurs = {{QStringLiteral("name"), code},
                           {QStringLiteral("password"), code},
                           {QStringLiteral("profile"), QStringLiteral("court")}};
        for (const QString& attribut : ticket)
            valeurs.append({attribut.section(u'=', 0, 0), attribut.section(u'=', 1)});
        zone.ros().ajouter(QStringLiteral("/ip/hotspot/user"), valeurs);
        QVERIFY(!zone.ros().hotspot().connecter({code, code, mac, adresse, 1000, 9000}).refus);

        zone.ros().avancer(duree - 1);
        QCOMPARE(zone.sessions().value(0).valeur(u"uptime"), dureeRouterOs(duree - 1));
        zone.ros().avancer(3600);
        QVERIFY(zone.sessions().isEmpty());
        QCOMPARE(zone.journal(QStringLiteral("hotspot,info")).last(),
                 QStringLiteral("k7m2pq (10.5.50.12): logged out: ") + raison);
        const Ligne apres = zone.ticket();
        QCOMPARE(apres.valeur(u"bytes-in").toLongLong() + apres.valeur(u"bytes-out").toLongLong(),
                 duree * 10000);
    }
};

QTEST_MAIN(TestHotspotRouteur)
#include "tst_hotspot_routeur.moc"
