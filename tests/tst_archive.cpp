// L'archive des ventes : une vente relue n'est rangée qu'une fois, une vente effacée du routeur
// reste comptée, une lecture tuée en pleine écriture ne laisse rien à moitié, les anciennes bases
// se mettent à jour et les plus récentes sont laissées intactes ; les totaux de toutes les zones.
#include "app/attente.h"
#include "sales/archive_ventes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>

#include <csignal>
#include <cstdio>
#include <memory>
#include <stdexcept>

// Exercises the sales archive through its asynchronous calls, each one waited for on the test
// thread before the result is compared. Small builders turn short strings into sales, and sales
// back into short strings, so that expected lists can be written as text. Every test, and every
// row of a data table, gets its own temporary directory and a newly opened archive. A side
// connection prepares or inspects database files directly in SQL. The same executable also plays a
// second role: started with the import option, it writes batches until the interrupted-import test
// kills it. The metatype declared here lets a sale be a column of a test table.
Q_DECLARE_METATYPE(Vente)

namespace {

const QString marche = QStringLiteral("Marché central");
const QString kiosque = QStringLiteral("Kiosque gare");

// Cuts the text at fixed positions: the first 10 characters are the day, and everything from
// position 11 is the time, so the separator at position 10 is skipped without being looked at. An
// empty text gives an invalid day and time.
HeureMurale heure(const QString& iso)
{
    return {QDate::fromString(iso.left(10), Qt::ISODate),
            QTime::fromString(iso.mid(11), Qt::ISODate)};
}

// « 2025-05-15T10:20:30 », le code, le prix et, pour une entrée du routeur, son « .id ».
Vente vente(const QString& quand, const QString& code, int prix, const QString& id = {})
{
    // Fields that a test does not choose get constant values, so two sales built with the same
    // arguments are equal in every field. A test that wants another address or comment changes it
    // afterwards.
    Vente v;
    v.date = heure(quand);
    v.utilisateur = code;
    v.prix = prix;
    v.adresse = QStringLiteral("10.5.50.12");
    v.mac = QStringLiteral("AA:BB:CC:DD:EE:01");
    v.validite = QStringLiteral("1d");
    v.forfait = QStringLiteral("500F-1j");
    v.commentaire = QStringLiteral("vc-123-05.17.24-Kiosque");
    // An empty id stands for a sale that does not come from a router entry, which is also how
    // sales come back from the archive.
    v.id = id;
    return v;
}

// Des ventes du 15 mai 2025, écrites « 10:00:00 k7m2pq 500 *1 » (l'.id est facultatif).
QList<Vente> duQuinze(const QStringList& lignes)
{
    QList<Vente> ventes;
    for (const QString& ligne : lignes) {
        // Exactly one space must separate the fields, and the first three must be present because
        // they are indexed directly. The fourth goes through value(3), which gives an empty string
        // when the line stops at the price.
        const QStringList champs = ligne.split(u' ');
        ventes.append(vente(QStringLiteral("2025-05-15T") + champs[0], champs[1], champs[2].toInt(),
                            champs.value(3)));
    }
    return ventes;
}

// Ce qui se compare dans un message d'échec lisible.
QStringList decrire(const QList<Vente>& ventes)
{
    QStringList textes;
    for (const Vente& v : ventes) {
        // The join leaves a trailing space when the id is empty, and trimmed() removes it:
        // "2025-05-15T09:00:00 a 500 " becomes "2025-05-15T09:00:00 a 500". Address, MAC,
        // validity, profile and comment are not part of the text, so a comparison made through it
        // says nothing about them.
        textes.append(QStringList{v.date.texteIso(), v.utilisateur, QString::number(v.prix), v.id}
                          .join(u' ')
                          .trimmed());
    }
    return textes;
}

// The 250 milliseconds matter: the totals test compares reading times for equality, so an archive
// that kept whole seconds would not give this value back.
const QDateTime lectureDuQuinze(QDate(2025, 5, 15), QTime(18, 30, 15, 250));

// Une connexion à la base, à côté de l'archive, sur le fil du test : ce que les tests préparent
// ou constatent directement en SQL.
class BaseDirecte {
public:
    // Each object opens its own named connection, test-1, then test-2 and so on, so several can
    // exist at once. A file that cannot be opened stops the whole program, since the constructor
    // has no result to report it with.
    explicit BaseDirecte(const QString& chemin, const QString& options = {})
        : m_nom(QStringLiteral("test-%1").arg(++s_numero))
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nom);
        base.setDatabaseName(chemin);
        base.setConnectOptions(options);
        if (!base.open())
            qFatal("base de test : %s", qPrintable(base.lastError().text()));
    }
    // Qt wants no handle or query left on a connection when it is removed. The constructor's
    // handle and the query of each method are locals, so they are gone by now.
    ~BaseDirecte() { QSqlDatabase::removeDatabase(m_nom); }
    // A copy would carry the same connection name, and the first of the two to be destroyed would
    // remove the connection under the other.
    BaseDirecte(const BaseDirecte&) = delete;
    BaseDirecte& operator=(const BaseDirecte&) = delete;

    // Gives false for any SQL error and drops the message. The import test relies on this to learn
    // whether a write lock can be taken.
    bool executer(const QString& sql) const
    {
        QSqlQuery requete(QSqlDatabase::database(m_nom, false));
        return requete.exec(sql);
    }
    // First column of the first row. A failed query and a query without rows both give an invalid
    // QVariant, which reads as 0 through toInt() and as an empty text through toString().
    QVariant valeur(const QString& sql) const
    {
        QSqlQuery requete(QSqlDatabase::database(m_nom, false));
        if (!requete.exec(sql) || !requete.next())
            return {};
        return requete.value(0);
    }
    QStringList lignes(const QString& sql) const
    {
        QSqlQuery requete(QSqlDatabase::database(m_nom, false));
        QStringList resultat;
        // The error text becomes the single line of the result, so a failing query shows up in the
        // comparison message instead of looking like an empty table.
        if (!requete.exec(sql))
            return {requete.lastError().text()};
        while (requete.next()) {
            QStringList colonnes;
            for (int i = 0; i < requete.record().count(); ++i)
                colonnes.append(requete.value(i).toString());
            // Columns are joined with a bar, one string per row; a NULL column becomes an empty
            // part.
            resultat.append(colonnes.join(u'|'));
        }
        return resultat;
    }

