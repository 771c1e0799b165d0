#include "commun.h"
#include "scripts_gestionnaires.h"
#include "simulation/routeros_simule.h"

#include <QTest>

namespace {

OptionsRouteur enVersion(const QString& version)
{
    OptionsRouteur options;
    options.version = version;
    return options;
}

// Un routeur à l'heure fixe, avec deux tickets (le second déjà servi), et les variables que le
// hotspot donne au script de connexion.
struct Banc {
    explicit Banc(const QString& version = QStringLiteral("7.16.2"))
        : ros(enVersion(version))
    {
        ros.horloge().regler(QDateTime(QDate(2024, 5, 18), QTime(10, 20, 30)));
        ros.ajouter(QStringLiteral("/ip/hotspot/user"),
                    {{QStringLiteral("name"), QStringLiteral("a1")},
                     {QStringLiteral("comment"), QStringLiteral("vc-123-05.17.24-Lot A")}});
        ros.ajouter(QStringLiteral("/ip/hotspot/user"),
                    {{QStringLiteral("name"), QStringLiteral("b2")},
                     {QStringLiteral("uptime"), QStringLiteral("2h")},
                     {QStringLiteral("bytes-in"), QStringLiteral("100")},
                     {QStringLiteral("bytes-out"), QStringLiteral("900")},
                     {QStringLiteral("packets-in"), QStringLiteral("3")},
                     {QStringLiteral("packets-out"), QStringLiteral("4")}});
    }

    ResultatScript executer(const QString& script)
    {
        const VariablesScript variables = {
            {QStringLiteral("user"), ValeurScript::texte(QStringLiteral("a1"))},
            {QStringLiteral("mac-address"),
             ValeurScript::texte(QStringLiteral("AA:BB:CC:DD:EE:FF"))},
        };
        return ros.executerScript(script, variables);
    }

    QStringList noms() const
    {
        QStringList liste;
        for (const Element& e : ros.elements(QStringLiteral("/ip/hotspot/user")))
            liste.append(e.valeur(u"name"));
        return liste;
    }

    QStringList journal(const QString& sujets) const
    {
        QStringList messages;
        for (const Element& ligne : ros.elements(QStringLiteral("/log"))) {
            if (ligne.valeur(u"topics") == sujets)
                messages.append(ligne.valeur(u"message"));
        }
        return messages;
    }

    RouterOsSimule ros;
};

} // namespace

