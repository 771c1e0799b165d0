/*
 * Exercises the zone list, the zone form, the live data of an open zone and the row model against
 * simulated routers listening on the local machine. One Store, created once, is shared by every
 * test and emptied of its zones before each run, so a test first stores the zones it needs. Most
 * tests set up a simulated router, take its port, connect a client and put a controller or a data
 * object on top, then wait for the coroutine or poll for its effect. Two journals turn signals
 * into text, so that order and count are compared together.
 */
#include "app/attendre_signal.h"
#include "app/attente.h"
#include "app/home_controleur.h"
#include "app/modele_lignes.h"
#include "app/store.h"
#include "commun.h"
#include "hotspot/cles_mois.h"
#include "routeros/routeros_client.h"
#include "routeros/routeros_commands.h"
#include "sales/archive_ventes.h"
#include "simulation/materiel_tls.h"
#include "simulation/routeur_simule.h"
#include "sites/donnees.h"
#include "sites/recettes_zones.h"
#include "sites/routeur.h"
#include "sites/routeur_demonstration.h"
#include "sites/site_edit_controleur.h"
#include "sites/sites_controleur.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

// The name is derived from the id, so zoneVers(port, "ok") gives "Zone ok", and fields not set
// here keep the defaults of Routeur, among them no remote reference and no TLS. The store tells
// zones apart by id: a test that needs two zones must pass two different ids instead of relying on
// the default.
Routeur zoneVers(quint16 port, const QString& id = QStringLiteral("z1"))
{
    Routeur r;
    r.id = id;
    r.nom = QStringLiteral("Zone ") + id;
    r.hote = QStringLiteral("127.0.0.1");
    r.port = port;
    return r;
}

// Le nombre de lectures de ventes qui ont demandé douze mois.
int lecturesSurDouzeMois(const RouteurSimule& routeur)
{
    // Le douzième mois n'est que dans la lecture de tout l'historique.
    const QString douzieme = QStringLiteral("?owner=") + clesMoisRecents(12).last();
    int n = 0;
    // A sentence counts when its first word is the sales read and one of its words is the filter
    // on the twelfth month. A refresh limited to recent months does not carry that filter, so it
    // leaves the count alone.
    for (const PhraseRecue& p : routeur.phrasesRecues()) {
        if (p.mots.first() == u"/system/script/print" && p.mots.contains(douzieme))
            ++n;
    }
    return n;
}

// Les signaux qu'une vue reçoit d'un modèle, un texte chacun.
class JournalModele {
public:
    // Every connection uses m_contexte as its receiver, so destroying the journal cuts them and no
    // lambda runs on a dead object. The model is captured by reference as well, but that reference
    // is used while the model itself is emitting, when it is necessarily alive.
    explicit JournalModele(const QAbstractItemModel& modele)
    {
        // Builds one slot per verb for the signals that share the shape (parent, first, last). The
        // returned lambda copies the pointer to the text, not the text, so the argument has to be
        // a string literal. Rows 0 to 2 inserted are noted as "insertion 0-2".
        const auto plage = [this](const char* quoi) {
            return [this, quoi](const QModelIndex&, int premiere, int derniere) {
                m_signaux.append(QStringLiteral("%1 %2-%3")
                                     .arg(QLatin1String(quoi))
                                     .arg(premiere)
                                     .arg(derniere));
            };
        };
        QObject::connect(&modele, &QAbstractItemModel::rowsInserted, &m_contexte,
                         plage("insertion"));
        QObject::connect(&modele, &QAbstractItemModel::rowsRemoved, &m_contexte, plage("retrait"));
        // Moves, layout changes and resets are noted without any position: the tests check that
        // they happen and in which order, and read the resulting rows separately through
        // contenu().
        QObject::connect(&modele, &QAbstractItemModel::rowsMoved, &m_contexte,
                         [this] { m_signaux.append(QStringLiteral("deplacement")); });
        QObject::connect(&modele, &QAbstractItemModel::layoutChanged, &m_contexte,
                         [this] { m_signaux.append(QStringLiteral("disposition")); });
        QObject::connect(&modele, &QAbstractItemModel::modelReset, &m_contexte,
                         [this] { m_signaux.append(QStringLiteral("reinitialisation")); });
        QObject::connect(&modele, &QAbstractItemModel::dataChanged, &m_contexte,
                         [this, &modele](const QModelIndex& haut, const QModelIndex& bas,
                                         const QList<int>& roles) {
                             // Role numbers are turned into their names so that the expected texts
                             // stay readable: rows 1 to 2 with the third role changed give
                             // "changement 1-2 note". A signal sent with an empty role list, which
                             // in Qt means that any role may have changed, would leave nothing
                             // after the positions and so fail the comparison.
                             QStringList noms;
                             for (int role : roles)
                                 noms.append(QString::fromLatin1(modele.roleNames().value(role)));
                             m_signaux.append(QStringLiteral("changement %1-%2 %3")
                                                  .arg(haut.row())
                                                  .arg(bas.row())
                                                  .arg(noms.join(u',')));
                         });
    }

    // Hands over the list and leaves an empty one behind, so each call covers just the signals
    // received since the previous call. A test can therefore check one step after another with the
    // same journal.
    QStringList vider() { return std::exchange(m_signaux, {}); }

private:
    // Being a QObject, this member also makes the journal impossible to copy, which matters
    // because the lambdas hold the address of this very instance.
    QObject m_contexte;
    QStringList m_signaux;
};

// Des rangées écrites « cle=valeur/note », séparées par des blancs.
QList<ModeleLignes::Rangee> rangees(const QString& texte)
{
    // "a=1/x" becomes the key a with the values a, 1 and x, while a bare "a" gives the values a,
    // empty and empty, because section() returns an empty text for a missing part. An empty input
    // gives no row at all, since empty parts are skipped. The key is repeated as first value
    // because the role "cle" is read from the values.
    QList<ModeleLignes::Rangee> liste;
    for (const QString& mot : texte.split(u' ', Qt::SkipEmptyParts)) {
        const QString cle = mot.section(u'=', 0, 0);
        const QString reste = mot.section(u'=', 1);
        liste.append({cle, {cle, reste.section(u'/', 0, 0), reste.section(u'/', 1)}});
    }
    return liste;
}

// Always writes both separators, so a row typed as "a" comes back as "a=/". Expected texts must
// therefore go through rangees() and then through here before being compared with contenu(); the
// raw input would not match.
QStringList textes(const QList<ModeleLignes::Rangee>& liste)
{
    QStringList t;
    for (const ModeleLignes::Rangee& r : liste)
        t.append(r.cle + u'=' + r.valeurs[1].toString() + u'/' + r.valeurs[2].toString());
    return t;
}

// Ce que la vue lit, rôle par rôle, dans la même forme.
QStringList contenu(const QAbstractItemModel& modele)
{
    // Goes through index() and data() as a view would, so it checks what the model serves and not
    // what it was given. The offsets 0, 1 and 2 from Qt::UserRole rely on the order of
    // rolesDeTest.
    QStringList t;
    for (int i = 0; i < modele.rowCount(); ++i) {
        const QModelIndex index = modele.index(i, 0);
        t.append(index.data(Qt::UserRole).toString() + u'=' +
                 index.data(Qt::UserRole + 1).toString() + u'/' +
                 index.data(Qt::UserRole + 2).toString());
    }
    return t;
}

// The position in this list sets the role number: "cle" is Qt::UserRole, "valeur" the next one and
// "note" the one after. The order has to match the values written by rangees() and read by
// contenu().
const QList<QByteArray> rolesDeTest = {"cle", "valeur", "note"};

// Les signaux des sujets de Donnees, dans l'ordre d'émission.
class JournalDonnees {
public:
    explicit JournalDonnees(Donnees& donnees)
    {
        // The slot takes no argument, so the same helper serves all these signals, and it keeps
        // the pointer to the name, which has to be a literal. Row changes among the sessions are
        // not seen here: they go through the sessions model, which JournalModele can follow.
        const auto suivre = [&](auto signal, const char* nom) {
            QObject::connect(&donnees, signal, &m_contexte,
                             [this, nom] { m_signaux.append(QString::fromLatin1(nom)); });
        };
        suivre(&Donnees::ressourceChanged, "ressource");
        suivre(&Donnees::actifsChanged, "actifs");
        suivre(&Donnees::utilisateursChanged, "utilisateurs");
        suivre(&Donnees::forfaitsChanged, "forfaits");
        suivre(&Donnees::ventesChanged, "ventes");
        suivre(&Donnees::erreurChanged, "erreur");
        suivre(&Donnees::compteursChanged, "compteurs");
        suivre(&Donnees::historiqueChanged, "historique");
    }

    QStringList vider() { return std::exchange(m_signaux, {}); }

private:
    QObject m_contexte;
    QStringList m_signaux;
};

// Une vente enregistrée comme le fait le script de connexion, un jour donné.
void ajouterVente(RouterOsSimule& ros, QDate jour, const QString& code)
{
    // The sale is packed into the script name as nine fields joined by "-|-", the last one empty,
    // so the name ends with the separator. The owner holds the month key that the sales reads
    // filter on. Each sale is worth 500, which is where the totals checked further down come from:
    // two sales on one day make 1000.
    const QString date = jour.toString(Qt::ISODate);
    const QStringList champs = {date,
                                QStringLiteral("10:00:00"),
                                code,
                                QStringLiteral("500"),
                                QStringLiteral("10.5.50.2"),
                                QStringLiteral("AA:BB:CC:DD:EE:01"),
                                QStringLiteral("1d"),
                                QStringLiteral("jour"),
                                QString()};
    ros.ajouter(QStringLiteral("/system/script"),
                {{QStringLiteral("name"), champs.join(QStringLiteral("-|-"))},
                 {QStringLiteral("owner"), cleMoisVente(jour)},
                 {QStringLiteral("source"), date},
                 {QStringLiteral("comment"), QStringLiteral("mikhmon")}});
}

// La lecture groupée du relais, lue tout de suite sur le routeur mais rendue seulement quand la
// porte s'ouvre : une réponse qui arrive après une lecture plus récente.
QCoro::Task<QList<std::optional<Resultat>>>
lireGroupeRetenu(RouterOsClient* direct, QList<QStringList> phrases, QTimer* porte, bool* lu)
{
    // The sentences are taken by value because the coroutine may be suspended after its caller has
    // returned. The timer and the flag are plain pointers still used after a suspension, so both
    // must outlive the coroutine.
    QList<std::optional<Resultat>> lignes =
        co_await RouterOsCommands::lireGroupe(direct, std::move(phrases));
    *lu = true;
    // The flag is raised before this wait, which lets a test know that the router's answers are
    // already captured. Whatever it changes on the router from then on cannot be in the lines
    // returned once the timer fires. The wait is given a limit of ten seconds.
    co_await attendreSignal(porte, &QTimer::timeout, std::chrono::seconds(10));
    co_return lignes;
}