private:
    // Shared by all instances and incremented before use, so a connection name is not reused even
    // after its object is gone.
    static inline int s_numero = 0;
    QString m_nom;
};

// Le schéma de la version 1, tel qu'il a été publié : une base de ce temps-là, écrite ici à part.
const char* const schemaVersionUn = "CREATE TABLE ventes ("
                                    " id INTEGER PRIMARY KEY,"
                                    " zone TEXT NOT NULL,"
                                    " identite TEXT NOT NULL,"
                                    " date TEXT NOT NULL,"
                                    " utilisateur TEXT NOT NULL,"
                                    " prix INTEGER NOT NULL,"
                                    " adresse TEXT NOT NULL,"
                                    " mac TEXT NOT NULL,"
                                    " validite TEXT NOT NULL,"
                                    " forfait TEXT NOT NULL,"
                                    " commentaire TEXT NOT NULL,"
                                    " UNIQUE (zone, identite, date, utilisateur, prix))";

// L'import tué : des lots de ventes toutes nouvelles, les mêmes dans le programme fils et le test.
constexpr int tailleLot = 20000;
// Read by main() to choose the child role and passed by importInterrompu() when it starts the
// child, so both sides must use this one constant.
const QString optionImport = QStringLiteral("--importer");

// The content depends on the batch number alone, which lets the test rebuild exactly what the
// child was writing. Sale n of the whole import has n in base 36 as its code and falls n seconds
// after 1 January 2025, so no two sales of any batches coincide.
QList<Vente> lot(int numero)
{
    const HeureMurale depart = heure(QStringLiteral("2025-01-01T00:00:00"));
    QList<Vente> ventes;
    ventes.reserve(tailleLot);
    for (int i = 0; i < tailleLot; ++i) {
        // Batches follow each other without gap or overlap: batch 0 holds 0 to 19999, batch 1
        // holds 20000 to 39999. The last batch of the child ends at 19999999, well within an int.
        const int n = numero * tailleLot + i;
        // The empty time gives an invalid date for the moment; the next line replaces it.
        Vente v = vente({}, QString::number(n, 36), 500);
        // The quotient counts days and the remainder seconds of the day: n = 86399 is 1 January at
        // 23:59:59 and n = 86400 is 2 January at 00:00:00, both inside batch 4.
        v.date = {depart.jour.addDays(n / 86400), QTime(0, 0).addSecs(n % 86400)};
        ventes.append(v);
    }
    return ventes;
}

// Le programme fils : range des lots l'un après l'autre et dit lequel il commence, jusqu'à ce
// que le test le tue.
int importerSansFin(const QString& chemin)
{
    // The batch number is printed before the batch is stored, and the next one is not printed
    // until the wait on the current one has ended. When the test reads "lot 5", batches 0 to 4 are
    // therefore finished and batch 5 is about to start, in progress or just done.
    ArchiveVentes archive(chemin);
    if (!attendre(archive.ouvrir()))
        return 1;
    for (int numero = 0; numero < 1000; ++numero) {
        QList<Vente> ventes = lot(numero);
        std::printf("lot %d\n", numero);
        // Standard output is a pipe here and would be buffered in blocks; without the flush the
        // parent could wait long after the batch had begun.
        std::fflush(stdout);
        attendre(archive.ranger(kiosque, QStringLiteral("HX1"), std::move(ventes),
                                QDateTime::currentDateTime()));
    }
    return 0;
}

// Tous les fils du processus sont arrêtés (SIGSTOP arrive à chacun un peu après l'envoi).
bool toutArrete(qint64 pid)
{
    // Linux lists one directory per thread under task, and a single thread that still runs is
    // enough to answer false. The caller polls until the answer is true.
    const QDir taches(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& tache : taches.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(taches.filePath(tache + QStringLiteral("/stat")));
        // A thread may end between the listing and the opening of its file; that counts as not yet
        // stopped, and the next poll lists the threads again.
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray texte = stat.readAll();
        // L'état suit la parenthèse qui ferme le nom du fil.
        const qsizetype fin = texte.lastIndexOf(')');
        // A text too short or without parenthesis gives '?', which the test below treats as a
        // running thread.
        const char etat = fin >= 0 && fin + 2 < texte.size() ? texte[fin + 2] : '?';
        // T is a thread stopped by a signal, t one stopped by a tracer.
        if (etat != 'T' && etat != 't')
            return false;
    }
    return true;
}

} // namespace

// Qt Test calls the private slots by name: a slot ending in _data fills the table for the slot of
// the same name, and init() and cleanup() surround each row. The helpers above the slots turn the
// archive's asynchronous calls into plain return values.
class TestArchive : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dossier;
    // Declared after the directory, so even without cleanup() it is destroyed before the directory
    // that holds its file.
    std::unique_ptr<ArchiveVentes> m_archive;

    QString chemin() const { return m_dossier->filePath(QStringLiteral("ventes.sqlite")); }
    ArchiveVentes& archive() { return *m_archive; }
    // Returns the number of sales that were really added, not the number passed in. Tests that do
    // not care about the reading time leave the default.
    int ranger(const QString& zone, const QString& identite, const QList<Vente>& ventes,
               const QDateTime& lecture = lectureDuQuinze)
    {
        return attendre(archive().ranger(zone, identite, ventes, lecture));
    }
    // Without a day, the whole zone comes back; with one, the sales from that day on, its midnight
    // included.
    QList<Vente> ventes(const QString& zone, std::optional<QDate> depuis = {})
    {
        return attendre(archive().ventes(zone, depuis));
    }