class TestInterpreteur : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerTest(); }

    // Chaque script, ce qu'il écrit par « :put » (lignes séparées par « | ») et sa faute.
    void scripts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("sorties");
        QTest::addColumn<QString>("erreur");

        // Littéraux, échappements, substitutions dans les chaînes.
        // (Pas de chaîne brute à nombre impair de guillemets : moc ne les lit pas.)
        QTest::newRow("échappements") << ":put \"a\\\"b\\\\c\\$d\\_e\\41\""
                                      << "a\"b\\c$d eA"
                                      << "";
        QTest::newRow("variables dans une chaîne")
            << R"x(:local n 5; :put "n=$n;$"mac-address"/$user/$(2*3)")x"
            << "n=5;AA:BB:CC:DD:EE:FF/a1/6"
            << "";
        QTest::newRow("échappement inconnu") << R"(:put "a\qb")"
                                             << ""
                                             << "syntax error (line 1 column 9)";
        QTest::newRow("chaîne ouverte") << ":put \"abc"
                                        << ""
                                        << "syntax error (line 1 column 10)";
        QTest::newRow("dollar seul") << R"(:put "5$ ")"
                                     << ""
                                     << "syntax error (line 1 column 9)";
        QTest::newRow("commentaires et lignes prolongées")
            << ":put 1 ;# fin\n# ligne entière\n:put \\\n  2"
            << "1|2"
            << "";

        // Opérateurs : priorités, types, fautes.
        QTest::newRow("priorités (manuel RouterOS)")
            << ":put (10+1-6*2=11-12=2+(-3)=-1); :put (10+1-6*2=11-12=(2+(-3)=-1))"
            << "false|true"
            << "";
        QTest::newRow("arithmétique") << ":put (5 / 2); :put (-5 * -2); :put (7 % 3)"
                                      << "2|10|1"
                                      << "";
        QTest::newRow("durées") << ":put (15h - 2s); :put (12s * 4); :put (1d + 4s)"
                                << "14:59:58|00:00:48|1d00:00:04"
                                << "";
        QTest::newRow("concaténation") << R"(:put ("a" . 1 . "b" . [:pick "xyz" 1]))"
                                       << "a1by"
                                       << "";
        QTest::newRow("logique")
            << ":put (!true); :put ((yes && yes) || (yes and no)); :put (!(2>3))"
            << "false|true|true"
            << "";
        QTest::newRow("comparaisons") << R"(:put ("abc" < "abd"); :put (3 >= 3); :put ("5" = 5))"
                                      << "true|true|true"
                                      << "";
        QTest::newRow("rien ne se compare pas") << R"(:put ([:find "abc" "z"] > 0))"
                                                << "false"
                                                << "";
        QTest::newRow("expression régulière") << R"(:put ("vc-123" ~ "^vc-[0-9]+"))"
                                              << "true"
                                              << "";
        QTest::newRow("et sur un nombre") << ":put (1 and true)"
                                          << ""
                                          << "conditional not boolean (line 1 column 9)";
        QTest::newRow("division par zéro") << ":put 1\n:put (1 / 0)\n:put 2"
                                           << "1"
                                           << "division by zero (line 2 column 9)";
        QTest::newRow("débordement") << ":put (9223372036854775807 + 1)"
                                     << ""
                                     << "value out of range (line 1 column 27)";
        QTest::newRow("parenthèse en trop") << ":put 1 )"
                                            << ""
                                            << "expected end of command (line 1 column 8)";
        QTest::newRow("opérande manquante") << ":put (1 + )"
                                            << ""
                                            << "syntax error (line 1 column 11)";

        // Les commandes de texte.
        QTest::newRow(":pick")
            << R"(:put [:pick "abcdef" 1 3]; :put [:pic "abcdef" 4]; :put [:pick "abc" 2 10]; :put [:pick "abc" 5 7])"
            << "bc|e|c|"
            << "";
        QTest::newRow(":find après la position donnée")
            << R"(:put [:find "vc-123-05" "-" 0]; :put [:find "vc-123-05" "-" 2]; :put [:find "abc" "a"]; :put [:typeof [:find "abc" "a" 0]])"
            << "2|6|0|nil"
            << "";
        QTest::newRow(":len")
            << R"(:put [:len "héllo"]; :put [:len $inconnue]; :put [:len [/ip hotspot user find]])"
            << "5|0|2"
            << "";
        QTest::newRow(":tonum") << R"(:put [:tonum "20240518102030"]; :put [:typeof [:tonum "x"]])"
                                << "20240518102030|nil"
                                << "";
        QTest::newRow(":typeof")
            << R"(:put [:typeof 4s]; :put [:typeof "a"]; :put [:typeof true]; :put [:typeof 12]; :put [:typeof [/ip hotspot user find]])"
            << "time|str|bool|num|array"
            << "";
        QTest::newRow(":tostr") << ":put [:tostr 8d]; :put [:tostr 90m]"
                                << "1w1d00:00:00|01:30:00"
                                << "";
        QTest::newRow("commandes globales sans deux-points")
            << R"(:local s "abcdef"; :put [len $s]; :put [pick $s 0 3]; :put [find $s "c"]; :put [typeof [tostr 5]]; put [:len $s])"
            << "6|abc|2|str|6"
            << "";
        QTest::newRow("le menu courant passe avant les commandes globales")
            << "/ip hotspot user\n:put [:len [find]]"
            << "2"
            << "";
        QTest::newRow("abréviation ambiguë") << ":pi 1"
                                             << ""
                                             << "bad command name pi (line 1 column 1)";
        QTest::newRow("commande non simulée")
            << ":ping 10.0.0.1"
            << ""
            << ":ping : commande que le simulateur n'exécute pas (line 1 column 1)";

        // Tableaux écrits : virgule, accolades, et les commandes qui les parcourent.
        QTest::newRow("tableau par la virgule")
            << R"(:local a ("jan","feb","mar"); :put [:typeof $a]; :put [:len $a]; :put [:pick $a 1]; :put [:find $a "mar"]; :put $a)"
            << "array|3|feb|2|jan;feb;mar"
            << "";
        QTest::newRow("virgule qui prolonge un tableau")
            << R"(:local a ("x","y"); :set a ($a,"z",("u","v")); :put [:len $a]; :put [:pick $a 4])"
            << "5|v"
            << "";
        QTest::newRow("tableau entre accolades")
            << R"(:local m {"jan";"feb";12}; :put [:typeof $m]; :put [:pick $m 2]; :put [:find $m "feb"]; :put [:len ({})])"
            << "array|12|1|0"
            << "";
        QTest::newRow("accolades de code en valeur") << R"(:local f {:put 1}; :put [:typeof $f])"
                                                     << "code"
                                                     << "";

        // Variables et portées.
        QTest::newRow("portées")
            << ":local a 1; { :local a 2; :put $a }; :put $a; { :local x 1 }; :put [:typeof $x]"
            << "2|1|nil"
            << "";
        QTest::newRow(":set depuis un bloc") << ":local a 1; :if (true) do={ :set a 2 }; :put $a"
                                             << "2"
                                             << "";
        QTest::newRow(":set sans déclaration") << ":set b 1"
                                               << ""
                                               << "no such variable b (line 1 column 1)";
        QTest::newRow("globale") << ":global g 7; { :global g; :put $g }"
                                 << "7"
                                 << "";

        // Conditions, boucles, fonctions.
        QTest::newRow(":if … else") << ":if (1 > 2) do={:put a} else={:put b}"
                                    << "b"
                                    << "";
        QTest::newRow(":if sur un texte") << R"(:if ("x") do={:put a})"
                                          << ""
                                          << "conditional not boolean (line 1 column 6)";
        QTest::newRow(":foreach")
            << ":foreach i in=[/ip hotspot user find] do={:put [/ip hotspot user get $i name]}"
            << "a1|b2"
            << "";
        QTest::newRow(":foreach … in sans signe égal")
            << R"(:foreach m in ("jan","feb") do={:put $m}; :foreach i in [/ip hotspot user find] do={:put [/ip hotspot user get $i name]})"
            << "jan|feb|a1|b2"
            << "";
        QTest::newRow("fonction et arguments")
            << R"(:local f do={:return ($1 . "-" . $2 . $nom)}; :put [$f a b nom=c])"
            << "a-bc"
            << "";
        QTest::newRow("fonction de la surveillance")
            << R"(:local hz do={:return [:tonum ([:pic $1 0 4].[:pic $1 5 7].[:pic $1 8 10].[:pic $2 0 2].[:pic $2 3 5].[:pic $2 6 8])]}; :put [$hz "2024-05-18" "10:20:30"])"
            << "20240518102030"
            << "";
        QTest::newRow("récursion sans fin") << ":global f do={:global f; :return [$f]}; :put [$f]"
                                            << ""
                                            << "too deep recursion (line 1 column 35)";
        QTest::newRow(":return hors fonction") << ":put 1; :return 5; :put 2"
                                               << "1"
                                               << "";

        // Les menus : chemins, abréviations, commandes, refus.
        QTest::newRow("get et find where")
            << R"(:put [/ip/hotspot/user/get [/ip hotspot user find where name="a1"] comment])"
            << "vc-123-05.17.24-Lot A"
            << "";
        QTest::newRow("find et ses filtres")
            << R"(:put [:len [/ip hotspot user find name=b2]]; :put [:len [/ip hotspot user find where comment~"^vc" or name=b2]])"
            << "1|2"
            << "";
        QTest::newRow("abréviations")
            << "/sys sch add name=t interval=1h; :put [/sys sch get t interval]"
            << "1h"
            << "";
        QTest::newRow("paramètres abrégés")
            << R"(/ip hotspot user set a1 disable=yes comm=x; :put [/ip hotspot user get a1 disabled]; :put [/ip hotspot user get a1 comment]; :put [:len [/ip hotspot user find disab=yes]]; /sys sch add name=t interv=1h; :put [/sys sch get t interval])"
            << "true|x|1|1h"
            << "";
        QTest::newRow("paramètre abrégé ambigu") << "/ip hotspot user set a1 lim=1h"
                                                 << ""
                                                 << "bad argument name lim (line 1 column 25)";
        QTest::newRow("chemin seul puis commandes relatives")
            << "/ip hotspot user\nadd name=k2 comment=x\n:put [get [find name=k2] comment]"
            << "x"
            << "";
        QTest::newRow("add rend le numéro") << ":put [:typeof [/ip hotspot user add name=k3]]"
                                            << "id"
                                            << "";
        QTest::newRow("set et remove sur un find vide")
            << "/ip hotspot user set [find where name=zz] comment=x; /ip hotspot user remove [find "
               "where name=zz]; :put ok"
            << "ok"
            << "";
        QTest::newRow("set d'un élément")
            << R"(/ip hotspot user set [find name=a1] comment=("x" . 1); :put [/ip hotspot user get a1 comment])"
            << "x1"
            << "";
        QTest::newRow("get sans élément") << "/ip hotspot user get [find where name=zz] comment"
                                          << ""
                                          << "no such item (line 1 column 1)";
        QTest::newRow("propriété inconnue")
            << "/ip hotspot user get a1 couleur"
            << ""
            << "input does not match any value of value-name (line 1 column 25)";
        QTest::newRow("doublon refusé comme par l'API")
            << "/ip hotspot user add name=a1"
            << ""
            << "failure: already have user with this name for this server (line 1 column 1)";
        QTest::newRow("profil inconnu")
            << "/ip hotspot user add name=k4 profile=nope"
            << ""
            << "input does not match any value of profile (line 1 column 1)";
        QTest::newRow("abréviation ambiguë d'un menu") << "/sys s print"
                                                       << ""
                                                       << "bad command name s (line 1 column 6)";
        QTest::newRow("commande de menu non simulée")
            << "/ip hotspot user export"
            << ""
            << "export : commande que le simulateur n'exécute pas (line 1 column 1)";
        QTest::newRow("print des serveurs du hotspot")
            << "/ip/hotspot/print; /ip hotspot user print where name=b2"
            << "0 name=hotspot1 interface=wlan1 address-pool=hs-pool-1 profile=hsprof1 "
               "idle-timeout=5m keepalive-timeout=none login-timeout=none addresses-per-mac=2|"
               "0 server=all name=b2 profile=default uptime=2h bytes-in=100 bytes-out=900 "
               "packets-in=3 packets-out=4 dynamic=false"
            << "";
        QTest::newRow("reset-counters")
            << "/ip hotspot user reset-counters [find name=b2]; /ip hotspot user reset-counters "
               "numbers=a1\n"
               ":foreach p in "
               "(\"uptime\",\"bytes-in\",\"bytes-out\",\"packets-in\",\"packets-out\") "
               "do={:put [/ip hotspot user get b2 $p]}"
            << "0s|0|0|0|0"
            << "";
        QTest::newRow("reset-counters d'un ticket inconnu")
            << "/ip hotspot user reset-counters numbers=zz"
            << ""
            << "no such item (line 1 column 41)";
        QTest::newRow("horloge") << ":put [/system clock get date]; :put [/system clock get time]"
                                 << "2024-05-18|10:20:30"
                                 << "";
        QTest::newRow("planificateur : next-run")
            << "/system scheduler add name=j start-date=2024-05-18 start-time=10:00:00 "
               "interval=1d\n"
               "/system scheduler add name=h start-date=2024-05-18 start-time=10:00:00 "
               "interval=1h\n"
               ":put [/system scheduler get j next-run]; :put [/system scheduler get h next-run]"
            << "05-19 10:00:00|11:00:00"
            << "";
    }

    void scripts()
    {
        QFETCH(QString, script);
        Banc banc;
        const ResultatScript resultat = banc.executer(script);
        QTEST(resultat.sorties.join(u'|'), "sorties");
        QTEST(resultat.erreur.value_or(QString()), "erreur");
        // Toute faute va au journal du routeur.
        QCOMPARE(banc.journal(QStringLiteral("script,error")),
                 resultat.erreur ? QStringList{u"script: "_qs + *resultat.erreur} : QStringList());
    }

    void scriptsDesGestionnaires_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("RouterOS 6") << "6.49.10";
        QTest::newRow("RouterOS 7") << "7.16.2";
    }

    // Les scripts des gestionnaires de tickets, sur un routeur de chaque génération : un ticket
    // daté à sa première connexion (fin de mois franchie), la surveillance qui retire les échus
    // heure après heure, la remise à zéro des compteurs.
    void scriptsDesGestionnaires()
    {
        QFETCH(QString, version);
        Banc banc(version);
        RouterOsSimule& ros = banc.ros;
        ros.horloge().regler(QDateTime(QDate(2024, 5, 30), QTime(23, 10, 0)));
        const QString tickets = QStringLiteral("/ip/hotspot/user");
        ros.ajouter(QStringLiteral("/ip/hotspot/user/profile"),
                    {{QStringLiteral("name"), QStringLiteral("3jours")},
                     {QStringLiteral("on-login"), scripts_gestionnaires::connexionTroisJours}});
        ros.ajouter(tickets, {{QStringLiteral("name"), QStringLiteral("t1")},
                              {QStringLiteral("password"), QStringLiteral("t1")},
                              {QStringLiteral("profile"), QStringLiteral("3jours")}});
        // Datés par des passages précédents : l'un déjà échu, l'autre pas avant juin.
        ros.ajouter(tickets, {{QStringLiteral("name"), QStringLiteral("t2")},
                              {QStringLiteral("comment"), QStringLiteral("may/29/2024 08:00:00")}});
        ros.ajouter(tickets, {{QStringLiteral("name"), QStringLiteral("t3")},
                              {QStringLiteral("comment"), QStringLiteral("jun/05/2024 00:00:00")}});
        ros.ajouter(tickets, {{QStringLiteral("name"), QStringLiteral("d1")},
                              {QStringLiteral("comment"), QStringLiteral("daily")},
                              {QStringLiteral("uptime"), QStringLiteral("3h")},
                              {QStringLiteral("bytes-in"), QStringLiteral("700")},
                              {QStringLiteral("bytes-out"), QStringLiteral("4000")},
                              {QStringLiteral("packets-in"), QStringLiteral("9")},
                              {QStringLiteral("packets-out"), QStringLiteral("12")}});

        const ConnexionHotspot connexion = ros.hotspot().connecter(
            {QStringLiteral("t1"), QStringLiteral("t1"), QStringLiteral("AA:BB:CC:DD:EE:01"),
             QStringLiteral("10.5.50.12")});
        QVERIFY(!connexion.refus);
        QCOMPARE(banc.executer(":put [/ip hotspot user get t1 comment]").sorties,
                 QStringList{QStringLiteral("jun/02/2024 23:10:00")});

        ros.ajouter(QStringLiteral("/system/scheduler"),
                    {{QStringLiteral("name"), QStringLiteral("monitor")},
                     {QStringLiteral("interval"), QStringLiteral("1h")},
                     {QStringLiteral("on-event"), scripts_gestionnaires::surveillance}});
        ros.avancer(3600);
        QCOMPARE(banc.noms(), QStringList({"a1", "b2", "t1", "t3", "d1"}));
        ros.avancer(3 * 86400);
        QCOMPARE(banc.noms(), QStringList({"a1", "b2", "t3", "d1"}));
        QVERIFY(ros.elements(QStringLiteral("/ip/hotspot/active")).isEmpty());

        QVERIFY(!banc.executer(scripts_gestionnaires::remiseAZero).erreur);
        QCOMPARE(
            banc.executer(
                    R"(:foreach p in ("uptime","bytes-in","bytes-out","packets-in","packets-out") do={:put [/ip hotspot user get d1 $p]})")
                .sorties,
            QStringList({"0s", "0", "0", "0", "0"}));

        QCOMPARE(banc.journal(QStringLiteral("script,error")), QStringList());
        QCOMPARE(banc.journal(QStringLiteral("script,info")),
                 QStringList({"login t1 expire jun/02/2024 23:10:00", "expired t2", "expired t1",
                              "reset 1 users"}));
    }

    // « :delay » fait passer le temps du routeur, et « :log » écrit au journal.
    void attenteEtJournal()
    {
        Banc banc;
        const ResultatScript resultat = banc.executer(
            ":put [/system clock get time]; :delay 4s; :log info [/system clock get time]");
        QCOMPARE(resultat.sorties, QStringList{QStringLiteral("10:20:30")});
        QCOMPARE(banc.journal(QStringLiteral("script,info")),
                 QStringList{QStringLiteral("10:20:34")});
        QCOMPARE(banc.ros.horloge().maintenant(), QDateTime(QDate(2024, 5, 18), QTime(10, 20, 34)));
    }

    // Une fonction rangée en globale survit au script qui l'a définie.
    void globalesEntreScripts()
    {
        Banc banc;
        banc.executer(R"(:global double do={:return ($1 * 2)})");
        const ResultatScript resultat = banc.executer(":global double; :put [$double 21]");
        QCOMPARE(resultat.sorties, QStringList{QStringLiteral("42")});
    }
};

QTEST_GUILESS_MAIN(TestInterpreteur)
#include "tst_interpreteur.moc"