// Listening without naming a port lets the system pick a free one. The server is closed when the
// function returns, so a connection to the returned number meets nobody listening and is refused.
quint16 portFerme()
{
    QTcpServer libre;
    libre.listen(QHostAddress::LocalHost);
    return libre.serverPort();
}

// Un accueil tel que le QML le crée : entrées posées, puis fin de construction.
std::unique_ptr<HomeControleur> accueilPour(RouterOsClient* client, const Routeur& zone)
{
    // The order matters: the client and the zone are set first and componentComplete() comes last,
    // because that is the point where the home starts and takes the client over. After it, the
    // client is a child of the home and dies with it.
    auto accueil = std::make_unique<HomeControleur>();
    accueil->setClient(client);
    accueil->setZone(zone);
    accueil->componentComplete();
    return accueil;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name, which then runs once per row, and initTestCase, init and
// cleanupTestCase are called around the tests. Helpers stay outside the slots section, otherwise
// they would be run as tests too.
class TestSites : public QObject {
    Q_OBJECT

    Store* m_store = nullptr;

    // Returns a client already logged in as admin with an empty password, which the simulated
    // router accepts by default. The caller owns it, and the Donnees built on its raw pointer must
    // die first: tests get this by declaring the client before the data object.
    std::unique_ptr<RouterOsClient> clientVers(quint16 port)
    {
        auto client =
            std::make_unique<RouterOsClient>(QStringLiteral("127.0.0.1"), port, false, m_store);
        attendre(client->connect(QStringLiteral("admin"), QString()));
        return client;
    }

    // Un client par le relais dont les phrases passent par un client direct ; la lecture groupée
    // est donnée par le test.
    static std::unique_ptr<RouterOsClient> relaisPar(RouterOsClient* direct,
                                                     RouterOsClient::FonctionGroupe groupe)
    {
        // The relay keeps the raw pointer to the direct client, so that client has to outlive it.
        // Single sentences go straight to the direct client, while grouped reads go to the given
        // function, which lets a test count them or hold them back.
        auto relais =
            RouterOsClient::parRelais([direct](QStringList mots) { return direct->talk(mots); });
        // The grouped read is installed before the connection, so the relay is complete by the
        // time a data object uses it.
        relais->setRelaisGroupe(std::move(groupe));
        attendre(relais->connect(QStringLiteral("admin"), QString()));
        return relais;
    }

private slots:
    void initTestCase()
    {
        preparerTest();
        m_store = new Store(QStringLiteral("Vantrel-tests"), this);
        // The form and the zone list are built in these tests without receiving a store, yet their
        // writes are read back from m_store: this global instance is what links them. It has to be
        // set before the first controller is created.
        Store::definirInstance(m_store);
        attendre(m_store->init());
    }

    // Called before each test function and again before each data row. Checks such as "exactly one
    // zone is stored" depend on this clean start.
    void init() { attendre(m_store->enregistrerRouteurs({})); }

    // Une zone ouverte range sa série sans attendre ; les travaux du coffre passant un à un, une
    // dernière écriture attendue laisse finir la sienne avant la fin du programme.
    void cleanupTestCase() { attendre(m_store->enregistrerRouteurs({})); }

    void formeJsonDansLOrdreDesChamps()
    {
        Routeur r;
        r.id = QStringLiteral("1700000000000000");
        r.nom = QStringLiteral("Zone Élite");
        r.serie = QStringLiteral("HCQ08ABC");
        // Comparing the bytes fixes three things at once: the order of the fields, the accents
        // written as plain UTF-8 instead of escapes, and the defaults written out in full, with
        // port 8728, user admin and a null remote reference.
        QCOMPARE(QByteArray::fromStdString(r.versJson().dump()),
                 QByteArray("{\"id\":\"1700000000000000\",\"nom\":\"Zone Élite\",\"hote\":\"\","
                            "\"port\":8728,\"tls\":false,\"utilisateur\":\"admin\","
                            "\"motDePasse\":\"\",\"telephone\":\"\",\"distant\":null,"
                            "\"serie\":\"HCQ08ABC\"}"));
        QCOMPARE(Routeur::depuisJson(nlohmann::json::parse(r.versJson().dump())), r);

        // Seule une zone de démonstration porte la clé qui la marque.
        r.demonstration = true;
        // The mark is written last, and just when it is true: the exact text compared above, for a
        // zone without it, does not contain the key.
        QVERIFY(QByteArray::fromStdString(r.versJson().dump()).endsWith(",\"demo\":true}"));
        QCOMPARE(Routeur::depuisJson(nlohmann::json::parse(r.versJson().dump())), r);
    }

    void lectureTolerante_data()
    {
        // The rule shown by the rows is that a missing or null field takes its default, while a
        // field of the wrong type makes the whole record unreadable. The id is the one required
        // field. In the unreadable rows the user and port columns are fillers, since the test does
        // not compare them.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("lisible");
        QTest::addColumn<QString>("utilisateur");
        QTest::addColumn<int>("port");

        QTest::newRow("id seul") << QByteArray(R"({"id":"a"})") << true << "admin" << 8728;
        QTest::newRow("nuls") << QByteArray(
                                     R"({"id":"a","utilisateur":null,"port":null,"distant":null})")
                              << true << "admin" << 8728;
        // An empty user is kept as it is: the default "admin" replaces an absent or null value,
        // not an empty one.
        QTest::newRow("utilisateur vide gardé")
            << QByteArray(R"({"id":"a","utilisateur":""})") << true << "" << 8728;
        QTest::newRow("clé inconnue")
            << QByteArray(R"({"id":"a","port":8729,"x":1})") << true << "admin" << 8729;
        QTest::newRow("sans id") << QByteArray(R"({"nom":"a"})") << false << "" << 0;
        QTest::newRow("id numérique") << QByteArray(R"({"id":12})") << false << "" << 0;
        QTest::newRow("port en texte")
            << QByteArray(R"({"id":"a","port":"8728"})") << false << "" << 0;
        // A port must be a whole number that fits its type. 8728.5 is not rounded and 99999999999
        // is not cut down: both reject the record.
        QTest::newRow("port décimal")
            << QByteArray(R"({"id":"a","port":8728.5})") << false << "" << 0;
        QTest::newRow("port démesuré")
            << QByteArray(R"({"id":"a","port":99999999999})") << false << "" << 0;
        QTest::newRow("tls en texte")
            << QByteArray(R"({"id":"a","tls":"true"})") << false << "" << 0;
        QTest::newRow("série numérique")
            << QByteArray(R"({"id":"a","serie":5})") << false << "" << 0;
        QTest::newRow("démonstration en texte")
            << QByteArray(R"({"id":"a","demo":"oui"})") << false << "" << 0;
    }

    void lectureTolerante()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, lisible);
        const auto r = Routeur::depuisJson(nlohmann::json::parse(json.toStdString()));
        QCOMPARE(r.has_value(), lisible);
        // Only a readable record holds a value to look into, so this guard must stay in front of
        // the two comparisons. QTEST takes the expected value from the column it names.
        if (lisible) {
            QTEST(r->utilisateur, "utilisateur");
            QTEST(r->port, "port");
        }
    }

    // Un seul enregistrement illisible rend toute la liste illisible : elle se lit vide.
    void listeEntiereOuRien_data()
    {
        // A count of zero stands both for an empty list and for a text that could not be read;
        // this function does not tell the two apart. With one good record and one bad, the
        // expected count is 0 and not 1.
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("nombre");
        QTest::newRow("vide") << QByteArray() << 0;
        QTest::newRow("tableau vide") << QByteArray("[]") << 0;
        QTest::newRow("deux zones") << QByteArray(R"([{"id":"a"},{"id":"b"}])") << 2;
        QTest::newRow("une sans id") << QByteArray(R"([{"id":"a"},{"nom":"b"}])") << 0;
        QTest::newRow("un élément texte") << QByteArray(R"([{"id":"a"},"b"])") << 0;
        QTest::newRow("objet") << QByteArray(R"({"id":"a"})") << 0;
        QTest::newRow("JSON tronqué") << QByteArray(R"([{"id":"a")") << 0;
        // The byte 0xff can never occur in valid UTF-8, so this row checks that badly encoded text
        // ends in an empty list and not in an exception reaching the caller.
        QTest::newRow("UTF-8 invalide") << QByteArray("[{\"id\":\"\xff\"}]") << 0;
    }

    void listeEntiereOuRien()
    {
        QFETCH(QByteArray, texte);
        // QTEST wants the same type as the column, which holds an int, while size() returns a
        // wider type; hence the cast.
        QTEST(static_cast<int>(routeursDepuisTexte(texte).size()), "nombre");
    }

    // La fiche d'une nouvelle zone, le port qui suit TLS, l'enregistrement et ses contrôles.
    void ficheNouvelleZone()
    {
        // A form that was given no zone id is the form of a new zone, and it starts out with the
        // default port and user.
        SiteEditControleur fiche;
        QCOMPARE(fiche.nouvelle(), true);
        QCOMPARE(fiche.property("port").toString(), QStringLiteral("8728"));
        QCOMPARE(fiche.property("utilisateur").toString(), QStringLiteral("admin"));

        // Each change of TLS rewrites the port, even one typed by hand. Here the port goes to the
        // TLS value, 9000 is typed over it, and switching TLS off then on again ends at 8729, not
        // 9000.
        fiche.setTls(true);
        fiche.setProperty("port", QStringLiteral("9000"));
        fiche.setTls(false);
        fiche.setTls(true);
        QCOMPARE(fiche.property("port").toString(), QStringLiteral("8729"));

        // Une nouvelle zone rangée ne ferme pas la fiche : la proposition de l'accès à distance
        // passe d'abord.
        QSignalSpy fermetures(&fiche, &SiteEditControleur::ferme);
        QSignalSpy rangees(&fiche, &SiteEditControleur::nouvelleEnregistree);
        // Without a host nothing is stored: the form shows the message and the signal for a newly
        // stored zone stays silent. The same form can then be corrected and saved, as the next
        // step does.
        attendre(fiche.enregistrerZone());
        QCOMPARE(fiche.message(), QStringLiteral("L'adresse IP est obligatoire."));
        QCOMPARE(rangees.count(), 0);

        // Saving trims the spaces around the host and the name. The text "abc" is not a number, so
        // the port falls back to the default that goes with TLS, which is still on: 8729.
        fiche.setProperty("hote", QStringLiteral("  10.0.0.1 "));
        fiche.setProperty("nom", QStringLiteral(" MARCHÉ "));
        fiche.setProperty("port", QStringLiteral("abc"));
        attendre(fiche.enregistrerZone());
        QCOMPARE(fermetures.count(), 0);
        QCOMPARE(rangees.count(), 1);
        const QList<Routeur> zones = m_store->routeurs();
        QCOMPARE(zones.size(), 1);
        QCOMPARE(rangees[0][0].toString(), zones.first().id);
        QCOMPARE(zones.first().hote, QStringLiteral("10.0.0.1"));
        QCOMPARE(zones.first().nom, QStringLiteral("MARCHÉ"));
        QCOMPARE(zones.first().port, 8729);
        // The id is made up by the form when it saves. toLongLong() gives 0 for a text that is not
        // a number, so this line checks that the id is numeric as well as large enough.
        QVERIFY(zones.first().id.toLongLong() > 1700000000000000LL);
    }

    // Entrée puis le bouton, pendant que le trousseau écrit : une seule zone, et le bouton est
    // occupé jusqu'à la fin.
    void enregistrementUneSeuleFois()
    {
        SiteEditControleur fiche;
        fiche.setProperty("hote", QStringLiteral("10.0.0.1"));
        QSignalSpy rangees(&fiche, &SiteEditControleur::nouvelleEnregistree);
        // enregistrer() starts the save and returns before it is finished, so the busy state is
        // visible at once. The second call arrives during that time and has to be ignored.
        fiche.enregistrer();
        QVERIFY(fiche.enEnregistrement());
        fiche.enregistrer();
        QTRY_COMPARE(rangees.count(), 1);
        // Polling stops at the first signal, so a second save would go unnoticed. These 50 ms give
        // it time to show up before the count is read again.
        QTest::qWait(50);
        QCOMPARE(rangees.count(), 1);
        QCOMPARE(m_store->routeurs().size(), 1);
        QVERIFY(!fiche.enEnregistrement());
    }

    // Changer le nom d'une zone garde sa référence distante et son numéro de série.
    // Ni la référence distante, ni la série, ni la marque de la zone de démonstration.
    void modificationGardeDistantEtSerie()
    {
        // These three fields are not filled in through the form during this test. A save that
        // built a fresh Routeur from the visible fields would lose them, so it has to start from
        // the stored zone and change just what was edited.
        Routeur zone = zoneVers(8728);
        zone.distant = QStringLiteral("r9f1db11974db96c6");
        zone.serie = QStringLiteral("HF709B3KQ4M");
        zone.demonstration = true;
        attendre(m_store->ajouterOuMettreAJour(zone));

        SiteEditControleur fiche;
        fiche.setZoneId(zone.id);
        QCOMPARE(fiche.nouvelle(), false);
        fiche.setProperty("nom", QStringLiteral("Nouveau nom"));
        attendre(fiche.enregistrerZone());
        const Routeur relue = m_store->routeurs().first();
        QCOMPARE(relue.nom, QStringLiteral("Nouveau nom"));
        QCOMPARE(relue.distant, zone.distant);
        QCOMPARE(relue.serie, zone.serie);
        QVERIFY(relue.demonstration);

        // The deletion applies to the zone given by setZoneId(), after which the store is empty
        // again.
        attendre(fiche.supprimerZone());
        QVERIFY(m_store->routeurs().isEmpty());
    }

    void testDeConnexion_data()
    {
        // The column "fermer" replaces the router's port with a closed one. The messages are
        // compared whole, and the successful one includes the router's name, model and version, so
        // it also proves that those were read after the login.
        QTest::addColumn<QString>("motDePasse");
        QTest::addColumn<bool>("fermer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("réussi") << "" << false << true
                                << "Connecte a \"MikroTik\" — hAP ac^2 RouterOS 7.16.2 (stable)";
        QTest::newRow("mauvais mot de passe")
            << "faux" << false << false << "Identifiant ou mot de passe incorrect.";
        QTest::newRow("port fermé")
            << "" << true << false
            << "Connexion refusée : le service API est-il actif sur le routeur ?";
    }

    void testDeConnexion()
    {
        QFETCH(QString, motDePasse);
        QFETCH(bool, fermer);
        RouteurSimule routeur;
        // ecouter() is called just when the port is meant to be open; otherwise the simulated
        // router does not listen at all and the form is pointed at a port nobody serves.
        const quint16 port = fermer ? portFerme() : routeur.ecouter();
        SiteEditControleur fiche;
        // The spaces are deliberate: the connection test has to trim the host itself, since it
        // works on what is typed and does not go through a save. It also leaves the store empty,
        // as the last line checks.
        fiche.setProperty("hote", QStringLiteral(" 127.0.0.1 "));
        fiche.setProperty("port", QString::number(port));
        fiche.setProperty("motDePasse", motDePasse);
        attendre(fiche.testerConnexion());
        QCOMPARE(fiche.enTest(), false);
        QTEST(fiche.messageOk(), "ok");
        QTEST(fiche.message(), "message");
        QVERIFY(m_store->routeurs().isEmpty());
    }

    // Un certificat changé : le test le dit, et la confiance accordée le fait accepter.
    void certificatChange()
    {
        // The first certificate met for this address is accepted and remembered. The router then
        // changes identity while keeping its port, so the second attempt finds a different
        // certificate at a known address and is refused.
        RouteurSimule routeur;
        const quint16 port = routeur.ecouterTls(genererIdentite());
        SiteEditControleur fiche;
        fiche.setProperty("hote", QStringLiteral("127.0.0.1"));
        fiche.setTls(true);
        // The port is set after TLS on purpose, because setTls() would overwrite it with the
        // default port.
        fiche.setProperty("port", QString::number(port));
        attendre(fiche.testerConnexion());
        QVERIFY(fiche.messageOk());

        routeur.changerIdentiteTls(genererIdentite());
        attendre(fiche.testerConnexion());
        QVERIFY(!fiche.messageOk());
        QVERIFY(fiche.certificatChange());
        QVERIFY(fiche.message().contains(QStringLiteral("certificat du routeur a changé")));

        // This call is not awaited, and it runs the connection test again by itself: the success
        // message appears without another testerConnexion(). Hence the polling on the next line.
        fiche.accepterCertificat();
        QTRY_VERIFY(fiche.messageOk());
        QVERIFY(!fiche.certificatChange());
    }

    // Sept zones : bleu, vert, violet, orange, cyan, rose, puis bleu à nouveau.
    void cartesDesZones()
    {
        QList<Routeur> zones;
        for (int i = 0; i < 7; ++i)
            zones.append(zoneVers(8728, QString::number(i)));
        // A zone without a name takes its host as title, which is what card 1 must show.
        zones[1].nom.clear();
        zones[2].tls = true;
        zones[2].port = 8729;
        attendre(m_store->enregistrerRouteurs(zones));

        SitesControleur liste;
        const QVariantList cartes = liste.zones();
        QCOMPARE(cartes.size(), 7);
        const QStringList attendues{"#2e7cf6", "#12b76a", "#7a5af8", "#f79009",
                                    "#06aed4", "#f63d68", "#2e7cf6"};
        // There are six colours, taken by position in the list: index 6 is 6 modulo 6, so it shows
        // the first blue again. The colour is not stored with the zone, hence it depends on the
        // place the zone has in the list.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(cartes[i].toMap().value("couleur").value<QColor>().name(), attendues[i]);
        QCOMPARE(cartes[1].toMap().value("titre").toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(cartes[2].toMap().value("adresse").toString(),
                 QStringLiteral("127.0.0.1:8729  ·  TLS"));
    }

    void ouvertureDUneZone()
    {
        RouteurSimule routeur;
        attendre(m_store->enregistrerRouteurs(
            {zoneVers(routeur.ecouter(), "ok"), zoneVers(portFerme(), "muette")}));
        SitesControleur liste;
        QSignalSpy messages(&liste, &SitesControleur::message);
        std::unique_ptr<HomeControleur> accueil;
        // The client has to be taken while the signal is being emitted. The handler does it by
        // building the home at once; an opening where nobody takes the client ends with the client
        // destroyed, as remiseDuClient() checks.
        QObject::connect(&liste, &SitesControleur::zoneOuverte,
                         [&accueil](RouterOsClient* client, const Routeur& zone) {
                             QVERIFY(client->estConnecte());
                             accueil = accueilPour(client, zone);
                         });

        attendre(liste.ouvrirZone(QStringLiteral("ok")));
        QVERIFY(accueil && accueil->donnees());
        // The zone still counts as being opened after success, until zoneFermee() is called. That
        // call is made before the second opening below.
        QCOMPARE(liste.enOuverture(), QStringLiteral("ok"));
        QCOMPARE(accueil->donnees()->zone().nom, QStringLiteral("Zone ok"));
        QTRY_COMPARE(accueil->donnees()->utilisateursCharges(), 1);
        // A QPointer turns null when its object is destroyed. It is taken before the reset, so the
        // next check proves that the home took its client down with it.
        const QPointer<RouterOsClient> client = accueil->client();
        accueil.reset();
        QVERIFY(!client);
        liste.zoneFermee();
        QVERIFY(messages.isEmpty());

        // This zone has no remote reference, so no way is left once the local connection fails.
        // Exactly one message is expected, and the list must leave its opening state on its own,
        // without zoneFermee().
        attendre(liste.ouvrirZone(QStringLiteral("muette")));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().first().toString(),
                 QStringLiteral("Routeur injoignable. Activez l'accès à distance depuis les "
                                "réglages, en étant sur place."));
        QCOMPARE(liste.enOuverture(), QString());
    }

    // Le routeur de démonstration se trouve depuis le dossier de l'exécutable, qu'il soit à côté,
    // dans la construction ou installé par le paquet ; un fichier qui ne s'exécute pas n'est pas
    // pris.
    void programmeDeDemonstration_data()
    {
        // The paths are relative to a temporary root where "bin" plays the folder of the
        // executable. The program is looked for in that folder, in a neighbouring "simulation"
        // folder and in a neighbouring "libexec/vantrel" folder.
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("executable");
        QTest::newRow("à côté") << "bin/routeur-simule" << true;
        QTest::newRow("construction") << "simulation/routeur-simule" << true;
        QTest::newRow("paquet") << "libexec/vantrel/routeur-simule" << true;
        QTest::newRow("non exécutable") << "libexec/vantrel/routeur-simule" << false;
    }

    void programmeDeDemonstration()
    {
        QFETCH(QString, place);
        QFETCH(bool, executable);
        QTemporaryDir racine;
        QDir(racine.path()).mkpath(QStringLiteral("bin"));
        // Creates the folder of the program itself; for the row "bin/routeur-simule" it exists
        // already, which mkpath() accepts.
        QDir(racine.path()).mkpath(QFileInfo(place).path());
        QFile programme(racine.filePath(place));
        QVERIFY(programme.open(QIODevice::WriteOnly));
        programme.close();
        // The last two rows share the same path and differ just by this permission, so it alone
        // decides between a found program and an empty result.
        if (executable)
            programme.setPermissions(programme.permissions() | QFile::ExeOwner);

        // The expected path is the canonical one, so the comparison still holds when the temporary
        // folder is reached through a symbolic link.
        QCOMPARE(RouteurDemonstration::programmeDepuis(racine.filePath(QStringLiteral("bin"))),
                 executable ? QFileInfo(programme).canonicalFilePath() : QString());
    }

    // Le routeur de démonstration ne démarre pas : l'exploitant le lit, la liste ne reste pas en
    // ouverture, et la zone est là pour un nouvel essai.
    void demonstrationQuiNeDemarrePas()
    {
        // The variable replaces the program to start. /bin/false exits immediately with an error,
        // which stands in for a demonstration router that fails to start.
        qputenv("VANTREL_ROUTEUR_SIMULE", "/bin/false");
        SitesControleur liste;
        QSignalSpy messages(&liste, &SitesControleur::message);
        QSignalSpy ouverte(&liste, &SitesControleur::zoneOuverte);
        attendre(liste.ouvrirDemonstration());
        // Removed before the checks, because a failed QCOMPARE leaves the function at once and the
        // variable would then still be set for the tests that follow.
        qunsetenv("VANTREL_ROUTEUR_SIMULE");
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().first().toString(),
                 QStringLiteral("Le routeur de démonstration n'a pas démarré."));
        QCOMPARE(ouverte.count(), 0);
        QCOMPARE(liste.enOuverture(), QString());
        // The zone is stored before the router is started, so it remains after the failure and a
        // new attempt finds it.
        QCOMPARE(m_store->routeurs().size(), 1);
        QVERIFY(m_store->routeurs().first().demonstration);
    }

    // En un clic : la zone de démonstration s'ajoute, le routeur simulé du projet démarre avec
    // ses données, et la zone s'ouvre dessus. Le second essai rouvre la même zone sur le même
    // routeur.
    void zoneDeDemonstration()
    {
        SitesControleur liste;
        std::unique_ptr<HomeControleur> accueil;
        QObject::connect(&liste, &SitesControleur::zoneOuverte,
                         [&accueil](RouterOsClient* client, const Routeur& zone) {
                             accueil = accueilPour(client, zone);
                         });

        attendre(liste.ouvrirDemonstration());
        QVERIFY(accueil && accueil->donnees());
        // A copy, not a reference: the home that owns the original is destroyed before the port is
        // compared below.
        const Routeur zone = accueil->donnees()->zone();
        QVERIFY(zone.demonstration);
        QCOMPARE(zone.nom, QStringLiteral("Démonstration"));
        QVERIFY(zone.port != 0);
        // Les données de démonstration : des forfaits et des tickets déjà là.
        QTRY_VERIFY(accueil->donnees()->utilisateursCharges() > 0);
        QCOMPARE(liste.zones().size(), 1);
        QCOMPARE(liste.zones().first().toMap().value("adresse").toString(),
                 QStringLiteral("Routeur de démonstration"));
        // The home goes first, and with it the client; the list is told afterwards that the zone
        // is closed, which allows it to open the zone again.
        accueil.reset();
        liste.zoneFermee();

        attendre(liste.ouvrirDemonstration());
        QVERIFY(accueil);
        // The same port on both openings, with one stored zone, shows that the second click reused
        // the running router instead of starting another.
        QCOMPARE(accueil->donnees()->zone().port, zone.port);
        QCOMPARE(m_store->routeurs().size(), 1);
        accueil.reset();
        liste.zoneFermee();
    }

    // Le client n'a qu'un propriétaire à chaque instant, et aucun chemin ne le perd : accueil
    // jamais créé, détruit avant d'avoir démarré, ou créé deux fois.
    void remiseDuClient_data()
    {
        // Each letter describes one home created while the signal is emitted: "a" is one that
        // starts normally, "d" one that is destroyed before componentComplete(). The empty text
        // means that nobody reacts at all.
        QTest::addColumn<QString>("accueils");
        QTest::addColumn<bool>("ouverte");
        QTest::newRow("aucun accueil") << "" << false;
        QTest::newRow("détruit avant son départ") << "d" << false;
        QTest::newRow("un accueil") << "a" << true;
        QTest::newRow("deux accueils") << "aa" << true;
    }

    void remiseDuClient()
    {
        QFETCH(QString, accueils);
        QFETCH(bool, ouverte);
        RouteurSimule routeur;
        const Routeur zone = zoneVers(routeur.ecouter());
        attendre(m_store->ajouterOuMettreAJour(zone));
        SitesControleur liste;
        QPointer<RouterOsClient> client;
        std::vector<std::unique_ptr<HomeControleur>> crees;
        QObject::connect(&liste, &SitesControleur::zoneOuverte,
                         [&](RouterOsClient* remis, const Routeur& ouverte) {
                             client = remis;
                             for (QChar c : accueils) {
                                 if (c == u'a') {
                                     crees.push_back(accueilPour(remis, ouverte));
                                 } else {
                                     // The home receives the client but dies at the end of this
                                     // loop turn without having started. Setting the client must
                                     // therefore not take ownership of it, or the list would be
                                     // left with a dangling pointer.
                                     HomeControleur detruit;
                                     detruit.setClient(remis);
                                     detruit.setZone(ouverte);
                                 }
                             }
                         });
        attendre(liste.ouvrirZone(zone.id));
        // When the zone is expected to stay open, the client must still be alive here. In the
        // other rows it must be gone already, and the list must no longer be in its opening state.
        QVERIFY(client || !ouverte);
        QCOMPARE(liste.enOuverture().isEmpty(), !ouverte);
        if (!ouverte) {
            QVERIFY(!client);
            return;
        }
        // The first home to start becomes the parent of the client. The second finds it already
        // taken and stays without data, so the client is not destroyed twice when both homes go.
        QCOMPARE(client->parent(), crees.front().get());
        QVERIFY(crees.front()->donnees());
        if (crees.size() > 1)
            QVERIFY(!crees.back()->donnees());
        crees.clear();
        QVERIFY(!client);
    }

    // Un certificat qui a changé n'est pas un routeur injoignable, et ne passe pas par le relais :
    // l'écran le dit et ouvre la fiche de la zone, qui refait le test et propose la confiance.
    void certificatChangeALOuverture()
    {
        RouteurSimule routeur;
        // The zone has a remote reference, so the relay would be a possible way out. The test
        // shows that a changed certificate does not lead there: zoneOuverte stays at one emission
        // and a message is shown instead.
        Routeur zone = zoneVers(routeur.ecouterTls(genererIdentite()));
        zone.tls = true;
        zone.distant = QStringLiteral("r9f1db11974db96c6");
        attendre(m_store->ajouterOuMettreAJour(zone));
        SitesControleur liste;
        QSignalSpy ouvertes(&liste, &SitesControleur::zoneOuverte);
        QSignalSpy messages(&liste, &SitesControleur::message);
        QSignalSpy aVerifier(&liste, &SitesControleur::certificatAVerifier);
        // This first opening succeeds and records the certificate. Without it the later change of
        // identity would simply look like a first meeting and be accepted.
        attendre(liste.ouvrirZone(zone.id));
        QCOMPARE(ouvertes.count(), 1);

        routeur.changerIdentiteTls(genererIdentite());
        attendre(liste.ouvrirZone(zone.id));
        QCOMPARE(ouvertes.count(), 1);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().first().toString(),
                 QStringLiteral("Le certificat du routeur a changé. Vérifiez-le dans la fiche de "
                                "la zone avant de lui faire confiance."));
        QCOMPARE(aVerifier.count(), 1);
        QCOMPARE(aVerifier.first().first().toString(), zone.id);
        QVERIFY(liste.enOuverture().isEmpty());

        SiteEditControleur fiche;
        fiche.setZoneId(zone.id);
        // With this property set, the form runs the connection test as soon as componentComplete()
        // is called, so both the zone and the property must be in place before that call.
        fiche.setProperty("testerAuDebut", true);
        fiche.componentComplete();
        QTRY_VERIFY(fiche.certificatChange());
        fiche.accepterCertificat();
        QTRY_VERIFY(fiche.messageOk());
    }

    // Les compteurs disent « jamais chargé » (0) puis « chargé » (1) ; la série lue est rangée
    // une seule fois.
    void rafraichissementComplet()
    {
        RouteurSimule routeur;
        // The stored serial differs from the one the simulated router reports, so the first
        // refresh has exactly one thing to write.
        Routeur zone = zoneVers(routeur.ecouter());
        zone.serie = QStringLiteral("ANCIENNE");
        attendre(m_store->ajouterOuMettreAJour(zone));
        auto client = clientVers(zone.port);
        Donnees donnees(client.get(), zone, m_store);
        QCOMPARE(donnees.utilisateursCharges(), 0);
        QCOMPARE(donnees.ventesCalculees(), 0);

        // Read after the zone was stored, so that the next step of the counter can come just from
        // the serial number.
        const int revision = m_store->revision();
        attendre(donnees.rafraichirTout());
        QCOMPARE(donnees.utilisateursCharges(), 1);
        QCOMPARE(donnees.ventesCalculees(), 1);
        QCOMPARE(donnees.erreur(), std::nullopt);
        QVERIFY(!donnees.ressource().valeur(u"version").isEmpty());
        QVERIFY(donnees.profils().contains(QStringLiteral("default")));
        // The refresh does not wait for the serial to be written to the store, hence the polling
        // here and on the revision.
        QTRY_COMPARE(m_store->routeurs().first().serie, QStringLiteral("HF709B3KQ4M"));
        QTRY_COMPARE(m_store->revision(), revision + 1);

        attendre(donnees.rafraichirTout());
        // The second refresh reads the same serial and must not write it again. The short wait
        // gives an unwanted write the time to move the revision.
        QTest::qWait(50);
        QCOMPARE(m_store->revision(), revision + 1);
        QCOMPARE(donnees.utilisateursCharges(), 2);
    }

    // Les ventes lues sont gardées sur cet ordinateur : un routeur remis à zéro ne les efface
    // pas des chiffres de sa zone ; la liste des zones en fait les recettes de toutes, sans
    // routeur ; une zone supprimée emporte les siennes.
    void ventesGardeesEtRecettesDesZones()
    {
        QTemporaryDir dossier;
        ArchiveVentes archive(dossier.filePath(QStringLiteral("ventes.sqlite")));
        QVERIFY(attendre(archive.ouvrir()));
        // Data objects, the form and the takings all reach the archive through this global
        // instance. It is set before the first Donnees is created, and archivee() confirms below
        // that it was picked up.
        ArchiveVentes::definirInstance(&archive);
        const QDate aujourdhui = QDate::currentDate();
        const QDate ilYaTroisJours = aujourdhui.addDays(-3);

        RouteurSimule routeurA;
        // Zone A gets two sales today and one three days ago, zone B one today, at 500 each. That
        // gives 1000 today and 1500 over seven days for A, and 500 for B.
        ajouterVente(routeurA.routeros(), aujourdhui, QStringLiteral("a1"));
        ajouterVente(routeurA.routeros(), aujourdhui, QStringLiteral("a2"));
        ajouterVente(routeurA.routeros(), ilYaTroisJours, QStringLiteral("a3"));
        RouteurSimule routeurB;
        ajouterVente(routeurB.routeros(), aujourdhui, QStringLiteral("b1"));
        const Routeur zoneA = zoneVers(routeurA.ecouter(), QStringLiteral("A"));
        const Routeur zoneB = zoneVers(routeurB.ecouter(), QStringLiteral("B"));
        attendre(m_store->enregistrerRouteurs({zoneA, zoneB}));
        for (const Routeur& zone : {zoneA, zoneB}) {
            auto client = clientVers(zone.port);
            Donnees donnees(client.get(), zone, m_store);
            QVERIFY(donnees.archivee());
            attendre(donnees.rafraichirTout());
            // The sales are written to the archive in the background, so the count is polled. A
            // must reach 3 and B 1, which also shows that the zones are kept apart.
            QTRY_COMPARE(attendre(archive.nombreVentes(zone.id)), zone.id == u"A" ? 3 : 1);
            attendre(client->close());
        }

        // Le routeur de A remis à zéro : ses ventes comptent encore, sans « .id ».
        {
            RouteurSimule neuf;
            // Same id but a new port, behind which stands a router without any sale. The archive
            // is looked up by zone id, so the three sales are still found.
            Routeur zone = zoneA;
            zone.port = neuf.ecouter();
            auto client = clientVers(zone.port);
            Donnees donnees(client.get(), zone, m_store);
            attendre(donnees.rafraichirTout());
            QCOMPARE(donnees.ventes().size(), 3);
            QCOMPARE(donnees.aujourdhui(), 1000);
            // The last of the seven days is today, so it equals the two sales of the day and
            // leaves out the one from three days ago.
            QCOMPARE(donnees.septJours().back(), 1000);
            // The empty id marks a sale known from the archive and absent from the router.
            QVERIFY(std::all_of(donnees.ventes().begin(), donnees.ventes().end(),
                                [](const Vente& v) { return v.id.isEmpty(); }));
            attendre(client->close());
        }

        RecettesZones recettes;
        attendre(recettes.relire());
        const QVariantMap a = recettes.parZone().value(QStringLiteral("A")).toMap();
        const QVariantMap b = recettes.parZone().value(QStringLiteral("B")).toMap();
        QCOMPARE(recettes.nombreZones(), 2);
        QCOMPARE(a.value("aujourdhui").toDouble(), 1000);
        QCOMPARE(a.value("septJours").toDouble(), 1500);
        // During the first three days of a month the older sale belongs to the month before. Run
        // on the 2nd, it would be counted over seven days but not in the month, leaving 1000
        // instead of 1500.
        QCOMPARE(a.value("mois").toDouble(),
                 ilYaTroisJours.month() == aujourdhui.month() ? 1500 : 1000);
        QVERIFY(a.value("lecture").toString().startsWith(QStringLiteral("aujourd'hui à ")));
        // The overall figures are the sum of the zones: for today, 1000 from A and 500 from B make
        // 1500.
        for (const char* cle : {"aujourdhui", "septJours", "mois"})
            QCOMPARE(recettes.ensemble().value(cle).toDouble(),
                     a.value(cle).toDouble() + b.value(cle).toDouble());

        SiteEditControleur fiche;
        fiche.setZoneId(QStringLiteral("A"));
        // The number of kept sales is read in the background once the zone is set, so it is
        // polled. Deleting the zone then removes its three sales as well, and the takings read
        // again are those of B alone.
        QTRY_COMPARE(fiche.ventesGardees(), 3);
        attendre(fiche.supprimerZone());
        QCOMPARE(attendre(archive.nombreVentes(QStringLiteral("A"))), 0);
        attendre(recettes.relire());
        QCOMPARE(recettes.nombreZones(), 1);
        QCOMPARE(recettes.ensemble().value("aujourdhui").toDouble(), 500);
        // The archive is local to this test, so the global instance is withdrawn before it goes
        // out of scope, and the tests that follow run without an archive.
        ArchiveVentes::definirInstance(nullptr);
    }

    void texteLecture_data()
    {
        QTest::addColumn<QDateTime>("lecture");
        QTest::addColumn<QString>("texte");
        // The test passes noon on this day as the current time, so the rows do not depend on the
        // real clock. What counts is the calendar day and not the elapsed hours: 23:59 the day
        // before is barely twelve hours earlier, yet it reads "hier". The year is written just
        // when it differs, and an invalid date gives an empty text.
        const QDate jour(2026, 12, 17);
        QTest::newRow("aujourd'hui") << QDateTime(jour, QTime(0, 5)) << "aujourd'hui à 00h05";
        QTest::newRow("hier") << QDateTime(jour.addDays(-1), QTime(23, 59)) << "hier à 23h59";
        QTest::newRow("cette année")
            << QDateTime(QDate(2026, 1, 2), QTime(9, 0)) << "le 02/01 à 09h00";
        QTest::newRow("l'an passé")
            << QDateTime(QDate(2025, 12, 31), QTime(18, 7)) << "le 31/12/2025 à 18h07";
        QTest::newRow("jamais") << QDateTime() << "";
    }

    void texteLecture()
    {
        QFETCH(QDateTime, lecture);
        QFETCH(QString, texte);
        QCOMPARE(RecettesZones::texteLecture(lecture, QDateTime(QDate(2026, 12, 17), QTime(12, 0))),
                 texte);
    }

    // En direct, les lectures du rafraîchissement complet partent ensemble, chacune étiquetée :
    // un routeur muet les a toutes reçues sans en avoir servi aucune. Sa connexion tenue pour
    // morte, une autre est tentée une fois (muette aussi, elle ne va pas plus loin que
    // l'identification), et l'échec se lit.
    void rafraichissementDirectEnUneRafale()
    {
        RouteurSimule routeur;
        const Routeur zone = zoneVers(routeur.ecouter());
        // The last argument shortens the client's waiting time to 300 ms, so that a silent router
        // is given up on quickly.
        auto client = std::make_unique<RouterOsClient>(
            QStringLiteral("127.0.0.1"), zone.port, false, m_store, std::chrono::milliseconds(300));
        attendre(client->connect(QStringLiteral("admin"), QString()));
        // Silenced after the login, so that the first connection is established and the reads
        // really leave on it.
        routeur.rendreMuet(true);
        Donnees donnees(client.get(), zone, m_store);
        attendre(donnees.rafraichirTout());
        QStringList recues;
        // The argument selects one accepted connection, counted from 1. The login is skipped
        // because it is not one of the refresh's reads; each remaining sentence must end with its
        // tag, which is what allows several to be in flight together.
        for (const QStringList& mots : routeur.phrasesRecues(1)) {
            if (mots.first() == u"/login")
                continue;
            QVERIFY(mots.last().startsWith(u".tag="));
            recues.append(mots.first());
        }
        QCOMPARE(recues, (QStringList{"/system/resource/print", "/ip/hotspot/active/print",
                                      "/system/routerboard/print", "/system/device-mode/print",
                                      "/ip/hotspot/user/profile/print", "/ip/hotspot/user/print",
                                      "/system/script/print"}));
        // The second connection holds a single sentence because its login gets no answer either.
        // No refresh was completed, so the counter of loaded tickets stays at 0.
        QCOMPARE(routeur.connexionsAcceptees(), 2);
        QCOMPARE(routeur.phrasesRecues(2).size(), 1);
        QVERIFY(donnees.erreur().has_value());
        QCOMPARE(donnees.utilisateursCharges(), 0);
    }

    // La fiche changée dans les réglages pendant que la zone est ouverte passe aux données (le
    // téléphone des tickets réimprimés, le nom de l'accueil) ; une autre zone n'y change rien.
    void laFicheSuitLesReglages()
    {
        RouteurSimule routeur;
        Routeur zone = zoneVers(routeur.ecouter());
        attendre(m_store->ajouterOuMettreAJour(zone));
        auto client = clientVers(zone.port);
        Donnees donnees(client.get(), zone, m_store);
        QSignalSpy changements(&donnees, &Donnees::zoneChanged);

        Routeur autre = zone;
        // A different id makes this a second zone in the store even though host and port are the
        // same. The data object compares by id and must not react.
        autre.id = QStringLiteral("autre-zone");
        autre.nom = QStringLiteral("Autre");
        attendre(m_store->ajouterOuMettreAJour(autre));
        QCOMPARE(changements.count(), 0);

        // Here the id is unchanged, so the store updates the zone and the open data object follows
        // at once, without asking the router anything.
        zone.nom = QStringLiteral("Cyber du marché");
        zone.telephone = QStringLiteral("690 11 22 33");
        attendre(m_store->ajouterOuMettreAJour(zone));
        QCOMPARE(changements.count(), 1);
        QCOMPARE(donnees.nomZone(), QStringLiteral("Cyber du marché"));
        QCOMPARE(donnees.zone().telephone, QStringLiteral("690 11 22 33"));
    }

    // Les forfaits en vente suivent l'ordre du routeur, pas celui des noms, sans « default ».
    void forfaitsDansLOrdreDuRouteur()
    {
        RouteurSimule routeur;
        // In alphabetical order "Jour" would come before "Nuit", so the result can tell the two
        // orders apart. The simulated router also has a profile named "default", which must not be
        // offered.
        for (const char* nom : {"Nuit", "Jour", "Semaine"})
            routeur.routeros().ajouter(QStringLiteral("/ip/hotspot/user/profile"),
                                       {{QStringLiteral("name"), QString::fromLatin1(nom)}});
        const Routeur zone = zoneVers(routeur.ecouter());
        auto client = clientVers(zone.port);
        // A null store is accepted: without one the data object still loads everything it needs
        // for this check.
        Donnees donnees(client.get(), zone, nullptr);
        attendre(donnees.rafraichirTout());
        QStringList noms;
        for (const Forfait& f : donnees.forfaitsEnVente())
            noms.append(f.nom);
        QCOMPARE(noms, (QStringList{QStringLiteral("Nuit"), QStringLiteral("Jour"),
                                    QStringLiteral("Semaine")}));
    }

    // Les ventes refusées : les tickets sont là, les ventes non, et l'erreur se lit.
    void ventesRefusees()
    {
        RouteurSimule routeur;
        // One refused read does not cancel the others. The tickets are counted as loaded once, the
        // sales counter stays at 0, and the router's text is passed on unchanged as the error.
        routeur.refuserCommande(QStringLiteral("/system/script/print"),
                                QStringLiteral("not enough permissions (9)"));
        const Routeur zone = zoneVers(routeur.ecouter());
        auto client = clientVers(zone.port);
        Donnees donnees(client.get(), zone, m_store);
        attendre(donnees.rafraichirTout());
        QCOMPARE(donnees.utilisateursCharges(), 1);
        QCOMPARE(donnees.ventesCalculees(), 0);
        QCOMPARE(donnees.erreur(), QStringLiteral("not enough permissions (9)"));
    }

    // Un rafraîchissement léger qui échoue garde les listes et montre l'erreur jusqu'au suivant.
    void rafraichissementLegerEnEchec()
    {
        RouteurSimule routeur;
        routeur.routeros().ajouter(QStringLiteral("/ip/hotspot/user"),
                                   {{"name", "k7m2"}, {"password", "k7m2"}});
        const Routeur zone = zoneVers(routeur.ecouter());
        auto client = clientVers(zone.port);
        Donnees donnees(client.get(), zone, m_store);
        attendre(donnees.rafraichirTout());
        const int tickets = donnees.nbTickets();
        QCOMPARE(tickets, 1);

        // The refusal comes after a complete refresh, so there is something to keep: the ticket
        // count and the last known resource values must survive the failed read.
        routeur.refuserCommande(QStringLiteral("/system/resource/print"),
                                QStringLiteral("not enough permissions (9)"));
        attendre(donnees.rafraichirLeger());
        QVERIFY(donnees.erreur().has_value());
        QCOMPARE(donnees.nbTickets(), tickets);
        QVERIFY(!donnees.ressource().estVide());

        routeur.accepterCommande(QStringLiteral("/system/resource/print"));
        attendre(donnees.rafraichirLeger());
        QCOMPARE(donnees.erreur(), std::nullopt);
    }

    // À travers le relais : une seule demande groupée, et le même résultat.
    void rafraichissementGroupe()
    {
        RouteurSimule routeur;
        const Routeur zone = zoneVers(routeur.ecouter());
        auto direct = clientVers(zone.port);
        RouterOsClient* d = direct.get();
        // The counter is captured by reference, so it tells how often the whole refresh went
        // through the grouped function. One call must be enough for tickets, sales and resource
        // alike.
        int groupes = 0;
        auto relais = relaisPar(d, [d, &groupes](QList<QStringList> phrases) {
            ++groupes;
            return RouterOsCommands::lireGroupe(d, std::move(phrases));
        });

        Donnees donnees(relais.get(), zone, m_store);
        attendre(donnees.rafraichirTout());
        QCOMPARE(groupes, 1);
        QCOMPARE(donnees.utilisateursCharges(), 1);
        QCOMPARE(donnees.ventesCalculees(), 1);
        QVERIFY(!donnees.ressource().estVide());
    }

    // Le mode d'appareil se lit une fois par ouverture, en direct comme par le relais. Un routeur
    // qui n'a pas le menu (avant 7.13) ou qui le refuse ouvre sa zone comme avant : ni
    // avertissement, ni erreur. Les drapeaux se lisent en « true »/« false » comme en
    // « yes »/« no ».
    void avertissementDuModeAppareil_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<Attributs>("drapeaux");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("attendu");
        // The common end of the expected texts. What comes before varies: the functions that are
        // cut off, what follows from it, and a command that names just the flags to switch back
        // on.
        const QString fin = QStringLiteral(
            " dans le terminal du routeur, puis, dans les 5 minutes, appuyez sur son bouton reset "
            "ou mode, ou débranchez-le.");
        const QString home =
            QStringLiteral("Le mode d'appareil « home » de ce routeur coupe le planificateur et le "
                           "hotspot : les "
                           "tickets n'expireront jamais et aucun client ne peut se connecter. Pour "
                           "le changer, "
                           "lancez « /system/device-mode/update scheduler=yes hotspot=yes »") +
            fin;
        // Each case is doubled, once per way of reaching the router. The way is written at the end
        // of the row's name and the test reads it back from there, so a new row must end with it
        // too.
        for (const bool parRelais : {false, true}) {
            const char* voie = parRelais ? "relais" : "direct";
            QTest::addRow("7.16.2 home, %s", voie) << "7.16.2"
                                                   << "home" << Attributs{} << false << home;
            QTest::addRow("7.16.2 enterprise, %s", voie)
                << "7.16.2"
                << "enterprise" << Attributs{} << false << QString();
            // The mode is "home" here as well, but this version does not have the menu, so there
            // is nothing to warn about.
            QTest::addRow("6.49.10 sans menu, %s", voie)
                << "6.49.10"
                << "home" << Attributs{} << false << QString();
            QTest::addRow("7.9 sans menu, %s", voie) << "7.9"
                                                     << "home" << Attributs{} << false << QString();
            QTest::addRow("lecture refusee, %s", voie)
                << "7.16.2"
                << "home" << Attributs{} << true << QString();
            // A flag set explicitly wins over what the mode suggests. With the scheduler off and
            // the hotspot on, both the warning and the command mention the scheduler alone.
            QTest::addRow("planificateur seul, yes/no, %s", voie)
                << "7.18"
                << "advanced"
                << Attributs{{QStringLiteral("scheduler"), QStringLiteral("no")},
                             {QStringLiteral("hotspot"), QStringLiteral("yes")}}
                << false
                << QStringLiteral("Le mode d'appareil « advanced » de ce routeur coupe le "
                                  "planificateur : les tickets n'expireront jamais. Pour le "
                                  "changer, lancez « /system/device-mode/update scheduler=yes »") +
                       fin;
            QTest::addRow("hotspot seul, %s", voie)
                << "7.16.2"
                << "enterprise" << Attributs{{QStringLiteral("hotspot"), QStringLiteral("false")}}
                << false
                << QStringLiteral("Le mode d'appareil « enterprise » de ce "
                                  "routeur coupe le hotspot : aucun client ne "
                                  "peut se connecter. Pour le changer, lancez "
                                  "« /system/device-mode/update hotspot=yes »") +
                       fin;
        }
    }

    void avertissementDuModeAppareil()
    {
        QFETCH(QString, version);
        QFETCH(QString, mode);
        QFETCH(Attributs, drapeaux);
        QFETCH(bool, refuse);
        QFETCH(QString, attendu);
        OptionsRouteur options;
        options.version = version;
        options.modeAppareil = mode;
        RouteurSimule routeur(options);
        RouterOsSimule& ros = routeur.routeros();
        ros.ajouter(QStringLiteral("/ip/hotspot/user"), {{"name", "k7m2"}, {"password", "k7m2"}});
        const QString menu = QStringLiteral("/system/device-mode");
        // An empty set of flags leaves the mode's own values untouched. When flags are given, the
        // menu must exist and hold an entry, since its first element is the one modified; the rows
        // with flags use versions that have it.
        if (!drapeaux.isEmpty())
            ros.modifier(menu, ros.elements(menu).first().id, drapeaux);
        if (refuse)
            routeur.refuserCommande(menu + QStringLiteral("/print"),
                                    QStringLiteral("not enough permissions (9)"));
        const Routeur zone = zoneVers(routeur.ecouter());
        auto direct = clientVers(zone.port);
        RouterOsClient* d = direct.get();
        auto relais = relaisPar(d, [d](QList<QStringList> phrases) {
            return RouterOsCommands::lireGroupe(d, std::move(phrases));
        });
        // Both clients exist in every row, and the end of the row's name decides which one the
        // data object works with.
        const bool parRelais = QString::fromLatin1(QTest::currentDataTag()).endsWith(u"relais");
        Donnees donnees(parRelais ? relais.get() : d, zone, m_store);
        QSignalSpy avertissements(&donnees, &Donnees::avertissementAppareilChanged);
        const auto lectures = [&] {
            return std::count_if(routeur.phrasesRecues().cbegin(), routeur.phrasesRecues().cend(),
                                 [&](const PhraseRecue& p) {
                                     return p.mots.first() == menu + QStringLiteral("/print");
                                 });
        };

        // Two complete refreshes on the same data object. The mode is asked for during the first
        // and not again, even when the router refused to answer, and the warning is signalled at
        // most once, while the ticket and sales counters go up each time.
        for (int ouverture = 1; ouverture <= 2; ++ouverture) {
            attendre(donnees.rafraichirTout());
            QCOMPARE(donnees.avertissementAppareil(), attendu);
            QCOMPARE(avertissements.size(), attendu.isEmpty() ? 0 : 1);
            QCOMPARE(lectures(), 1);
            QCOMPARE(donnees.erreur(), std::nullopt);
            QCOMPARE(donnees.nbTickets(), 1);
            QCOMPARE(donnees.utilisateursCharges(), ouverture);
            QCOMPARE(donnees.ventesCalculees(), ouverture);
            QVERIFY(!donnees.ressource().estVide());
        }
    }

    // L'historique des onglets de l'accueil.
    void historiqueDesOnglets()
    {
        // The history starts with tab 0, so the choices give 0, 2, 4, 2. Going back shows 4, then
        // 2, then 0, and the next call returns false because nothing is left to go back to.
        HomeControleur accueil;
        for (int onglet : {2, 4, 2})
            accueil.aller(onglet);
        QList<int> vus;
        while (accueil.retour())
            vus.append(accueil.onglet());
        QCOMPARE(vus, (QList<int>{4, 2, 0}));

        // Le même onglet deux fois : deux entrées, un seul retour le garde.
        HomeControleur memeOnglet;
        memeOnglet.aller(1);
        memeOnglet.aller(1);
        QVERIFY(memeOnglet.retour());
        QCOMPARE(memeOnglet.onglet(), 1);

        // Après 40 choix, les 30 derniers restent : 29 retours, et le 30e quitte la zone.
        HomeControleur long_;
        // Of the choices 0 to 39 the last thirty remain, that is 10 to 39. Going back 29 times
        // leads from choice 39 to choice 10, whose tab is 10 modulo 6, so 4.
        for (int i = 0; i < 40; ++i)
            long_.aller(i % 6);
        QCOMPARE(long_.historique().size(), 30);
        int retours = 0;
        while (long_.retour())
            ++retours;
        QCOMPARE(retours, 29);
        QCOMPARE(long_.onglet(), 10 % 6);
    }

    // L'onglet des ventes ouvert deux fois lit les douze mois une seule fois.
    void douzeMoisUneFois()
    {
        RouteurSimule routeur;
        const Routeur zone = zoneVers(routeur.ecouter());
        attendre(m_store->ajouterOuMettreAJour(zone));
        // release() gives up the client because the home becomes its owner when it starts; a
        // second owner here would destroy it twice.
        const std::unique_ptr<HomeControleur> accueil =
            accueilPour(clientVers(zone.port).release(), zone);
        QTRY_COMPARE(accueil->donnees()->ventesCalculees(), 1);

        // The second call arrives while the long read started by the first is still under way, and
        // the third one after it has finished. Both must find that there is nothing to ask for.
        accueil->aller(HomeControleur::ongletVentes);
        accueil->aller(HomeControleur::ongletVentes);
        QTRY_VERIFY(accueil->donnees()->historiqueComplet());
        accueil->aller(HomeControleur::ongletVentes);
        QTest::qWait(50);
        QCOMPARE(lecturesSurDouzeMois(routeur), 1);
    }

    // Une nouvelle liste n'annonce que ses différences, et la vue lit ensuite exactement elle.
    void modeleLignes_data()
    {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("apres");
        QTest::addColumn<QStringList>("signaux");

        // The expected signals follow a fixed order: removals, then a change of order, then
        // insertions, then changed values. Neighbouring rows are grouped into one signal.
        QTest::newRow("premier remplissage") << ""
                                             << "a=1 b=2 c=3" << QStringList{"insertion 0-2"};
        QTest::newRow("ajout au milieu") << "a b c"
                                         << "a b x c" << QStringList{"insertion 2-2"};
        QTest::newRow("ajouts aux deux bouts")
            << "b c"
            << "a b c d" << QStringList{"insertion 0-0", "insertion 3-3"};
        QTest::newRow("ajouts groupés") << "a d"
                                        << "a b c d" << QStringList{"insertion 1-2"};
        QTest::newRow("retrait") << "a b c"
                                 << "a c" << QStringList{"retrait 1-1"};
        // Each position counts the removals already made. After "a" goes from row 0, "c" has moved
        // up to row 1, and once it is gone "e" stands at row 2.
        QTest::newRow("retraits épars")
            << "a b c d e"
            << "b d" << QStringList{"retrait 0-0", "retrait 1-1", "retrait 2-2"};
        QTest::newRow("valeur changée") << "a=1 b=2 c=3"
                                        << "a=1 b=5 c=3" << QStringList{"changement 1-1 valeur"};
        // Rows 1 and 2 have the same role changed and touch each other, so they share one signal,
        // which names that role alone.
        QTest::newRow("seul le rôle touché")
            << "a=1/x b=2/y c=3/z"
            << "a=1/x b=2/w c=3/v" << QStringList{"changement 1-2 note"};
        QTest::newRow("deux rôles") << "a=1/x"
                                    << "a=2/y" << QStringList{"changement 0-0 valeur,note"};
        QTest::newRow("ordre changé") << "a b c"
                                      << "c a b" << QStringList{"disposition"};
        // Traced: c leaves row 2, a b d is put in the order d a b, x enters at row 2, and a, now
        // at row 1, changes its value from 1 to 2.
        QTest::newRow("tout à la fois")
            << "a=1 b=1 c=1 d=1"
            << "d=1 a=2 x=1 b=1"
            << QStringList{"retrait 2-2", "disposition", "insertion 2-2", "changement 1-1 valeur"};
        QTest::newRow("vidée") << "a b c"
                               << "" << QStringList{"retrait 0-2"};
        QTest::newRow("rien de changé") << "a=1 b=2"
                                        << "a=1 b=2" << QStringList{};
        // Rows are matched by key, which duplicates make impossible. The model then resets, and
        // does so when the doubles are in the new list as well as when they are in the old one.
        QTest::newRow("clés en double") << "a b"
                                        << "a a b" << QStringList{"reinitialisation"};
        QTest::newRow("après des doubles") << "a a"
                                           << "a b" << QStringList{"reinitialisation"};
    }

    void modeleLignes()
    {
        QFETCH(QString, avant);
        QFETCH(QString, apres);
        QFETCH(QStringList, signaux);
        ModeleLignes modele(rolesDeTest);
        // The tester checks the model's behaviour at every signal and aborts on the first breach.
        // It is created before the first filling, so that step is covered too.
        QAbstractItemModelTester testeur(&modele,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
        modele.remplacer(rangees(avant));
        // Created after the first filling, so that just the signals of the second list are
        // compared.
        JournalModele journal(modele);
        modele.remplacer(rangees(apres));
        QCOMPARE(journal.vider(), signaux);
        QCOMPARE(contenu(modele), textes(rangees(apres)));
        QCOMPARE(modele.roleNames().value(Qt::UserRole + 1), QByteArray("valeur"));
    }

    // Une zone de 20 000 tickets : chaque changement reste un signal précis.
    void modeleDeVingtMilleLignes()
    {
        constexpr int nombre = 20000;
        QList<ModeleLignes::Rangee> lignes;
        for (int i = 0; i < nombre; ++i) {
            // The keys are hexadecimal and run from "*1" to "*4E20". They are all different, which
            // keeps the model from resetting.
            const QString cle = u'*' + QString::number(i + 1, 16).toUpper();
            lignes.append({cle, {cle, QString::number(i), QString()}});
        }
        ModeleLignes modele(rolesDeTest);
        // Le testeur relit tout le modèle à chaque signal : il suit les changements d'un signal
        // chacun, les 10 000 retraits se vérifient par leur journal et le contenu final.
        std::optional<QAbstractItemModelTester> testeur;
        testeur.emplace(&modele, QAbstractItemModelTester::FailureReportingMode::Fatal);
        JournalModele journal(modele);
        // The rows are captured by reference: each step below edits the list, then calls this to
        // check both the signals sent and the whole content read back.
        const auto remplacer = [&](const QStringList& signaux) {
            modele.remplacer(lignes);
            QCOMPARE(journal.vider(), signaux);
            QCOMPARE(contenu(modele), textes(lignes));
        };

        remplacer({"insertion 0-19999"});
        lignes[12345].valeurs[2] = QStringLiteral("vendu");
        remplacer({"changement 12345-12345 note"});
        lignes.removeAt(100);
        remplacer({"retrait 100-100"});
        lignes.insert(5000, {QStringLiteral("*NEUF"), {QStringLiteral("*NEUF"), "0", QString()}});
        remplacer({"insertion 5000-5000"});
        // Same keys and same values in another order, so one layout change must be enough, with no
        // removal or insertion.
        std::reverse(lignes.begin(), lignes.end());
        remplacer({"disposition"});

        // Une ligne sur deux part : 10 000 retraits, chacun à sa place.
        testeur.reset();
        QList<ModeleLignes::Rangee> restantes;
        QStringList retraits;
        for (int i = 0; i < lignes.size(); ++i) {
            // For an even i, i/2 rows before it are already gone, so it stands at i - i/2, which
            // is i/2 again. Row 4 for example goes after rows 0 and 2, and is then at position 2.
            if (i % 2 == 0)
                retraits.append(QStringLiteral("retrait %1-%1").arg(i / 2));
            else
                restantes.append(lignes[i]);
        }
        lignes = restantes;
        remplacer(retraits);
        lignes.clear();
        remplacer({QStringLiteral("retrait 0-%1").arg(restantes.size() - 1)});
    }

    // Chaque sujet a son signal, émis seulement quand il change ; les sessions passent par leur
    // modèle, ligne par ligne.
    void signauxParSujet()
    {
        RouteurSimule routeur;
        RouterOsSimule& ros = routeur.routeros();
        ros.horloge().regler(QDateTime(QDate(2024, 5, 18), QTime(10, 20, 30)));
        for (const char* code : {"k7m2", "p4x9"})
            ros.ajouter(
                QStringLiteral("/ip/hotspot/user"),
                {{"name", QString::fromLatin1(code)}, {"password", QString::fromLatin1(code)}});
        // An empty refusal means that the simulated hotspot let the client in, which creates the
        // session expected after the refresh.
        QVERIFY(
            !ros.hotspot().connecter({"k7m2", "k7m2", "AA:BB:CC:DD:EE:01", "10.5.50.12"}).refus);
        const Routeur zone = zoneVers(routeur.ecouter());
        auto client = clientVers(zone.port);
        Donnees donnees(client.get(), zone, m_store);
        // The pointer is fetched once and used to the end, so the data object must update this
        // same model and not replace it, or the tester, the journal and the QML view would be left
        // on an old one.
        ModeleLignes* sessions = donnees.sessions();
        QAbstractItemModelTester testeur(sessions,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
        JournalDonnees journal(donnees);
        JournalModele lignes(*sessions);
        // Une vue QML sur les sessions : ses délégués survivent aux rafraîchissements.
        QQmlEngine moteur;
        QQmlComponent composant(&moteur);
        // An Instantiator creates one object per row without needing a window. The required
        // properties must match the names of the model's roles, so a renamed role would show up
        // here.
        composant.setData("import QtQml\nimport QtQml.Models\n"
                          "Instantiator {\n"
                          "    required property QtObject donnees\n"
                          "    model: donnees.sessions\n"
                          "    delegate: QtObject {\n"
                          "        required property string utilisateur\n"
                          "        required property string mac\n"
                          "    }\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> vue(
            composant.createWithInitialProperties({{"donnees", QVariant::fromValue(&donnees)}}));
        QVERIFY2(vue, qPrintable(composant.errorString()));
        // objectAt() is called by name through the meta-object, because the view is known here
        // just as a QObject.
        const auto delegue = [&](int ligne) {
            QObject* objet = nullptr;
            QMetaObject::invokeMethod(vue.get(), "objectAt", Q_RETURN_ARG(QObject*, objet),
                                      Q_ARG(int, ligne));
            return objet;
        };

        attendre(donnees.rafraichirTout());
        // The first refresh is checked with contains() and not as a whole list, so neither the
        // order nor further signals matter. The later steps do compare whole lists.
        const QStringList premier = journal.vider();
        for (const char* sujet : {"ressource", "actifs", "utilisateurs", "forfaits", "compteurs"})
            QVERIFY2(premier.contains(QLatin1String(sujet)), sujet);
        QCOMPARE(lignes.vider(), QStringList{"insertion 0-0"});
        const QHash<int, QByteArray> roles = sessions->roleNames();
        const auto valeur = [&](int ligne, const QByteArray& role) {
            return sessions->index(ligne, 0).data(roles.key(role)).toString();
        };
        QCOMPARE(valeur(0, "utilisateur"), QStringLiteral("k7m2"));
        QCOMPARE(valeur(0, "adresse"), QStringLiteral("10.5.50.12"));
        QCOMPARE(valeur(0, "mac"), QStringLiteral("AA:BB:CC:DD:EE:01"));
        // Kept to compare addresses later: after the next client arrives, row 0 must still be
        // served by this same object, which a model reset would have replaced.
        QObject* premierDelegue = delegue(0);
        QVERIFY(premierDelegue);
        QCOMPARE(premierDelegue->property("utilisateur").toString(), QStringLiteral("k7m2"));

        // Rien de neuf sur le routeur : le rafraîchissement léger ne dit rien.
        attendre(donnees.rafraichirLeger());
        QCOMPARE(journal.vider(), QStringList{});

        // Un client de plus : les sessions seules, et une ligne insérée.
        QVERIFY(
            !ros.hotspot().connecter({"p4x9", "p4x9", "AA:BB:CC:DD:EE:02", "10.5.50.13"}).refus);
        attendre(donnees.rafraichirLeger());
        QCOMPARE(journal.vider(), QStringList{"actifs"});
        QCOMPARE(lignes.vider(), QStringList{"insertion 1-1"});
        QCOMPARE(valeur(1, "utilisateur"), QStringLiteral("p4x9"));
        QCOMPARE(vue->property("count").toInt(), 2);
        QCOMPARE(delegue(0), premierDelegue);
        QCOMPARE(delegue(1)->property("mac").toString(), QStringLiteral("AA:BB:CC:DD:EE:02"));

        // La même erreur deux fois ne se dit qu'une fois ; elle s'efface au succès suivant.
        routeur.refuserCommande(QStringLiteral("/system/resource/print"),
                                QStringLiteral("not enough permissions (9)"));
        // The signal stands for a change of the error and not for a failure: it comes with the
        // first refusal, stays silent for the second, which has the same text, and returns when
        // the error is cleared.
        attendre(donnees.rafraichirLeger());
        QCOMPARE(journal.vider(), QStringList{"erreur"});
        attendre(donnees.rafraichirLeger());
        QCOMPARE(journal.vider(), QStringList{});
        routeur.accepterCommande(QStringLiteral("/system/resource/print"));
        attendre(donnees.rafraichirLeger());
        QCOMPARE(journal.vider(), QStringList{"erreur"});
        QCOMPARE(donnees.erreur(), std::nullopt);
        // Neither the failures nor the recovery touched the rows of the sessions.
        QCOMPARE(lignes.vider(), QStringList{});
    }

    // L'onglet des ventes ouvert pendant le premier rafraîchissement complet : les douze mois
    // lus restent. Par le relais, la lecture groupée choisit ses deux mois avant de partir ; elle
    // est ici retenue jusqu'à ce que les douze mois soient rangés, et arrive après eux.
    void historiquePendantLePremierRafraichissement_data()
    {
        QTest::addColumn<bool>("parRelais");
        QTest::newRow("direct") << false;
        QTest::newRow("relais") << true;
    }

    void historiquePendantLePremierRafraichissement()
    {
        QFETCH(bool, parRelais);
        RouteurSimule routeur;
        const QDate aujourdhui = QDate::currentDate();
        ajouterVente(routeur.routeros(), aujourdhui, QStringLiteral("recent"));
        // Four months back is outside the two months that the refresh reads, so this sale is found
        // by the long read alone. If the later answer replaced the list, it would disappear.
        ajouterVente(routeur.routeros(), aujourdhui.addMonths(-4), QStringLiteral("ancien"));
        const Routeur zone = zoneVers(routeur.ecouter());
        auto direct = clientVers(zone.port);
        RouterOsClient* d = direct.get();
        QTimer porte;
        porte.setSingleShot(true);
        bool groupeLu = false;
        auto relais = relaisPar(d, [d, &porte, &groupeLu](QList<QStringList> phrases) {
            return lireGroupeRetenu(d, std::move(phrases), &porte, &groupeLu);
        });
        Donnees donnees(parRelais ? relais.get() : d, zone, m_store);

        // The coroutine starts running at once and stops at its first wait, so the long read is
        // requested while the refresh is under way. The task is kept so that its end can be
        // awaited below.
        QCoro::Task<> complet = donnees.rafraichirTout();
        donnees.chargerHistoriqueVentesComplet();
        // With the relay the order is forced: the grouped answers have been read but are held
        // back, the twelve months are stored, and just then is the gate opened. The direct client
        // needs no gate.
        if (parRelais) {
            QTRY_VERIFY(groupeLu);
            QTRY_VERIFY(donnees.historiqueComplet());
            porte.start(0);
        }
        attendre(std::move(complet));
        QTRY_VERIFY(!donnees.chargementVentes());

        QVERIFY(donnees.historiqueComplet());
        QStringList codes;
        for (const Vente& v : donnees.ventes())
            codes.append(v.utilisateur);
        // Sorted because the check is about which sales remain, not about their order.
        codes.sort();
        QCOMPARE(codes, (QStringList{"ancien", "recent"}));
    }

    // Par le relais, les lectures vont côte à côte : une réponse groupée partie avant un
    // rafraîchissement léger mais arrivée après lui ne remet pas les anciennes sessions.
    void sessionsAnciennesArriveesEnDernier()
    {
        RouteurSimule routeur;
        RouterOsSimule& ros = routeur.routeros();
        for (const char* code : {"k7m2", "p4x9"})
            ros.ajouter(
                QStringLiteral("/ip/hotspot/user"),
                {{"name", QString::fromLatin1(code)}, {"password", QString::fromLatin1(code)}});
        QVERIFY(
            !ros.hotspot().connecter({"k7m2", "k7m2", "AA:BB:CC:DD:EE:01", "10.5.50.12"}).refus);
        const Routeur zone = zoneVers(routeur.ecouter());
        auto direct = clientVers(zone.port);
        RouterOsClient* d = direct.get();
        QTimer porte;
        porte.setSingleShot(true);
        bool groupeLu = false;
        auto relais = relaisPar(d, [d, &porte, &groupeLu](QList<QStringList> phrases) {
            return lireGroupeRetenu(d, std::move(phrases), &porte, &groupeLu);
        });
        Donnees donnees(relais.get(), zone, m_store);

        QCoro::Task<> complet = donnees.rafraichirTout();
        // From here on the held answer is known to contain one session, so the second client
        // connected next can be seen just by the light refresh.
        QTRY_VERIFY(groupeLu);
        QVERIFY(
            !ros.hotspot().connecter({"p4x9", "p4x9", "AA:BB:CC:DD:EE:02", "10.5.50.13"}).refus);
        attendre(donnees.rafraichirLeger());
        QCOMPARE(donnees.nbActifs(), 2);

        // The older answer is released last. It must not bring the sessions back to one, yet its
        // tickets are still used: the counter of loaded tickets goes to 1.
        porte.start(0);
        attendre(std::move(complet));
        QCOMPARE(donnees.nbActifs(), 2);
        QCOMPARE(donnees.sessions()->rowCount(), 2);
        QCOMPARE(donnees.utilisateursCharges(), 1);
    }

    // La série lue ne touche que la série de la zone rangée : l'accès à distance réglé
    // entre-temps reste, et une zone supprimée entre-temps ne revient pas.
    void serieSeuleRangee()
    {
        RouteurSimule routeur;
        const quint16 port = routeur.ecouter();
        const Routeur gardee = zoneVers(port, QStringLiteral("gardee"));
        const Routeur supprimee = zoneVers(port, QStringLiteral("supprimee"));
        attendre(m_store->enregistrerRouteurs({gardee, supprimee}));
        auto client = clientVers(port);
        // Both data objects keep a copy of their zone taken before the changes below. Storing such
        // a copy whole would erase the remote reference of one zone and bring the other back.
        Donnees donneesGardee(client.get(), gardee, m_store);
        Donnees donneesSupprimee(client.get(), supprimee, m_store);

        Routeur distante = gardee;
        distante.distant = QStringLiteral("a1b2c3");
        attendre(m_store->ajouterOuMettreAJour(distante));
        attendre(m_store->supprimerRouteur(supprimee.id));

        attendre(donneesGardee.rafraichirTout());
        attendre(donneesSupprimee.rafraichirTout());
        // The zone held in memory does receive the serial, even though it is no longer in the
        // store.
        QCOMPARE(donneesSupprimee.zone().serie, QStringLiteral("HF709B3KQ4M"));
        // value(0) gives a default zone when the list is empty, so the polling does not run past
        // its end.
        QTRY_COMPARE(m_store->routeurs().value(0).serie, QStringLiteral("HF709B3KQ4M"));
        distante.serie = QStringLiteral("HF709B3KQ4M");
        // Comparing the whole list checks in one go that a single zone is left, that it has its
        // new remote reference and that the serial was added to it.
        QCOMPARE(m_store->routeurs(), QList<Routeur>{distante});
    }
};

// Starts with a QCoreApplication, without a graphical one; it supplies the event loop that the
// sockets, timers and coroutines need. The generated file is included below because the class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestSites)
#include "tst_sites.moc"