private slots:
    // A failed check here makes Qt Test skip the test function, so the tests can use the archive
    // without checking again that it is open.
    void init()
    {
        m_dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dossier->isValid());
        m_archive = std::make_unique<ArchiveVentes>(chemin());
        QVERIFY(attendre(m_archive->ouvrir()));
        QVERIFY(m_archive->ouverte());
    }

    void cleanup()
    {
        // The archive goes first, so its file is no longer in use when the temporary directory is
        // deleted.
        m_archive.reset();
        m_dossier.reset();
    }

    // Une vente lue une seconde fois : la même n'ajoute rien, ce qui en fait une autre l'ajoute.
    void uneVenteRelue_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("identite");
        QTest::addColumn<Vente>("relue");
        QTest::addColumn<int>("nouvelles");

        // The rows vary one thing at a time around this sale. Together they pin down what makes a
        // sale distinct: zone, router identity, date to the second, code and price. The other
        // fields, and the router's id, do not count.
        const Vente v = vente(QStringLiteral("2025-05-15T10:20:30"), QStringLiteral("k7m2pq"), 500);
        Vente autresChamps = v;
        autresChamps.adresse = QStringLiteral("10.5.50.99");
        autresChamps.mac = QStringLiteral("AA:BB:CC:DD:EE:99");
        autresChamps.commentaire = QStringLiteral("2025-05-15 10:20:30|Kiosque");
        Vente secondeApres = v;
        secondeApres.date.heure = v.date.heure.addSecs(1);
        Vente autreCode = v;
        autreCode.utilisateur = QStringLiteral("k7m2pr");
        Vente autrePrix = v;
        autrePrix.prix = 1000;
        Vente entreeDuRouteur = v;
        entreeDuRouteur.id = QStringLiteral("*1A");

        const QString hx1 = QStringLiteral("HX1");
        QTest::newRow("la même") << marche << hx1 << v << 0;
        QTest::newRow("avec son .id") << marche << hx1 << entreeDuRouteur << 0;
        QTest::newRow("adresse, MAC et commentaire changés") << marche << hx1 << autresChamps << 0;
        QTest::newRow("autre routeur de la zone") << marche << QStringLiteral("HX2") << v << 1;
        // An empty identity does not match a known one, so the sale is added. The reverse order,
        // where the serial number becomes known later, is the subject of numeroDeSerieAppris().
        QTest::newRow("routeur sans numéro de série") << marche << QString() << v << 1;
        QTest::newRow("autre zone, même code à la même heure") << kiosque << hx1 << v << 1;
        QTest::newRow("une seconde plus tard") << marche << hx1 << secondeApres << 1;
        QTest::newRow("autre code") << marche << hx1 << autreCode << 1;
        QTest::newRow("autre prix") << marche << hx1 << autrePrix << 1;
    }

    void uneVenteRelue()
    {
        QFETCH(QString, zone);
        QFETCH(QString, identite);
        QFETCH(Vente, relue);
        QFETCH(int, nouvelles);

        const Vente v = vente(QStringLiteral("2025-05-15T10:20:30"), QStringLiteral("k7m2pq"), 500);
        QCOMPARE(ranger(marche, QStringLiteral("HX1"), {v}), 1);
        QCOMPARE(ranger(zone, identite, {relue}), nouvelles);
        // The first sale is always stored in marche. Reread there, the zone holds 1 + 0 or 1 + 1
        // sales; reread in kiosque, that zone holds the reread sale alone.
        const int dansLaZone = zone == marche ? 1 + nouvelles : 1;
        QCOMPARE(ventes(zone).size(), dansLaZone);
        // The count is a separate call from the list, and both must agree.
        QCOMPARE(attendre(archive().nombreVentes(zone)), qint64(dansLaZone));
    }

    // Gardées avant que le numéro de série soit connu, les ventes le prennent dès qu'il l'est :
    // relues sous ce numéro, elles ne s'ajoutent pas une seconde fois, et une vente déjà gardée
    // sous les deux ne reste qu'une fois.
    void numeroDeSerieAppris()
    {
        const Vente a = vente(QStringLiteral("2025-05-15T08:00:00"), QStringLiteral("a"), 500);
        const Vente b = vente(QStringLiteral("2025-05-15T09:00:00"), QStringLiteral("b"), 1000);
        const Vente c = vente(QStringLiteral("2025-05-15T10:00:00"), QStringLiteral("c"), 200);
        QCOMPARE(ranger(marche, QString(), {a, b}), 2);
        // Three sales are read but one is counted: a and b, stored without an identity, move to
        // HX1 and are then recognised, so c alone is new.
        QCOMPARE(ranger(marche, QStringLiteral("HX1"), {a, b, c}), 1);
        QCOMPARE(attendre(archive().nombreVentes(marche)), qint64(3));

        QCOMPARE(ranger(kiosque, QStringLiteral("HX2"), {a}), 1);
        // Counts as new because the identity is empty while the stored sale has HX2; the zone now
        // holds the same sale twice.
        QCOMPARE(ranger(kiosque, QString(), {a}), 1);
        // The list is empty and nothing is added, yet the call still moves the sales without
        // identity to HX2. The two copies of a then coincide and one remains.
        QCOMPARE(ranger(kiosque, QStringLiteral("HX2"), {}), 0);
        QCOMPARE(attendre(archive().nombreVentes(kiosque)), qint64(1));
    }

    void lectureRepetee()
    {
        QList<Vente> lues;
        // Fifty sales share the same second and price and differ by code alone, so the time by
        // itself must not merge them.
        for (int i = 0; i < 50; ++i)
            lues.append(vente(QStringLiteral("2025-05-15T08:00:00"), QString::number(i), 500));
        QCOMPARE(ranger(marche, QStringLiteral("HX1"), lues), 50);
        QCOMPARE(ranger(marche, QStringLiteral("HX1"), lues), 0);
        lues.append(duQuinze(
            {QStringLiteral("09:00:00 neuf1 500"), QStringLiteral("09:00:00 neuf2 1000")}));
        // The reading holds 52 sales, 50 of them known; the result is 2 and the list below has 52.
        QCOMPARE(ranger(marche, QStringLiteral("HX1"), lues), 2);
        QCOMPARE(ventes(marche).size(), 52);
    }

    // Relues de l'archive : tous les champs, sans .id, la plus récente d'abord, à partir d'un
    // jour ; les ventes d'une autre zone n'y sont pas.
    void ventesRelues()
    {
        // One second before midnight on the 14th, next to a sale at 00:00:00 on the 15th: the pair
        // shows on which side the starting day cuts. The id is given so that its loss in storage
        // can be seen.
        Vente complete = vente(QStringLiteral("2025-05-14T23:59:59"), QStringLiteral("p9x"), 1500,
                               QStringLiteral("*2B"));
        complete.adresse = QStringLiteral("10.5.50.200");
        complete.mac = QStringLiteral("DE:AD:BE:EF:00:01");
        complete.validite = QStringLiteral("7d");
        complete.forfait = QStringLiteral("Semaine « été »");
        complete.commentaire = QStringLiteral("vc-998-05.10.25-Lot été");
        // Given out of date order on purpose of the check below, with two sales at the same second
        // to see how ties are settled.
        const QList<Vente> lues = {
            vente(QStringLiteral("2025-05-15T00:00:00"), QStringLiteral("minuit"), 500),
            complete,
            vente(QStringLiteral("2025-05-16T09:00:00"), QStringLiteral("premier"), 500),
            vente(QStringLiteral("2025-05-16T09:00:00"), QStringLiteral("second"), 500),
            vente(QStringLiteral("2025-04-30T12:00:00"), QStringLiteral("avril"), 500),
        };
        QCOMPARE(ranger(marche, QStringLiteral("HX1"), lues), 5);
        QCOMPARE(
            ranger(kiosque, QStringLiteral("HX1"),
                   {vente(QStringLiteral("2025-05-15T12:00:00"), QStringLiteral("ailleurs"), 200)}),
            1);

        // Most recent first; at the same second, the order in which the sales were given is kept,
        // so premier stays ahead of second.
        const QList<Vente> toutes = ventes(marche);
        QCOMPARE(decrire(toutes), (QStringList{
                                      QStringLiteral("2025-05-16T09:00:00 premier 500"),
                                      QStringLiteral("2025-05-16T09:00:00 second 500"),
                                      QStringLiteral("2025-05-15T00:00:00 minuit 500"),
                                      QStringLiteral("2025-05-14T23:59:59 p9x 1500"),
                                      QStringLiteral("2025-04-30T12:00:00 avril 500"),
                                  }));
        Vente sansId = complete;
        sansId.id.clear();
        // decrire() leaves out several fields, so this comparison of whole sales is the one that
        // covers address, MAC, validity, profile and comment, accents included.
        QCOMPARE(toutes[3], sansId);

        // Starting on the 15th, the sale at 00:00:00 stays and the one at 23:59:59 on the 14th
        // goes.
        QCOMPARE(decrire(ventes(marche, QDate(2025, 5, 15))),
                 (QStringList{
                     QStringLiteral("2025-05-16T09:00:00 premier 500"),
                     QStringLiteral("2025-05-16T09:00:00 second 500"),
                     QStringLiteral("2025-05-15T00:00:00 minuit 500"),
                 }));
        QVERIFY(ventes(QStringLiteral("Zone inconnue")).isEmpty());
    }

    void fusion_data()
    {
        QTest::addColumn<QStringList>("routeur");
        QTest::addColumn<QStringList>("archive");
        QTest::addColumn<QStringList>("attendu");

        // In these rows an id at the end of a line marks a sale taken from the router, and its
        // absence one taken from the archive, so the expected text also tells which source
        // supplied each entry.
        QTest::newRow("vente effacée du routeur, gardée par l'archive")
            << QStringList{"10:00:00 b 500 *2"} << QStringList{"10:00:00 b 500", "09:00:00 a 500"}
            << QStringList{"2025-05-15T10:00:00 b 500 *2", "2025-05-15T09:00:00 a 500"};
        QTest::newRow("l'entrée du routeur l'emporte")
            << QStringList{"09:00:00 a 500 *1"} << QStringList{"09:00:00 a 500"}
            << QStringList{"2025-05-15T09:00:00 a 500 *1"};
        QTest::newRow("la plus récente d'abord")
            << QStringList{"12:00:00 c 500 *3", "08:00:00 a 500 *1"}
            << QStringList{"13:00:00 d 500", "10:00:00 b 500"}
            << QStringList{"2025-05-15T13:00:00 d 500", "2025-05-15T12:00:00 c 500 *3",
                           "2025-05-15T10:00:00 b 500", "2025-05-15T08:00:00 a 500 *1"};
        // Sale x is in both lists and the router's copy stays. The archive's z and w follow the
        // router's entries in their own order, giving y, x, z, w: ties are not sorted by code.
        QTest::newRow("à la même heure, le routeur d'abord, dans son ordre")
            << QStringList{"10:00:00 y 500 *2", "10:00:00 x 500 *1"}
            << QStringList{"10:00:00 z 500", "10:00:00 x 500", "10:00:00 w 500"}
            << QStringList{"2025-05-15T10:00:00 y 500 *2", "2025-05-15T10:00:00 x 500 *1",
                           "2025-05-15T10:00:00 z 500", "2025-05-15T10:00:00 w 500"};
        QTest::newRow("même code et heure, autre prix : deux ventes")
            << QStringList{"10:00:00 a 500 *1"} << QStringList{"10:00:00 a 1000"}
            << QStringList{"2025-05-15T10:00:00 a 500 *1", "2025-05-15T10:00:00 a 1000"};
        QTest::newRow("même code et prix, une seconde d'écart : deux ventes")
            << QStringList{"10:00:01 a 500 *1"} << QStringList{"10:00:00 a 500"}
            << QStringList{"2025-05-15T10:00:01 a 500 *1", "2025-05-15T10:00:00 a 500"};
        QTest::newRow("routeur remis à zéro")
            << QStringList{} << QStringList{"11:00:00 b 500", "10:00:00 a 500"}
            << QStringList{"2025-05-15T11:00:00 b 500", "2025-05-15T10:00:00 a 500"};
        // The router's list arrives oldest first and must come out newest first, even when there
        // is nothing to merge.
        QTest::newRow("archive vide, le routeur dans l'ordre des dates")
            << QStringList{"10:00:00 a 500 *1", "11:00:00 b 500 *2"} << QStringList{}
            << QStringList{"2025-05-15T11:00:00 b 500 *2", "2025-05-15T10:00:00 a 500 *1"};
    }

    void fusion()
    {
        QFETCH(QStringList, routeur);
        // Inside this method the name denotes the fetched list and hides the member function
        // archive().
        QFETCH(QStringList, archive);
        QFETCH(QStringList, attendu);
        QCOMPARE(decrire(fusionnerVentes(duQuinze(routeur), duQuinze(archive))), attendu);
    }

    // Le routeur nettoyé ne garde que la dernière vente : les autres restent dans les totaux et
    // dans la liste fusionnée.
    void venteEffaceeDuRouteur()
    {
        const QList<Vente> avant =
            duQuinze({QStringLiteral("08:00:00 a 500 *1"), QStringLiteral("09:00:00 b 1000 *2"),
                      QStringLiteral("10:00:00 c 200 *3")});
        QCOMPARE(ranger(marche, QStringLiteral("HX1"), avant), 3);
        const QList<Vente> apres = {avant.last()};
        // The shorter list adds nothing, and it removes nothing either: the archive does not
        // mirror the router.
        QCOMPARE(ranger(marche, QStringLiteral("HX1"), apres), 0);

        const TotauxArchive totaux =
            attendre(archive().totaux(QDateTime(QDate(2025, 5, 15), QTime(20, 0))));
        // 500 + 1000 + 200, although the router now shows only the sale at 200.
        QCOMPARE(totaux.aujourdhui, qint64(1700));
        // The sale still on the router keeps its id *3; the other two come from the archive and
        // have none.
        QCOMPARE(decrire(fusionnerVentes(apres, ventes(marche))),
                 (QStringList{QStringLiteral("2025-05-15T10:00:00 c 200 *3"),
                              QStringLiteral("2025-05-15T09:00:00 b 1000"),
                              QStringLiteral("2025-05-15T08:00:00 a 500")}));
    }

    // Une vente seule, et dans quels totaux elle compte, au jour de « maintenant ».
    void bornesDesTotaux_data()
    {
        QTest::addColumn<QDateTime>("maintenant");
        QTest::addColumn<QString>("quand");
        QTest::addColumn<bool>("duJour");
        QTest::addColumn<bool>("duMois");
        QTest::addColumn<bool>("desSeptJours");

        // Seen from 15 May, the seven days run from the 9th to the 15th, both whole, and the month
        // covers all of May. A sale dated the 16th is thus in the month but in neither the day nor
        // the seven days.
        const QDateTime quinzeMai(QDate(2025, 5, 15), QTime(12, 0));
        QTest::newRow("aujourd'hui 00:00:00")
            << quinzeMai << "2025-05-15T00:00:00" << true << true << true;
        QTest::newRow("aujourd'hui 23:59:59")
            << quinzeMai << "2025-05-15T23:59:59" << true << true << true;
        QTest::newRow("hier 23:59:59")
            << quinzeMai << "2025-05-14T23:59:59" << false << true << true;
        QTest::newRow("demain, horloge du routeur en avance")
            << quinzeMai << "2025-05-16T00:00:00" << false << true << false;
        QTest::newRow("il y a six jours, 00:00:00")
            << quinzeMai << "2025-05-09T00:00:00" << false << true << true;
        QTest::newRow("il y a sept jours, 23:59:59")
            << quinzeMai << "2025-05-08T23:59:59" << false << true << false;
        QTest::newRow("premier du mois, 00:00:00")
            << quinzeMai << "2025-05-01T00:00:00" << false << true << false;
        QTest::newRow("veille du premier, 23:59:59")
            << quinzeMai << "2025-04-30T23:59:59" << false << false << false;
        // Same day and month in another year: comparing day and month numbers without the year
        // would count it.
        QTest::newRow("même jour, un an plus tôt")
            << quinzeMai << "2024-05-15T12:00:00" << false << false << false;

        // From 2 March 2025 the window goes back to 24 February: five days of February and two of
        // March. The February sale is then in the seven days but not in the month, the reverse of
        // the 1 May row.
        const QDateTime deuxMars(QDate(2025, 3, 2), QTime(9, 0));
        QTest::newRow("sept jours sur deux mois : fin février")
            << deuxMars << "2025-02-24T00:00:00" << false << false << true;
        QTest::newRow("sept jours sur deux mois : premier mars")
            << deuxMars << "2025-03-01T23:59:59" << false << true << true;

        // The end of a year, where both the month and the year change on the following day.
        const QDateTime saintSylvestre(QDate(2024, 12, 31), QTime(23, 0));
        QTest::newRow("31 décembre")
            << saintSylvestre << "2024-12-31T08:00:00" << true << true << true;
        QTest::newRow("1er janvier suivant")
            << saintSylvestre << "2025-01-01T00:00:00" << false << false << false;
        QTest::newRow("décembre de l'année d'avant")
            << saintSylvestre << "2023-12-31T08:00:00" << false << false << false;
    }

    void bornesDesTotaux()
    {
        QFETCH(QDateTime, maintenant);
        QFETCH(QString, quand);
        QFETCH(bool, duJour);
        QFETCH(bool, duMois);
        QFETCH(bool, desSeptJours);

        QCOMPARE(ranger(marche, QStringLiteral("HX1"), {vente(quand, QStringLiteral("a"), 500)}),
                 1);
        const TotauxArchive totaux = attendre(archive().totaux(maintenant));
        // With one zone holding one sale, the overall totals must equal the zone's, which the last
        // three comparisons check.
        QCOMPARE(totaux.zones.size(), 1);
        const TotauxZoneArchive& zone = totaux.zones.first();
        QCOMPARE(zone.aujourdhui, qint64(duJour ? 500 : 0));
        QCOMPARE(zone.mois, qint64(duMois ? 500 : 0));
        QCOMPARE(zone.septJours, qint64(desSeptJours ? 500 : 0));
        QCOMPARE(totaux.aujourdhui, zone.aujourdhui);
        QCOMPARE(totaux.mois, zone.mois);
        QCOMPARE(totaux.septJours, zone.septJours);
    }

    // Trois zones : deux routeurs dans l'une, la même vente dans deux zones, une zone lue sans
    // aucune vente. Chaque zone a ses chiffres et sa dernière lecture ; l'ensemble est leur somme.
    void totauxDeToutesLesZones()
    {
        const QString gare = QStringLiteral("Arrêt de bus");
        const QDateTime lectureMarche = lectureDuQuinze.addSecs(-3600);
        // The same instant as the default reading, expressed in UTC. QDateTime compares instants,
        // so the check below holds whichever zone the archive gives it back in.
        const QDateTime lectureKiosque = lectureDuQuinze.toTimeZone(QTimeZone::utc());
        // Seen from 15 May, a counts everywhere, b in the month and the seven days, c in the month
        // alone, and d, from April, nowhere: 500 today, 3500 for the month, 1500 over seven days.
        QCOMPARE(ranger(marche, QStringLiteral("HX1"),
                        {vente(QStringLiteral("2025-05-15T08:00:00"), QStringLiteral("a"), 500),
                         vente(QStringLiteral("2025-05-12T08:00:00"), QStringLiteral("b"), 1000),
                         vente(QStringLiteral("2025-05-02T08:00:00"), QStringLiteral("c"), 2000),
                         vente(QStringLiteral("2025-04-28T08:00:00"), QStringLiteral("d"), 4000)},
                        lectureMarche),
                 4);
        QCOMPARE(ranger(kiosque, QStringLiteral("HX1"),
                        {vente(QStringLiteral("2025-05-15T08:00:00"), QStringLiteral("a"), 500)}),
                 1);
        // The same sale a on a second router is another sale, so the zone reaches 1000 for the
        // day; e, on the 10th, brings the month and the seven days to 1300.
        QCOMPARE(ranger(kiosque, QStringLiteral("HX2"),
                        {vente(QStringLiteral("2025-05-15T08:00:00"), QStringLiteral("a"), 500),
                         vente(QStringLiteral("2025-05-10T08:00:00"), QStringLiteral("e"), 300)},
                        lectureKiosque),
                 2);
        // A reading without sales is still recorded, which is why this zone appears in the totals
        // with zeros.
        QCOMPARE(ranger(gare, QStringLiteral("HX9"), {}, lectureDuQuinze), 0);

        const TotauxArchive totaux =
            attendre(archive().totaux(QDateTime(QDate(2025, 5, 15), QTime(20, 0))));
        // The three amounts are the day, the month and the seven days, in that order. The zones
        // are expected by name, not in the order they were stored.
        const QList<TotauxZoneArchive> attendues = {
            {gare, 0, 0, 0, lectureDuQuinze},
            {kiosque, 1000, 1300, 1300, lectureKiosque},
            {marche, 500, 3500, 1500, lectureMarche},
        };
        // QCOMPARE leaves the method on a mismatch, so the loop does not index beyond the list
        // received.
        QCOMPARE(totaux.zones.size(), attendues.size());
        for (qsizetype i = 0; i < attendues.size(); ++i) {
            QCOMPARE(totaux.zones[i].zone, attendues[i].zone);
            QCOMPARE(totaux.zones[i].aujourdhui, attendues[i].aujourdhui);
            QCOMPARE(totaux.zones[i].mois, attendues[i].mois);
            QCOMPARE(totaux.zones[i].septJours, attendues[i].septJours);
            QCOMPARE(totaux.zones[i].derniereLecture, attendues[i].derniereLecture);
        }
        // Sums over the zones: 0 + 1000 + 500 for the day, 0 + 1300 + 3500 for the month, 0 + 1300
        // + 1500 for the seven days.
        QCOMPARE(totaux.aujourdhui, qint64(1500));
        QCOMPARE(totaux.mois, qint64(4800));
        QCOMPARE(totaux.septJours, qint64(2800));

        // Une lecture plus tard remplace la précédente, même sans vente nouvelle.
        const QDateTime plusTard = lectureDuQuinze.addDays(1);
        QCOMPARE(ranger(gare, QStringLiteral("HX9"), {}, plusTard), 0);
        QCOMPARE(attendre(archive().totaux(plusTard)).zones.first().derniereLecture, plusTard);
    }

    void oublierZone()
    {
        const QList<Vente> lues =
            duQuinze({QStringLiteral("08:00:00 a 500"), QStringLiteral("09:00:00 b 1000")});
        QCOMPARE(ranger(marche, QStringLiteral("HX1"), lues), 2);
        QCOMPARE(ranger(kiosque, QStringLiteral("HX1"), lues), 2);

        attendre(archive().oublierZone(marche));
        QVERIFY(ventes(marche).isEmpty());
        QCOMPARE(attendre(archive().nombreVentes(marche)), qint64(0));
        QCOMPARE(ventes(kiosque).size(), 2);
        QCOMPARE(attendre(archive().nombreVentes(kiosque)), qint64(2));
        const TotauxArchive totaux =
            attendre(archive().totaux(QDateTime(QDate(2025, 5, 15), QTime(20, 0))));
        // A zone with a recorded reading and no sales would still be listed, as
        // totauxDeToutesLesZones() shows, so a single zone here means the reading was forgotten
        // along with the sales.
        QCOMPARE(totaux.zones.size(), 1);
        QCOMPARE(totaux.zones.first().zone, kiosque);
        // 500 + 1000, from kiosque alone.
        QCOMPARE(totaux.aujourdhui, qint64(1500));

        // Une zone recréée sous le même nom repart de rien.
        QCOMPARE(ranger(marche, QStringLiteral("HX1"), lues), 2);
    }

    // Une écriture qui échoue en route (ici, la table des lectures a disparu) n'a rien rangé.
    void rangerEchoueSansRienLaisser()
    {
        QCOMPARE(
            ranger(marche, QStringLiteral("HX1"), duQuinze({QStringLiteral("08:00:00 a 500")})), 1);
        {
            // The block closes this connection before the archive writes again, so that the
            // failure comes from the dropped table and not from a second connection.
            BaseDirecte base(chemin());
            QVERIFY(base.executer(QStringLiteral("DROP TABLE lectures")));
        }
        try {
            // The exception raised by the write reaches this thread through the wait. If none
            // comes, QFAIL ends the test.
            ranger(marche, QStringLiteral("HX1"),
                   duQuinze({QStringLiteral("09:00:00 b 500"), QStringLiteral("10:00:00 c 500")}));
            QFAIL("ranger aurait dû échouer");
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("archive")), e.what());
        }
        // Neither b nor c is there: the sales and the reading belong to one unit of work, which is
        // undone as a whole. The sale stored earlier stays readable.
        QCOMPARE(decrire(ventes(marche)), QStringList{QStringLiteral("2025-05-15T08:00:00 a 500")});
    }

    // Une base de la version 1, avec ses ventes, passe à la version actuelle : les ventes restent,
    // leurs zones sont dans les totaux, et le schéma est celui d'une base créée neuve.
    void miseAJourDepuisLaVersionUn()
    {
        // A separate file, because init() has already created chemin() with the current schema;
        // that one serves below as the model of a new database.
        const QString ancienne = m_dossier->filePath(QStringLiteral("ancienne.sqlite"));
        {
            BaseDirecte base(ancienne);
            QVERIFY(base.executer(QString::fromUtf8(schemaVersionUn)));
            // The archive tells the age of a file by this number, so it must be set for the update
            // to start from version 1.
            QVERIFY(base.executer(QStringLiteral("PRAGMA user_version = 1")));
            QVERIFY(base.executer(QStringLiteral(
                "INSERT INTO ventes (zone, identite, date, utilisateur, prix, adresse, mac, "
                "validite, forfait, commentaire) VALUES "
                "('Marché central', 'HX1', '2025-05-15T08:00:00', 'a', 500, '', '', '1d', "
                "'500F-1j', ''), "
                "('Marché central', 'HX1', '2025-05-10T08:00:00', 'b', 1000, '', '', '1d', "
                "'500F-1j', ''), "
                "('Kiosque gare', '', '2025-05-15T09:00:00', 'c', 200, '', '', '1d', "
                "'500F-1j', '')")));
        }

        {
            // The block destroys the archive before the file is inspected directly further down.
            ArchiveVentes miseAJour(ancienne);
            QVERIFY(attendre(miseAJour.ouvrir()));
            QCOMPARE(decrire(attendre(miseAJour.ventes(marche))),
                     (QStringList{QStringLiteral("2025-05-15T08:00:00 a 500"),
                                  QStringLiteral("2025-05-10T08:00:00 b 1000")}));
            const TotauxArchive totaux =
                attendre(miseAJour.totaux(QDateTime(QDate(2025, 5, 15), QTime(20, 0))));
            QCOMPARE(totaux.zones.size(), 2);
            QCOMPARE(totaux.zones[0].zone, kiosque);
            QCOMPARE(totaux.zones[0].aujourdhui, qint64(200));
            // Version 1 has no table of readings, so the zone is listed from its sales while its
            // last reading stays unknown, given as an invalid date.
            QVERIFY(!totaux.zones[0].derniereLecture.isValid());
            QCOMPARE(totaux.zones[1].zone, marche);
            // 500 on the 15th and 1000 on the 10th, both within the seven days from the 9th.
            QCOMPARE(totaux.zones[1].septJours, qint64(1500));
            // Une vente déjà là avant la mise à jour n'est pas rangée deux fois.
            QCOMPARE(attendre(miseAJour.ranger(marche, QStringLiteral("HX1"),
                                               duQuinze({QStringLiteral("08:00:00 a 500")}),
                                               lectureDuQuinze)),
                     0);
        }

        // The sql column holds the text of each definition, so the two databases must match in
        // wording and not just in structure. Whoever changes the schema has to make the update and
        // the creation end with the same text.
        const QString schema =
            QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name");
        BaseDirecte miseAJour(ancienne);
        BaseDirecte neuve(chemin());
        QCOMPARE(miseAJour.valeur(QStringLiteral("PRAGMA user_version")).toInt(),
                 ArchiveVentes::versionSchema);
        QCOMPARE(miseAJour.lignes(schema), neuve.lignes(schema));
        QCOMPARE(miseAJour.valeur(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
    }

    // Une base qui ne s'ouvre pas : refusée, laissée telle quelle, et l'archive ne fait rien.
    void ouvertureRefusee_data()
    {
        // Selects how the file is prepared in ouvertureRefusee(); a name other than recente or
        // texte gives the directory case.
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("erreur"); // le début du message

        QTest::newRow("version plus récente")
            << "recente"
            << "Cette archive vient d'une version plus récente de Vantrel.";
        QTest::newRow("fichier qui n'est pas une base") << "texte"
                                                        << "Version de l'archive illisible : ";
        QTest::newRow("dossier à la place du fichier") << "dossier"
                                                       << "L'archive des ventes ne s'ouvre pas : ";
    }

    void ouvertureRefusee()
    {
        QFETCH(QString, cas);
        QFETCH(QString, erreur);

        const QString fichier = m_dossier->filePath(QStringLiteral("autre.sqlite"));
        if (cas == u"recente") {
            BaseDirecte base(fichier);
            // This table has the right name but an unknown column, so any attempt to use or
            // rewrite it as the current schema would alter the file.
            QVERIFY(base.executer(QStringLiteral("CREATE TABLE ventes (futur TEXT)")));
            QVERIFY(base.executer(QStringLiteral("INSERT INTO ventes VALUES ('garder')")));
            // One above the current version is the smallest number that must be refused; taken
            // from the constant, it follows later schema changes.
            QVERIFY(base.executer(
                QStringLiteral("PRAGMA user_version = %1").arg(ArchiveVentes::versionSchema + 1)));
        } else if (cas == u"texte") {
            // The file object is local to this branch, so its content is flushed and closed before
            // it is read for comparison.
            QFile texte(fichier);
            QVERIFY(texte.open(QIODevice::WriteOnly));
            texte.write(QByteArray("date;code;prix\n2025-05-15;k7m2pq;500\n").repeated(200));
        } else {
            QVERIFY(QDir().mkpath(fichier));
        }
        // A directory cannot be opened as a file and gives an empty array both before and after,
        // so in that case the comparison does not tell anything more.
        const auto contenu = [&fichier] {
            QFile f(fichier);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray avant = contenu();

        ArchiveVentes refusee(fichier);
        // A refusal is reported by false and a message kept in erreur(), not by an exception.
        QVERIFY(!attendre(refusee.ouvrir()));
        QVERIFY(!refusee.ouverte());
        QVERIFY2(refusee.erreur().startsWith(erreur), qPrintable(refusee.erreur()));

        const QList<Vente> lues = duQuinze({QStringLiteral("08:00:00 a 500")});
        // After a refusal each call still completes, without throwing, and gives an empty result:
        // 0 sales stored, an empty list, default totals. Callers can go on without testing
        // ouverte() each time.
        QCOMPARE(attendre(refusee.ranger(marche, QStringLiteral("HX1"), lues, lectureDuQuinze)), 0);
        QVERIFY(attendre(refusee.ventes(marche)).isEmpty());
        QCOMPARE(attendre(refusee.totaux(lectureDuQuinze)), TotauxArchive());
        QCOMPARE(attendre(refusee.nombreVentes(marche)), qint64(0));
        attendre(refusee.oublierZone(marche));
        QCOMPARE(contenu(), avant);
        // SQLite names its write-ahead log after the database with this suffix; its absence shows
        // that the refused opening left no companion file.
        QVERIFY(!QFile::exists(fichier + QStringLiteral("-wal")));
    }

    // Un import tué en pleine transaction (SIGKILL du processus qui range) : la base est saine,
    // elle tient un nombre entier de lots, et ranger de nouveau le lot coupé le complète.
    void importInterrompu()
    {
        // L'archive du test n'écrit pas dans ce fichier-ci.
        const QString fichier = m_dossier->filePath(QStringLiteral("import.sqlite"));
        QProcess fils;
        // The child's error output goes straight to that of the test, while its standard output
        // stays readable here for the batch numbers.
        fils.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The test program starts itself; main() recognises the option and goes to
        // importerSansFin().
        fils.start(QCoreApplication::applicationFilePath(), {optionImport, fichier});
        QVERIFY(fils.waitForStarted());
        const qint64 pid = fils.processId();

        int dernierLot = -1;
        const auto lire = [&] {
            // canReadLine() waits for a complete line, so a number cut in the middle by the pipe
            // is not parsed.
            while (fils.canReadLine()) {
                const QByteArray ligne = fils.readLine().trimmed();
                if (ligne.startsWith("lot "))
                    dernierLot = ligne.mid(4).toInt();
            }
        };
        // Waiting for batch 2 guarantees at least two finished batches, so that later there is
        // both a whole batch to reread and a previous one to compare with.
        while (dernierLot < 2) {
            QVERIFY2(fils.waitForReadyRead(60000), "le programme fils ne range rien");
            lire();
        }

        // Le fils est figé (SIGSTOP), puis tué seulement si l'on constate qu'il tient le verrou
        // d'écriture de la base : il est alors dans la transaction du dernier lot annoncé.
        bool tue = false;
        {
            // With no waiting time, BEGIN IMMEDIATE fails at once when the lock is held. The
            // holder is frozen, so waiting for it would be pointless.
            BaseDirecte sonde(fichier, QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            for (int essai = 0; essai < 200 && !tue; ++essai) {
                QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
                // kill() returns before every thread has stopped. Probing earlier could find the
                // lock in one state and then kill the child in another.
                QTRY_VERIFY_WITH_TIMEOUT(toutArrete(pid), 10000);
                // The child may have announced a batch just before freezing. The pipe is emptied
                // until nothing arrives for 50 ms, since the expected count below depends on the
                // very last number.
                while (fils.waitForReadyRead(50))
                    lire();
                // Lines may already be in the process object's buffer without any new arrival to
                // signal them.
                lire();
                // A refusal means the frozen child holds the write lock. It cannot move on in the
                // meantime, so the kill lands inside that same transaction.
                if (!sonde.executer(QStringLiteral("BEGIN IMMEDIATE"))) {
                    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
                    tue = true;
                } else {
                    // The lock just obtained is given back before the child resumes; otherwise the
                    // child would run into it when starting its next transaction.
                    QVERIFY(sonde.executer(QStringLiteral("ROLLBACK")));
                    QCOMPARE(::kill(pid_t(pid), SIGCONT), 0);
                    // Lets the child advance so that the next attempt stops it at a different
                    // point.
                    QThread::msleep(20);
                }
            }
        }
        QVERIFY2(tue, "jamais surpris dans une transaction");
        QVERIFY(fils.waitForFinished(10000));
        // Qt reports a process ended by a signal as a crash, which confirms that the child did not
        // finish by itself.
        QCOMPARE(fils.exitStatus(), QProcess::CrashExit);

        {
            BaseDirecte base(fichier);
            QCOMPARE(base.valeur(QStringLiteral("PRAGMA integrity_check")).toString(),
                     QStringLiteral("ok"));
            // Batches 0 to dernierLot - 1 were committed and the interrupted one left no row: with
            // 2 as the last number announced, 2 × 20000 = 40000 sales.
            QCOMPARE(base.valeur(QStringLiteral("SELECT count(*) FROM ventes")).toInt(),
                     dernierLot * tailleLot);
        }
        ArchiveVentes reprise(fichier);
        QVERIFY(attendre(reprise.ouvrir()));
        // Every sale of the interrupted batch is new, which confirms that no part of it had been
        // kept. Zone and identity must be those used by the child, or the next check would find
        // new sales too.
        QCOMPARE(attendre(reprise.ranger(kiosque, QStringLiteral("HX1"), lot(dernierLot),
                                         lectureDuQuinze)),
                 tailleLot);
        // The batch before it was complete, so storing it again adds nothing.
        QCOMPARE(attendre(reprise.ranger(kiosque, QStringLiteral("HX1"), lot(dernierLot - 1),
                                         lectureDuQuinze)),
                 0);
        // For a last number of 2, three whole batches, 60000 sales. The conversion comes before
        // the multiplication, so the product is computed in 64 bits.
        QCOMPARE(attendre(reprise.nombreVentes(kiosque)), qint64(dernierLot + 1) * tailleLot);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Tested before Qt Test sees the arguments, which would refuse an option it does not know.
    // Without arguments value(1) is an empty string and the tests run.
    if (app.arguments().value(1) == optionImport)
        return importerSansFin(app.arguments().value(2));
    TestArchive test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_archive.moc"
