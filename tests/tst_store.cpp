/*
 * Exercises Store with Qt Test: the router list, announcements, the session token, typed
 * preferences, per-zone keys and ticket options. The cases seed or inspect two storage places, the
 * plain QSettings file and the Coffre keychain, and check what a Store reads from them. A second
 * Store, often named relu, plays the part of the next launch, so it only knows what was persisted.
 * Asynchronous calls are run to completion with attendre, and the cases on routers and the token
 * await Store::init() before reading; typed preferences, per-zone keys and ticket options are also
 * read without it.
 */
#include "app/attente.h"
#include "app/coffre.h"
#include "app/lecture_json.h"
#include "app/store.h"
#include "commun.h"
#include "zones_de_test.h"

#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

#include <limits>

namespace {

// The tests open the Coffre directly under this name to plant or erase entries that Store must
// then see, so it has to match the service Store itself uses.
const QString service = QStringLiteral("Vantrel");

} // namespace

// Qt Test runs the private slots in declaration order. A slot ending in _data feeds its rows to
// the slot of the same name, which runs once per row.
class TestStore : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the other slots. If the probe cannot be written, Qt Test runs none of the
    // test functions, which avoids a string of misleading failures further down.
    void initTestCase()
    {
        preparerTest();
        // Le reste du fichier suppose un trousseau qui marche.
        QCOMPARE(attendre(Coffre(service).ecrire(QStringLiteral("sonde"), "1")), true);
    }

    // Runs before each test function and again before each data row, so cases do not depend on one
    // another's leftovers. Erasing must also succeed when the entry is absent, because many cases
    // put nothing in the Coffre. The probe entry is left in place.
    void init()
    {
        QSettings().clear();
        QSettings().sync();
        QVERIFY(attendre(Coffre(service).effacer(QStringLiteral("routeurs"))));
        QVERIFY(attendre(Coffre(service).effacer(QStringLiteral("licence.jeton"))));
    }

    void premierDemarrage()
    {
        Store store;
        attendre(store.init());
        QVERIFY(store.routeurs().isEmpty());
        QCOMPARE(store.sombre(), true);
        QCOMPARE(store.themeIndex(), 0);
        QVERIFY(store.annonces().isEmpty());
        // An absent text is reported as nullopt, while integers and booleans fall back to a
        // default tied to their key, such as 1 or 600. Revision 0 shows that loading does not
        // count as a change.
        QCOMPARE(store.texte(Store::Cle::VerrouCode), std::nullopt);
        QCOMPARE(store.entier(Store::Cle::VerrouDelai), 1);
        QCOMPARE(store.entier(Store::Cle::TicketsMax), 600);
        QCOMPARE(store.booleen(Store::Cle::VerrouBiometrie), false);
        QCOMPARE(store.revision(), 0);
        QCOMPARE(store.routeursProteges(), true);
    }

    // A router is matched by id: a known id is updated where it stands and an unknown one goes to
    // the end. Three additions and one update give revision 4 and four save requests.
    void ajoutPuisMiseAJourEnPlace()
    {
        Store store;
        attendre(store.init());
        QSignalSpy sauvegardes(&store, &Store::sauvegardeServeurDemandee);

        attendre(store.ajouterOuMettreAJour(zone("a")));
        attendre(store.ajouterOuMettreAJour(zone("b")));
        attendre(store.ajouterOuMettreAJour(zone("c")));
        // The parentheses around the braced list are needed: without them the preprocessor would
        // take its commas as separators between macro arguments.
        QCOMPARE(ids(store.routeurs()), (QStringList{"a", "b", "c"}));

        attendre(store.ajouterOuMettreAJour(zone("a", QStringLiteral("Marché"))));
        const QList<Routeur> liste = store.routeurs();
        QCOMPARE(ids(liste), (QStringList{"a", "b", "c"}));
        QCOMPARE(liste.first().nom, QStringLiteral("Marché"));
        QCOMPARE(store.revision(), 4);
        QCOMPARE(sauvegardes.count(), 4);
    }

    // Removal counts as a change and asks the server to erase even when the id is not in the list;
    // only the demonstration zone is exempt from the server request.
    void suppressionDUnIdInconnu()
    {
        Store store;
        attendre(store.init());
        attendre(store.ajouterOuMettreAJour(zone("a")));
        QSignalSpy effacements(&store, &Store::effacementServeurDemande);
        const int avant = store.revision();

        attendre(store.supprimerRouteur(QStringLiteral("inconnu")));
        QCOMPARE(ids(store.routeurs()), QStringList{"a"});
        // One addition came before, so the revision goes from 1 to 2 although the list is the
        // same.
        QCOMPARE(store.revision(), avant + 1);
        QCOMPARE(effacements.count(), 1);

        attendre(store.supprimerRouteur(QStringLiteral("a")));
        QVERIFY(store.routeurs().isEmpty());
        // The last recorded emission is the one for this removal, and its first argument is the id
        // to erase.
        QCOMPARE(effacements.last().first().toString(), QStringLiteral("a"));

        // La zone de démonstration n'a jamais été envoyée au compte.
        Routeur demo = zone("demo");
        // The count stays at 2 below, one for the unknown id and one for "a": removing a
        // demonstration router emits nothing.
        demo.demonstration = true;
        attendre(store.ajouterOuMettreAJour(demo));
        attendre(store.supprimerRouteur(QStringLiteral("demo")));
        QVERIFY(store.routeurs().isEmpty());
        QCOMPARE(effacements.count(), 2);
    }

    // Les mots de passe des routeurs ne touchent jamais le fichier de préférences.
    void listeRangeeDansLeCoffre()
    {
        {
            // The inner block destroys the first Store before the storage is inspected, so relu
            // can only get the list from what was persisted.
            Store store;
            attendre(store.init());
            attendre(store.ajouterOuMettreAJour(zone("a")));
            QCOMPARE(store.routeursProteges(), true);
        }
        QVERIFY(!contenuDuFichier().contains("secret-a"));
        QVERIFY(!QSettings().contains(QStringLiteral("routeurs")));

        Store relu;
        attendre(relu.init());
        // Whole routers are compared here, not just ids, so their contents must survive the trip
        // through the Coffre.
        QCOMPARE(relu.routeurs(), QList<Routeur>{zone("a")});
    }

    // Unlike the session token, a plain-text list is not moved by init(), which only loads it. The
    // next write stores the full list in the Coffre and removes the plain key, and only then does
    // routeursProteges() become true.
    void valeurEnClairMigreeAuProchainEnregistrement()
    {
        QSettings().setValue(QStringLiteral("routeurs"),
                             QString::fromUtf8(texteDesRouteurs({zone("a"), zone("b")})));
        QSettings().sync();

        Store store;
        attendre(store.init());
        QCOMPARE(ids(store.routeurs()), (QStringList{"a", "b"}));
        // Tant que la valeur en clair est sur le disque, on ne prétend pas la protéger.
        QCOMPARE(store.routeursProteges(), false);

        attendre(store.ajouterOuMettreAJour(zone("c")));
        QCOMPARE(store.routeursProteges(), true);
        QVERIFY(!QSettings().contains(QStringLiteral("routeurs")));
        QVERIFY(!contenuDuFichier().contains("secret-"));

        Store relu;
        attendre(relu.init());
        QCOMPARE(ids(relu.routeurs()), (QStringList{"a", "b", "c"}));
        QCOMPARE(relu.routeursProteges(), true);
    }

    // Une liste écrite en clair pendant que le coffre était illisible ne fait pas perdre les
    // zones que le coffre gardait.
    void clairEtCoffreFusionnes()
    {
        QVERIFY(attendre(Coffre(service).ecrire(QStringLiteral("routeurs"),
                                                texteDesRouteurs({zone("a"), zone("b")}))));
        QSettings().setValue(
            QStringLiteral("routeurs"),
            QString::fromUtf8(texteDesRouteurs({zone("b", "B modifiée"), zone("c")})));
        QSettings().sync();

        Store store;
        attendre(store.init());
        const QList<Routeur> liste = store.routeurs();
        // The plain list comes first in its own order, then the Coffre entries whose id it lacks.
        // Plain [b, c] and Coffre [a, b] therefore give b, c, a, and for b, present in both, the
        // plain version wins.
        QCOMPARE(ids(liste), (QStringList{"b", "c", "a"}));
        QCOMPARE(liste.first().nom, QStringLiteral("B modifiée"));
        QCOMPARE(store.routeursProteges(), false);
    }

    void valeurCorrompueRemplaceeAuPremierAjout_data()
    {
        QTest::addColumn<bool>("dansLeCoffre");
        QTest::newRow("en clair") << false;
        QTest::newRow("dans le coffre") << true;
    }

    // Whichever place holds the damaged list, Store starts with no routers and stays usable, and
    // the next addition replaces the damaged value.
    void valeurCorrompueRemplaceeAuPremierAjout()
    {
        QFETCH(bool, dansLeCoffre);
        // The text stops in the middle of an object, so JSON parsing fails as a whole and not even
        // the id "a" is recovered.
        const QByteArray corrompu = "[{\"id\": \"a\", \"port\": ";
        if (dansLeCoffre) {
            QVERIFY(attendre(Coffre(service).ecrire(QStringLiteral("routeurs"), corrompu)));
        } else {
            QSettings().setValue(QStringLiteral("routeurs"), QString::fromUtf8(corrompu));
            QSettings().sync();
        }

        Store store;
        attendre(store.init());
        QVERIFY(store.routeurs().isEmpty());
        // Rien n'est réécrit avant la prochaine écriture de la liste.
        if (!dansLeCoffre)
            QCOMPARE(QSettings().value(QStringLiteral("routeurs")).toString().toUtf8(), corrompu);

        attendre(store.ajouterOuMettreAJour(zone("z")));
        Store relu;
        attendre(relu.init());
        QCOMPARE(ids(relu.routeurs()), QStringList{"z"});
    }

    // Both tasks are started before either is awaited. The persisted list must end with a and b,
    // so an earlier, shorter list must not land on top of the later one.
    void enregistrementsConcurrentsGardentLeDernier()
    {
        Store store;
        attendre(store.init());
        // Deux écritures lancées sans attendre la première : aucune ne se perd.
        auto premiere = store.ajouterOuMettreAJour(zone("a"));
        auto seconde = store.ajouterOuMettreAJour(zone("b"));
        // A QCoro task can be moved but not copied, hence std::move.
        attendre(std::move(premiere));
        attendre(std::move(seconde));
        QCOMPARE(store.revision(), 2);

        Store relu;
        attendre(relu.init());
        QCOMPARE(ids(relu.routeurs()), (QStringList{"a", "b"}));
    }

    void annoncesVidesRetirees()
    {
        Store store;
        attendre(store.init());
        // A text made only of spaces counts as empty, and the image does not save the
        // announcement. The kept one comes back as given, with the spaces around its text and its
        // empty link.
        const Annonce vide{{"texte", "   "}, {"image", "https://exemple.net/a.png"}};
        const Annonce pleine{{"texte", " Promo "}, {"lien", ""}};

        store.setAnnonces({vide, pleine, vide});
        QCOMPARE(store.annonces(), QList<Annonce>{pleine});
        QCOMPARE(store.revision(), 1);

        // An announcement without a text field is dropped too. When none remain the key is removed
        // instead of holding an empty list, and the call still adds one to the revision.
        store.setAnnonces({vide, Annonce{{"image", "x"}}});
        QVERIFY(store.annonces().isEmpty());
        QVERIFY(!QSettings().contains(QStringLiteral("annonce")));
        QCOMPARE(store.revision(), 2);
    }

    void annoncesLuesAvecTolerance_data()
    {
        QTest::addColumn<QString>("stocke");
        QTest::addColumn<int>("nombre");
        QTest::newRow("illisible") << "[{" << 0;
        QTest::newRow("pas un tableau") << "{\"texte\": \"a\"}" << 0;
        // The number 1 is skipped, while the object is kept although its "n" is not a string,
        // which leaves one announcement.
        QTest::newRow("éléments étrangers ignorés") << "[1, {\"texte\": \"a\", \"n\": 2}]" << 1;
    }

    void annoncesLuesAvecTolerance()
    {
        QFETCH(QString, stocke);
        QFETCH(int, nombre);
        // The raw value is stored before the Store is built, and init() is not needed to read
        // announcements.
        QSettings().setValue(QStringLiteral("annonce"), stocke);
        Store store;
        QCOMPARE(store.annonces().size(), nombre);
    }

    // Le jeton de session va au trousseau ; une copie en clair, laissée par un lancement sans
    // trousseau, l'y rejoint au démarrage suivant.
    void jetonDansLeCoffre_data()
    {
        QTest::addColumn<bool>("enClairAuDepart");
        QTest::newRow("rangé") << false;
        QTest::newRow("en clair au départ") << true;
    }

    // Both rows must end in the same state: token in the Coffre, no plain key, and the same value
    // at the next launch.
    void jetonDansLeCoffre()
    {
        QFETCH(bool, enClairAuDepart);
        const QString jeton = QStringLiteral("jeton-opaque-7f3a");
        {
            Store store;
            if (enClairAuDepart) {
                QSettings().setValue(QStringLiteral("licence.jeton"), jeton);
                QSettings().sync();
                // This call alone both loads the plain token and moves it to the Coffre; no later
                // write is needed before the checks below.
                attendre(store.init());
                QCOMPARE(store.jeton(), jeton);
            } else {
                attendre(store.init());
                QCOMPARE(store.jeton(), QString());
                attendre(store.rangerJeton(jeton));
            }
        }
        QVERIFY(!QSettings().contains(QStringLiteral("licence.jeton")));
        QVERIFY(!contenuDuFichier().contains(jeton.toUtf8()));

        Store relu;
        attendre(relu.init());
        QCOMPARE(relu.jeton(), jeton);
        // Storing an empty token makes the next Store read an empty string, the same answer as
        // when no token was ever stored.
        attendre(relu.rangerJeton(QString()));
        Store vide;
        attendre(vide.init());
        QCOMPARE(vide.jeton(), QString());
    }

    void valeursTypeesEtDefauts()
    {
        Store store;
        store.ecrireEntier(Store::Cle::VerrouEssais, 3);
        store.setSombre(false);
        store.ecrireTexte(Store::Cle::Durees, QStringLiteral("{\"1 jour\":\"1d\"}"));
        // Text that cannot be read as a number is treated like an absent key, so relu returns the
        // default of 1 below.
        QSettings().setValue(QStringLiteral("verrou.delai"), QStringLiteral("pas un nombre"));

        // QSettings objects in one process share their pending changes, so relu sees these writes
        // without an explicit sync.
        Store relu;
        QCOMPARE(relu.entier(Store::Cle::VerrouEssais), 3);
        QCOMPARE(relu.sombre(), false);
        QCOMPARE(relu.texte(Store::Cle::Durees), QStringLiteral("{\"1 jour\":\"1d\"}"));
        QCOMPARE(relu.entier(Store::Cle::VerrouDelai), 1);

        relu.effacer(Store::Cle::Durees);
        QCOMPARE(relu.texte(Store::Cle::Durees), std::nullopt);
    }

    // The key is a fixed prefix followed by the caller's string, here "reglages." and "z1.Jour
    // 500". A stored array or a missing key reads as an empty object, and a nullopt logo removes
    // its key.
    void clesParZone()
    {
        Store store;
        store.setReglages(QStringLiteral("z1.Jour 500"), QJsonObject{{"nombre", 40}});
        QCOMPARE(QSettings().value(QStringLiteral("reglages.z1.Jour 500")).toString(),
                 QStringLiteral("{\"nombre\":40}"));
        QCOMPARE(store.reglages(QStringLiteral("z1.Jour 500")).value("nombre").toInt(), 40);
        QSettings().setValue(QStringLiteral("reglages.z1.Semaine"), QStringLiteral("[1,2]"));
        QVERIFY(store.reglages(QStringLiteral("z1.Semaine")).isEmpty());
        QVERIFY(store.reglages(QStringLiteral("inconnu")).isEmpty());

        store.setLogoTicket(QStringLiteral("z1"), QStringLiteral("iVBORw0KGgo="));
        QCOMPARE(store.logoTicket(QStringLiteral("z1")), QStringLiteral("iVBORw0KGgo="));
        store.setLogoTicket(QStringLiteral("z1"), std::nullopt);
        QVERIFY(!QSettings().contains(QStringLiteral("logo.z1")));
        QCOMPARE(store.logoTicket(QStringLiteral("z1")), std::nullopt);
    }

    // Ce qui est rangé sous « ticket.z1 » (rien quand la colonne est nulle) et les options lues,
    // sous leur forme rangée.
    void optionsTicketLues_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("lues");

        // Expected when nothing usable is stored: the complete default set, with model 4.
        const QString defauts = QStringLiteral(
            R"({"modele":4,"zone":true,"forfait":false,"duree":true,"validite":false,)"
            R"("prix":true,"tel":true,"pied":"Halvory Technologies","couleur":0,"logo":true,)"
            R"("coul":false})");
        // Expected when an object was read: missing fields get the same defaults except the model,
        // which becomes 1 instead of 4. The lambda swaps the model fragment for the one given, so
        // "{}" yields 1 where no stored text yields 4.
        const auto elegantAvec = [](const QString& changements) {
            return QStringLiteral(
                       R"({"modele":1,"zone":true,"forfait":false,"duree":true,"validite":false,)"
                       R"("prix":true,"tel":true,"pied":"Halvory Technologies","couleur":0,)"
                       R"("logo":true,"coul":false})")
                .replace(QStringLiteral(R"("modele":1)"), changements);
        };

        // A null QString means the key is not written at all, while the next row stores a text
        // that exists but is empty.
        QTest::newRow("rien de rangé") << QString() << defauts;
        QTest::newRow("texte vide") << "" << defauts;
        QTest::newRow("pas du JSON") << "{\"modele\":" << defauts;
        QTest::newRow("tableau") << "[1,2]" << defauts;
        // One field of the wrong type rejects the whole object: the valid model 0 is lost as well
        // and the result is model 4.
        QTest::newRow("zone en texte") << R"({"zone":"oui","modele":0})" << defauts;
        QTest::newRow("modèle décimal") << R"({"modele":1.5})" << defauts;
        QTest::newRow("pied numérique") << R"({"pied":5})" << defauts;
        QTest::newRow("couleur démesurée") << R"({"couleur":99999999999})" << defauts;
        // Cut down to 32 bits this value would become -1, so the row checks that it is refused and
        // not wrapped.
        QTest::newRow("couleur 2^64 - 1") << R"({"couleur":18446744073709551615})" << defauts;
        QTest::newRow("objet vide") << "{}" << elegantAvec(R"("modele":1)");
        QTest::newRow("coul seul")
            << R"({"coul":true})"
            << elegantAvec(R"("modele":1)").replace(R"("coul":false)", R"("coul":true)");
        // An integer model outside the range is brought to the nearest bound, 9 to 6 and -1 to 0,
        // without discarding the object.
        QTest::newRow("modèle 9") << R"({"modele":9})" << elegantAvec(R"("modele":6)");
        QTest::newRow("modèle -1") << R"({"modele":-1})" << elegantAvec(R"("modele":0)");
        QTest::newRow("nuls") << R"({"modele":null,"zone":null,"pied":null})"
                              << elegantAvec(R"("modele":1)");
        // The color is not bounded like the model, an empty footer is kept instead of being
        // replaced by the default, and the unknown key "x" is ignored.
        QTest::newRow("couleur 9 gardée")
            << R"({"modele":2,"couleur":9,"pied":"","x":[1]})"
            << elegantAvec(R"("modele":2)")
                   .replace(R"("couleur":0)", R"("couleur":9)")
                   .replace(R"("pied":"Halvory Technologies")", R"("pied":"")");
    }

    void optionsTicketLues()
    {
        QFETCH(QString, range);
        if (!range.isNull())
            QSettings().setValue(QStringLiteral("ticket.z1"), range);
        Store store;
        const OptionsTicket options = store.optionsTicket(QStringLiteral("z1"));
        // Comparing the serialized text checks field names and their order as well as the values.
        QTEST(QString::fromStdString(options.toJson().dump()), "lues");
    }

    // Un entier rangé se lit dans les bornes d'un int ou pas du tout : ni repli ni troncature.
    void entiersRanges_data()
    {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<bool>("lisible");
        QTest::addColumn<int>("valeur");
        // Must equal the starting value of n in the test: a refused integer has to leave the
        // caller's variable untouched.
        constexpr int inchange = 7;
        QTest::newRow("entier") << QByteArray("8728") << true << 8728;
        QTest::newRow("négatif") << QByteArray("-5") << true << -5;
        QTest::newRow("plus grand int")
            << QByteArray("2147483647") << true << std::numeric_limits<int>::max();
        QTest::newRow("plus petit int")
            << QByteArray("-2147483648") << true << std::numeric_limits<int>::min();
        QTest::newRow("au-delà d'un int") << QByteArray("2147483648") << false << inchange;
        QTest::newRow("en deçà d'un int") << QByteArray("-2147483649") << false << inchange;
        QTest::newRow("2^63") << QByteArray("9223372036854775808") << false << inchange;
        QTest::newRow("2^64 - 1") << QByteArray("18446744073709551615") << false << inchange;
        // Too large even for an unsigned 64-bit integer, so nlohmann::json parses it as a
        // floating-point number.
        QTest::newRow("au-delà de 64 bits")
            << QByteArray("18446744073709551616") << false << inchange;
        // Its low 32 bits are all zero, so plain truncation would give a believable 0.
        QTest::newRow("très négatif") << QByteArray("-9223372036854775808") << false << inchange;
        // Refused although the value is whole: the decimal point makes it a floating-point number
        // in the parsed JSON.
        QTest::newRow("réel") << QByteArray("8728.0") << false << inchange;
        QTest::newRow("texte") << QByteArray("\"8728\"") << false << inchange;
        // Null counts as readable but assigns nothing, so n keeps 7 while the call returns true.
        QTest::newRow("nul") << QByteArray("null") << true << inchange;
    }

    void entiersRanges()
    {
        QFETCH(QByteArray, texte);
        const nlohmann::json objet = nlohmann::json::parse("{\"n\":" + texte.toStdString() + "}");
        int n = 7;
        QTEST(lireEntier(objet, "n", n), "lisible");
        QTEST(n, "valeur");
    }

    // Starting from unreadable text, the options are the defaults, and copie changes only the
    // named fields: model 4 becomes 2 and the footer is replaced. Saving overwrites the unreadable
    // text, with accents and quotation marks kept as characters, not escapes.
    void optionsTicketEcrites()
    {
        QSettings().setValue(QStringLiteral("ticket.z1"), QStringLiteral("{illisible"));
        Store store;
        const OptionsTicket options =
            store.optionsTicket(QStringLiteral("z1"))
                .copie({.modele = ModeleTicket::compact,
                        .piedDePage = QStringLiteral("Café « Chez Éloïse »")});
        store.setOptionsTicket(QStringLiteral("z1"), options);
        QCOMPARE(QSettings().value(QStringLiteral("ticket.z1")).toString(),
                 QStringLiteral(R"({"modele":2,"zone":true,"forfait":false,"duree":true,)"
                                R"("validite":false,"prix":true,"tel":true,)"
                                R"("pied":"Café « Chez Éloïse »","couleur":0,"logo":true,)"
                                R"("coul":false})"));
        // A fresh Store must read back equal options, and zone z2, which has nothing stored, must
        // still give the defaults.
        QCOMPARE(Store().optionsTicket(QStringLiteral("z1")), options);
        QCOMPARE(store.optionsTicket(QStringLiteral("z2")), OptionsTicket());
    }
};

// Creates a QCoreApplication without any GUI, which gives the asynchronous calls an event loop.
// The moc file is included after it because a Q_OBJECT class defined in a .cpp needs its generated
// code in the same translation unit.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
