/*
 * Checks the hotspot helpers group by group: durations, volumes, rates, router dates, plan
 * metadata, generated RouterOS scripts, sales records, ticket comments and login portal settings.
 * Many tests come in pairs, a _data slot that fills a table and a slot of the same base name that
 * Qt Test runs once per row. The script tests compare generated text with the fragments of
 * scripts_attendus, then read it back through lireScript, Forfait::depuisRouteur and
 * Vente::depuisScript, so the writing and reading sides have to change together. The sales filter
 * is evaluated by the simulator's Requete, and majSurveillance runs through a client connected to
 * a simulated router.
 */
#include "hotspot/cles_mois.h"
#include "hotspot/commentaires.h"
#include "hotspot/forfait.h"
#include "hotspot/formats.h"
#include "hotspot/portail.h"
#include "hotspot/scripts.h"
#include "hotspot/surveillance.h"
#include "hotspot/vente.h"

#include "app/attente.h"
#include "routeros/routeros_client.h"
#include "scripts_attendus.h"
#include "simulation/requete.h"
#include "simulation/routeur_simule.h"

#include <QRegularExpression>
#include <QTest>

#include <limits>
#include <optional>

// Makes ExpMode usable as a QTest column and readable with QFETCH. The macro specialises a Qt
// template, so it has to stay at global scope, outside any namespace.
Q_DECLARE_METATYPE(ExpMode)

using namespace scripts_attendus;

namespace {

// 2^63 - 1, that is 9223372036854775807. It serves both as the expected result of readings that
// overflow and as an extreme input for the writing direction.
constexpr qint64 plusGrand = std::numeric_limits<qint64>::max();

// The date is built in the system's local time zone, as no other zone is given. Seconds default to
// 0 for the rows where the reader is expected to stop at the minute.
QDateTime local(int a, int mo, int j, int h, int mi, int s = 0)
{
    return QDateTime(QDate(a, mo, j), QTime(h, mi, s));
}

// The loops that try each mode run over this list. The compiler does not tie it to the enum, so a
// new mode has to be added by hand or those tests would pass without trying it.
const QList<ExpMode> tousLesModes = {ExpMode::aucun, ExpMode::supprimer, ExpMode::avertir,
                                     ExpMode::supprimerEtEnregistrer,
                                     ExpMode::avertirEtEnregistrer};

} // namespace

// The class has no fields and no init or cleanup slot: each test builds its own data, so a single
// one can be run alone from the command line.
class TestHotspot : public QObject {
    Q_OBJECT

private slots:
    // Durées

    void dureeEnSecondes_data()
    {
        // QFETCH and QTEST find the columns by these strings at run time, and the streamed type
        // must match the declared one exactly. That is why each number is wrapped in qint64(...):
        // a plain int would be refused when the row is filled.
        QTest::addColumn<QString>("texte");
        QTest::addColumn<qint64>("secondes");
        // Nothing readable gives 0, the same value as no duration. The reader therefore has no
        // separate error result, and callers cannot tell an empty text from an unreadable one.
        QTest::newRow("vide") << "" << qint64(0);
        QTest::newRow("blancs") << "   " << qint64(0);
        // A number counts only with its unit: 90 alone is 0, not 90 seconds.
        QTest::newRow("sans unité") << "90" << qint64(0);
        QTest::newRow("1h30m") << "1h30m" << qint64(5400);
        QTest::newRow("blanc et majuscule") << "2h 30M" << qint64(9000);
        QTest::newRow("semaine") << "1w" << qint64(604800);
        QTest::newRow("semaine majuscule") << "1W" << qint64(604800);
        QTest::newRow("jour et heures") << "1d12h" << qint64(129600);
        QTest::newRow("blanc avant l'unité") << "45 d" << qint64(45 * 86400);
        // The 30 has no unit after it and is dropped without spoiling what came before: only 1h
        // remains, 3600 seconds.
        QTest::newRow("nombre final sans unité") << "1h30" << qint64(3600);
        // The clock form takes two or three pieces. With three they are hours, minutes and seconds
        // (1 x 3600 + 30 x 60 = 5400); with two, as in the next row, they are minutes and seconds
        // (5 x 60 = 300).
        QTest::newRow("horloge h:m:s") << "01:30:00" << qint64(5400);
        QTest::newRow("horloge m:s") << "05:00" << qint64(300);
        QTest::newRow("horloge blancs") << " 1 : 2 : 3 " << qint64(3723);
        // An unreadable piece counts as 0 and the others keep their place: 1 x 3600 + 0 + 3 =
        // 3603.
        QTest::newRow("horloge morceau illisible") << "1:x:3" << qint64(3603);
        // Four pieces are not a clock, and no number here carries a unit, so the result is 0. In
        // the next row the 1h still counts because it has its unit.
        QTest::newRow("quatre morceaux") << "1:2:3:4" << qint64(0);
        QTest::newRow("quatre morceaux avec unité") << "1h:2:3:4" << qint64(3600);
        // RouterOS 6 : semaines et jours, puis l'horloge.
        QTest::newRow("jours puis horloge") << "1d02:00:00" << qint64(93600);
        // 6 weeks make 3628800, 6 days 518400, 18 h 64800, 33 min 1980, plus 7 seconds: 4213987 in
        // all. The clock starts right after the last unit, with no blank needed.
        QTest::newRow("semaines, jours, horloge")
            << "6w6d18:33:07" << qint64(6 * 604800 + 6 * 86400 + 18 * 3600 + 33 * 60 + 7);
        QTest::newRow("jours puis minutes:secondes") << "2d 05:00" << qint64(2 * 86400 + 300);
        // Text in front of the day part cancels the clock but not the day: 1d still gives 86400,
        // and the two hours are not added.
        QTest::newRow("texte avant l'horloge") << "x1d02:00:00" << qint64(86400);
        // The clock accepts ASCII digits only. The hour here is written with an Arabic-Indic
        // digit, so the clock is left out and only the day counts.
        QTest::newRow("horloge en chiffres d'ailleurs") << "1d٢:00:00" << qint64(86400);
        // The sign is kept: -1 minute and 0 seconds give -60. The functions that display or write
        // durations then have to cope with negative values, which their own tables check.
        QTest::newRow("horloge négative") << "-1:00" << qint64(-60);
        // Un nombre trop long pour 64 bits s'arrête au plus grand entier, sans déborder.
        QTest::newRow("nombre démesuré") << "99999999999999999999d" << plusGrand;
        // The number itself fits in 64 bits, but multiplied by 604800 seconds it is about 6 x
        // 10^21, so the multiplication has to be checked as well as the parsing.
        QTest::newRow("produit démesuré") << "9999999999999999w" << plusGrand;
        // Each term fits on its own; only the addition goes past the limit, by one.
        QTest::newRow("somme démesurée") << "9223372036854775807s 1s" << plusGrand;
        QTest::newRow("horloge démesurée") << "99999999999999999999:00:00" << plusGrand;
        // The limit holds on both sides: a clock that is too negative stops at the smallest 64-bit
        // integer instead of wrapping round to a positive duration.
        QTest::newRow("horloge très négative")
            << "-99999999999999999999:00:00" << std::numeric_limits<qint64>::min();
    }

    void dureeEnSecondes()
    {
        QFETCH(QString, texte);
        // Inside this slot the bare name would find the member function, so the :: is what reaches
        // the function under test. The other slots named after a function rely on it too.
        QTEST(::dureeEnSecondes(texte), "secondes");
    }

    void dureeLisible_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("lisible");
        // Weeks appear only when the days are a multiple of 7 and no hour is left: 14d gives 2
        // semaines, but 7d1h gives 7 jours 1 h. At most two units are shown, so 1d30m loses its
        // minutes and 1m30s its seconds. Minutes after hours are not padded: 65m gives 1 h 5.
        // Zero, negative and unreadable durations give an empty text. The last row is the 64-bit
        // limit: 106751991167300 days leave 55807 seconds, hence 15 h.
        const std::pair<const char*, const char*> cas[] = {
            {"7d", "1 semaine"},
            {"14d", "2 semaines"},
            {"28d", "4 semaines"},
            {"30d", "30 jours"},
            {"8d", "8 jours"},
            {"1d", "1 jour"},
            {"1d12h", "1 jour 12 h"},
            {"1d30m", "1 jour"},
            {"7d1h", "7 jours 1 h"},
            {"7d30s", "1 semaine"},
            {"90m", "1 h 30"},
            {"65m", "1 h 5"},
            {"1h", "1 heure"},
            {"12h", "12 heures"},
            {"1m", "1 minute"},
            {"2m", "2 minutes"},
            {"1m30s", "1 minute"},
            {"45s", "45 secondes"},
            {"2s", "2 secondes"},
            {"1s", "1 seconde"},
            {"00:01", "1 seconde"},
            {"", ""},
            {"0s", ""},
            {"90", ""},
            {"-1:00", ""},
            {"99999999999999999999s", "106751991167300 jours 15 h"},
        };
        // The input also names the row. It goes through %s because addRow takes a printf format,
        // where a percent sign in the data would otherwise be interpreted.
        for (const auto& [texte, lisible] : cas)
            QTest::addRow("%s", texte) << QString::fromUtf8(texte) << QString::fromUtf8(lisible);
    }

    void dureeLisible()
    {
        QFETCH(QString, texte);
        QTEST(::dureeLisible(texte), "lisible");
    }

    void secondesEnDuree_data()
    {
        QTest::addColumn<qint64>("secondes");
        QTest::addColumn<QString>("duree");
        // Seconds are written only below one minute: 59 gives 59s, but 3601 gives 1h and 86401
        // gives 1d. 90061 is 86400 + 3600 + 60 + 1 and loses just the final second. Zero and
        // negative values give an empty text, not 0s.
        const std::pair<qint64, const char*> cas[] = {
            {0, ""},
            {-5, ""},
            {59, "59s"},
            {60, "1m"},
            {3601, "1h"},
            {3661, "1h1m"},
            {5400, "1h30m"},
            {86400, "1d"},
            {86401, "1d"},
            {90061, "1d1h1m"},
            {plusGrand, "106751991167300d15h30m"},
        };
        for (const auto& [secondes, duree] : cas)
            QTest::addRow("%lld", secondes) << secondes << QString::fromUtf8(duree);
    }

    void secondesEnDuree()
    {
        QFETCH(qint64, secondes);
        QTEST(::secondesEnDuree(secondes), "duree");
    }

    // L'allongement d'une session relit la durée écrite : l'aller-retour ne perd que les
    // secondes au-delà de la minute.
    void dureeAllerRetour()
    {
        // 694861 seconds are 8 days, 1 hour, 1 minute and 1 second: written 8d1h1m, read back as
        // 694860. 59 comes back whole, because below a minute the seconds are written.
        for (const qint64 s : {qint64(59), qint64(60), qint64(3660), qint64(90061), qint64(694861)})
            QCOMPARE(::dureeEnSecondes(::secondesEnDuree(s)), s < 60 ? s : s - s % 60);
    }

    void validiteCourte_data()
    {
        // The short form swaps d for j and keeps days and hours. Minutes survive only when they
        // are the largest unit present, and seconds are not shown, so 45s gives an empty text.
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("courte");
        QTest::newRow("1d12h") << "1d12h"
                               << "1j12h";
        QTest::newRow("7d") << "7d"
                            << "7j";
        QTest::newRow("3h") << "3h"
                            << "3h";
        // 90 minutes hold one full hour, so the remaining 30 are dropped: this form can understate
        // the duration, where dureeLisible would show 1 h 30.
        QTest::newRow("90m") << "90m"
                             << "1h";
        QTest::newRow("30m") << "30m"
                             << "30m";
        QTest::newRow("1d30m") << "1d30m"
                               << "1j";
        QTest::newRow("45s") << "45s"
                             << "";
        QTest::newRow("vide") << ""
                              << "";
    }

    void validiteCourte()
    {
        QFETCH(QString, texte);
        QTEST(::validiteCourte(texte), "courte");
    }

    // Volumes, débits

    void volumeEnOctets_data()
    {
        QTest::addColumn<QString>("texte");
        // The result is a text, not a number, because an input that cannot be read is passed on as
        // it stands.
        QTest::addColumn<QString>("octets");
        // Units are powers of 1024 and either case is accepted: 2 x 1024^3 = 2147483648, and in
        // the next row 500 x 1024^2 = 524288000.
        QTest::newRow("2G") << "2G"
                            << "2147483648";
        QTest::newRow("500m") << "500m"
                              << "524288000";
        QTest::newRow("10k") << "10k"
                             << "10240";
        QTest::newRow("sans unité") << "123"
                                    << "123";
        // A line break is not taken for a blank between number and unit, so the text comes back
        // unconverted, while the spaces of the next row are accepted.
        QTest::newRow("saut de ligne dedans") << "2\nG"
                                              << "2\nG";
        QTest::newRow("blancs autour et dedans") << "  2 G "
                                                 << "2147483648";
        // A decimal number is not converted, but the blanks around it are still removed. The same
        // goes for two-letter units.
        QTest::newRow("décimal") << " 1.5G "
                                 << "1.5G";
        QTest::newRow("deux lettres") << "2GB"
                                      << "2GB";
        QTest::newRow("blancs seuls") << "   "
                                      << "";
        QTest::newRow("démesuré") << "99999999999999999999"
                                  << "9223372036854775807";
        // 9999999999 x 1024^3 is about 1.07 x 10^19, above the 64-bit limit of about 9.22 x 10^18,
        // so the product stops there. The row before reaches the limit with the number alone.
        QTest::newRow("produit démesuré") << "9999999999G"
                                          << "9223372036854775807";
    }

    void volumeEnOctets()
    {
        QFETCH(QString, texte);
        QTEST(::volumeEnOctets(texte), "octets");
    }

    void volumeLisible_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("lisible");
        QTest::newRow("500M") << "500M"
                              << "500 Mo";
        QTest::newRow("2g") << "2g"
                            << "2 Go";
        QTest::newRow("10 k") << "10 k"
                              << "10 Ko";
        QTest::newRow("octets") << "1024"
                                << "1024 octets";
        QTest::newRow("un octet") << "1"
                                  << "1 octet";
        // The singular is decided on the value, but the digits are shown as typed: 01 is one byte
        // and stays 01.
        QTest::newRow("un octet, zéro devant") << " 01 "
                                               << "01 octet";
        QTest::newRow("un kilo-octet") << "1k"
                                       << "1 Ko";
        // Only the unit letter is translated. 2048M does not become 2 Go, so the operator finds
        // the number that was typed.
        QTest::newRow("pas de conversion") << "2048M"
                                           << "2048 Mo";
        // An unreadable text keeps even its outer blanks here, unlike in volumeEnOctets, which
        // trims it.
        QTest::newRow("illisible rendu tel quel") << " abc "
                                                  << " abc ";
        QTest::newRow("vide") << ""
                              << "";
    }

    void volumeLisible()
    {
        QFETCH(QString, texte);
        QTEST(::volumeLisible(texte), "lisible");
    }

    void volumeSain_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("sain");
        // An accepted volume keeps its written form, inner blank included; only the outer blanks
        // go. Whatever is not a whole number with at most one of the letters k, M or G becomes
        // empty, so a caller gets either a usable volume or none.
        QTest::newRow("blanc avant l'unité") << "500 M"
                                             << "500 M";
        QTest::newRow("épuré") << " 2G "
                               << "2G";
        QTest::newRow("sans unité") << "123"
                                    << "123";
        QTest::newRow("décimal") << "1.5G"
                                 << "";
        QTest::newRow("deux lettres") << "2GB"
                                      << "";
        QTest::newRow("autre unité") << "2T"
                                     << "";
        QTest::newRow("vide") << "  "
                              << "";
        // This is the sort of text found in the volume's place when the header written by another
        // tool stops one piece earlier. It has to read as no volume, not be shown to the operator.
        QTest::newRow("script d'un autre outil") << "\"); {:local date [/system clock get date];"
                                                 << "";
    }

    void volumeSain()
    {
        QFETCH(QString, texte);
        QTEST(::volumeSain(texte), "sain");
    }

    void debitLisible_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("lisible");
        QTest::newRow("vide") << ""
                              << "Sans limite de débit";
        // The router gives its receiving side first, which is what the customer sends. The two
        // halves are therefore swapped in the sentence: 512k/1M reads as 1 Mb/s received and 512
        // Kb/s sent.
        QTest::newRow("512k/1M") << "512k/1M"
                                 << "1 Mb/s en réception, 512 Kb/s en envoi";
        QTest::newRow("2M/10M") << "2M/10M"
                                << "10 Mb/s en réception, 2 Mb/s en envoi";
        // A single value, or a rate followed by bursts, does not fit the two-way sentence and is
        // returned as written.
        QTest::newRow("un seul sens") << "2M"
                                      << "2M";
        QTest::newRow("rafales") << "2M/10M 4M/12M 1M/5M 20/20"
                                 << "2M/10M 4M/12M 1M/5M 20/20";
    }

    void debitLisible()
    {
        QFETCH(QString, texte);
        QTEST(::debitLisible(texte), "lisible");
    }

    void vitesseLisible_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("compacte");
        QTest::newRow("vide") << ""
                              << "";
        // The compact form keeps the router's order, unlike debitLisible, and only airs the slash.
        QTest::newRow("simple") << "2M/10M"
                                << "2M / 10M";
        // Everything after the first pair is cut off, where debitLisible would return the whole
        // text.
        QTest::newRow("rafales ignorées") << "2M/10M 4M/12M 1M/5M 20/20"
                                          << "2M / 10M";
    }

    void vitesseLisible()
    {
        QFETCH(QString, texte);
        QTEST(::vitesseLisible(texte), "compacte");
    }

    // Dates du routeur

    void expirationDe_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QDateTime>("date"); // invalide : rien
        const QDateTime attendue = local(2024, 5, 18, 10, 20, 30);
        // Reading stops at the bar that separates the expiry date from the batch name. Without a
        // bar the text may simply end after the date.
        QTest::newRow("7.10 avec lot") << "2024-05-18 10:20:30|Lot A" << attendue;
        QTest::newRow("7.10 épurée") << "  2024-05-18 10:20:30  " << attendue;
        QTest::newRow("ancienne majuscules") << "MAY/18/2024 10:20:30" << attendue;
        QTest::newRow("ancienne avec lot") << "may/18/2024 10:20:30|Lot A" << attendue;
        // A date without a time is not an expiry. Both forms need hours, minutes and seconds, as
        // the row without seconds further down also shows.
        QTest::newRow("date seule") << "2024-05-18" << QDateTime();
        // The comment of a ticket not yet used also contains a date, 05.17.24, which must not be
        // taken for an expiry.
        QTest::newRow("ticket neuf") << "vc-123-05.17.24-Lot A" << QDateTime();
        QTest::newRow("mois inconnu") << "xyz/18/2024 10:20:30" << QDateTime();
        // The shape is right but 30 February does not exist. The result is nothing, not a date
        // moved into March.
        QTest::newRow("7.10 jour impossible") << "2024-02-30 10:20:30" << QDateTime();
        QTest::newRow("ancienne jour impossible") << "feb/30/2024 10:20:30" << QDateTime();
        QTest::newRow("7.10 heure illisible") << "2024-05-18 10:2x:30" << QDateTime();
        QTest::newRow("ancienne sans secondes") << "may/18/2024 10:20 |Lot" << QDateTime();
        QTest::newRow("nul") << QString() << QDateTime();
    }

    void expirationDe()
    {
        QFETCH(QString, texte);
        // Nothing and an invalid QDateTime are made equal here, which lets one column describe
        // both outcomes. The comparison therefore does not tell an empty optional from one that
        // holds an invalid date.
        QTEST(::expirationDe(texte).value_or(QDateTime()), "date");
    }

    // Une heure que l'horloge locale saute au passage à l'heure d'été (sous un fuseau qui en a
    // un, voir tests/CMakeLists.txt) se lit une heure plus tard au lieu de perdre la vente ou la
    // date d'expiration.
    void heureSautee_data()
    {
        // On each of these days one region goes straight from 2:00 to 3:00. A row says something
        // only under a zone of that region, and the slot skips it elsewhere.
        QTest::addColumn<QDate>("jour");
        QTest::newRow("Europe") << QDate(2025, 3, 30);
        QTest::newRow("Amérique du Nord") << QDate(2025, 3, 9);
    }

    void heureSautee()
    {
        QFETCH(QDate, jour);
        // Under a zone without this jump, 2:30 is an ordinary time and the expected 3:30 would be
        // wrong, so the row is skipped instead of failing.
        if (QDateTime(jour, QTime(2, 30)).isValid())
            QSKIP("2:30 existe ce jour-là sous ce fuseau");
        const QDateTime attendue(jour, QTime(3, 30));
        const QString iso = jour.toString(Qt::ISODate);
        // The same missing hour goes through three separate readers: the expiry in a ticket
        // comment, the name of a recorded sale, and the old date form. Each has its own parsing,
        // so one passing does not vouch for the others.
        QCOMPARE(::expirationDe(iso + QStringLiteral(" 02:30:00|Lot")), attendue);
        // A sale is stored in the name of a script entry as nine fields: date, time, user, price,
        // address, MAC, validity, plan and comment. Address, MAC and comment are left empty here,
        // which must not prevent the reading.
        const auto vente = Vente::depuisScript(
            Ligne{{"name", QStringList{iso, "02:30:00", "u", "500", "", "", "1d", "P", ""}.join(
                               QStringLiteral("-|-"))}});
        QVERIFY(vente);
        QCOMPARE(vente->date, HeureMurale(attendue));
        // The C locale gives English month abbreviations whatever the system language is. It
        // writes Mar with a capital, which the reader accepts because months are compared without
        // regard to case.
        const QString ancienne = QLocale::c().toString(jour, QStringLiteral("MMM/dd/yyyy"));
        CalendrierLocal calendrier;
        QCOMPARE(::dateAncienne(ancienne, QStringLiteral("02:30:00"), calendrier),
                 HeureMurale(attendue));
    }

    void numeroMois()
    {
        const char* mois[] = {"jan", "feb", "mar", "apr", "may", "jun",
                              "jul", "aug", "sep", "oct", "nov", "dec"};
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(::numeroMois(QString::fromLatin1(mois[i])), i + 1);
            QCOMPARE(::numeroMois(QString::fromLatin1(mois[i]).toUpper()), i + 1);
        }
        // 0 is the answer for an unknown month, since valid ones start at 1. The match is on the
        // whole text: janv is refused although it starts with jan.
        QCOMPARE(::numeroMois(u"xyz"), 0);
        QCOMPARE(::numeroMois(u"janv"), 0);
        QCOMPARE(::numeroMois(u""), 0);
    }

    // Forfaits

    void metadonnees_data()
    {
        QTest::addColumn<QString>("onLogin");
        QTest::addColumn<ExpMode>("mode");
        QTest::addColumn<int>("prix");
        QTest::addColumn<QString>("validite");
        QTest::addColumn<bool>("verrou");
        QTest::addColumn<QString>("volume");
        QTest::newRow("sans script") << "" << ExpMode::aucun << 0 << "" << false << "";
        // Cut at the commas, the header gives, after its opening, the mode, the price, the
        // validity, the second price, an empty piece, the lock word and the volume. Here remc,
        // 500, 1d, 500, nothing, Disable and 2G.
        QTest::newRow("complet") << ":put (\",remc,500,1d,500,,Disable,2G,\");"
                                 << ExpMode::supprimerEtEnregistrer << 500 << "1d" << false << "2G";
        QTest::newRow("sans volume, verrou en minuscules")
            << ":put (\",ntf,1000,7d,1000,,enable,,\");" << ExpMode::avertir << 1000 << "7d" << true
            << "";
        // The two prices differ here, which shows that the first one, 1000, is read and not 1500.
        // The header stops after the lock word, so the start of the following commands lands in
        // the volume's place and must give an empty volume.
        QTest::newRow("script d'un autre outil")
            << ":put (\",rem,1000,1d,1500,,Enable,\"); {:local date [/system clock get "
               "date];:local comment [/ip hotspot user get [find where name=\"$user\"] comment]; }"
            << ExpMode::supprimer << 1000 << "1d" << true << "";
        // Each piece is read on its own: the unknown mode falls back to aucun, the price to 0 and
        // the decimal volume to empty, while the valid 2h is kept.
        QTest::newRow("illisible") << ":put (\",xyz,abc,2h,0,,Disable,1.5G,\");" << ExpMode::aucun
                                   << 0 << "2h" << false << "";
        QTest::newRow("blancs autour des morceaux")
            << ":put (\", ntfc , 200 , 3h ,200,, ENABLE , 500 M ,\");"
            << ExpMode::avertirEtEnregistrer << 200 << "3h" << true << "500 M";
        // The missing pieces take their defaults instead of causing a read past the end of the
        // list, and the mode and price that are there still count.
        QTest::newRow("trop peu de morceaux")
            << ":put (\",rem,300" << ExpMode::supprimer << 300 << "" << false << "";
    }

    void metadonnees()
    {
        QFETCH(QString, onLogin);
        // The header is tested through the whole profile reading, as it reaches the program in the
        // profile's on-login attribute.
        const Forfait f = Forfait::depuisRouteur(Ligne{{"name", "Nuit"}, {"on-login", onLogin}});
        QTEST(f.expMode, "mode");
        QTEST(f.prix, "prix");
        QTEST(f.validite, "validite");
        QTEST(f.verrouMac, "verrou");
        QTEST(f.volumeMax, "volume");
    }

    void forfaitDepuisLeProfil()
    {
        // Two durations live side by side and must not be mixed up: session-timeout fills dureeMax
        // (1d12h), while validite comes from the third piece of the on-login header (7d).
        const Forfait f = Forfait::depuisRouteur(Ligne{
            {".id", "*3"},
            {"name", "500F-1j"},
            {"rate-limit", "512k/1M"},
            {"shared-users", "2"},
            {"session-timeout", "1d12h"},
            {"on-login", ":put (\",rem,500,7d,500,,Disable,2G,\");"},
        });
        QCOMPARE(f.id, QStringLiteral("*3"));
        QCOMPARE(f.nom, QStringLiteral("500F-1j"));
        QCOMPARE(f.rateLimit, QStringLiteral("512k/1M"));
        QCOMPARE(f.sharedUsers, QStringLiteral("2"));
        QCOMPARE(f.dureeMax, QStringLiteral("1d12h"));
        QVERIFY(f.aMetadonnees());
        QCOMPARE(f.validiteLisible(), QStringLiteral("1 semaine"));
        QCOMPARE(f.dureeMaxLisible(), QStringLiteral("1 jour 12 h"));
        QCOMPARE(f.volumeMaxLisible(), QStringLiteral("2 Go"));

        // A profile without a script, as a router may have by default: shared-users falls back to
        // 1, the identifier stays empty, and the plan has no metadata.
        const Forfait nu = Forfait::depuisRouteur(Ligne{{"name", "default"}});
        QCOMPARE(nu.sharedUsers, QStringLiteral("1"));
        QCOMPARE(nu.id, QString());
        QVERIFY(!nu.aMetadonnees());
        // A zero mode and a zero price do not mean that metadata is missing: a header with just a
        // validity of 1h is enough.
        QVERIFY(Forfait::depuisRouteur(Ligne{{"on-login", ":put (\",0,0,1h,0,,Disable,,\");"}})
                    .aMetadonnees());
    }

    void codesDesModes()
    {
        // These codes are stored in the routers' scripts. Changing one would make the plans
        // already written there read back as aucun.
        const std::pair<ExpMode, const char*> codes[] = {
            {ExpMode::aucun, "0"},
            {ExpMode::supprimer, "rem"},
            {ExpMode::avertir, "ntf"},
            {ExpMode::supprimerEtEnregistrer, "remc"},
            {ExpMode::avertirEtEnregistrer, "ntfc"},
        };
        for (const auto& [mode, code] : codes) {
            QCOMPARE(expModeCode(mode), QString::fromLatin1(code));
            QCOMPARE(expModeFrom(QString::fromLatin1(code)), mode);
            QCOMPARE(expModeFrom(u' ' + QString::fromLatin1(code) + u'\t'), mode);
        }
        // Outer blanks are tolerated, but the case is not: REM is an unknown code, and an unknown
        // code gives aucun, so no expiry action is assumed from a doubtful text.
        QCOMPARE(expModeFrom(QStringLiteral("REM")), ExpMode::aucun);
        QCOMPARE(expModeFrom(QString()), ExpMode::aucun);
        QCOMPARE(expModeFrom(QStringLiteral("xyz")), ExpMode::aucun);
    }

    // Scripts

    void scriptOnLogin_data()
    {
        QTest::addColumn<ExpMode>("mode");
        QTest::addColumn<int>("prix");
        QTest::addColumn<bool>("verrou");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("attendu");

        // With no mode, price or lock the script is empty, although the slot still passes a
        // validity of 1d. That validity is then not stored anywhere in the script.
        QTest::newRow("aucun, sans prix ni verrou") << ExpMode::aucun << 0 << false << ""
                                                    << "";
        const QString tete200 = QStringLiteral(":put (\",0,200,1d,200,,Disable,,\");");
        QTest::newRow("aucun, prix seul") << ExpMode::aucun << 200 << false << "" << tete200;
        // Without expiry, the lock comes right after the header in a fragment of its own. In the
        // expiring modes it sits inside the first-connection block instead, as verrouAppareil.
        QTest::newRow("aucun, verrou")
            << ExpMode::aucun << 200 << true << ""
            << QStringLiteral(":put (\",0,200,1d,200,,Enable,,\");") + verrouSansExpiration;
        // The lock alone is enough to write the header, with both prices at 0: without it, the
        // lock could not be found again when the profile is read.
        QTest::newRow("aucun, verrou sans prix")
            << ExpMode::aucun << 0 << true << ""
            << QStringLiteral(":put (\",0,0,1d,0,,Enable,,\");") + verrouSansExpiration;

        const QString planificateur =
            planificateurAvant + QStringLiteral("1d") + planificateurApres;
        // The sale fragment has three gaps, filled in this order: price, validity and plan name.
        // The values repeat those the slot passes to scriptOnLogin, so the two places have to stay
        // in step.
        const QString vente = venteDebut + QStringLiteral("500") + venteApresPrix +
                              QStringLiteral("1d") + venteApresValidite +
                              QStringLiteral("Nuit 500F") + venteFin;
        const struct {
            ExpMode mode;
            const char* code;
            bool enregistre;
        } modes[] = {
            {ExpMode::supprimer, "rem", false},
            {ExpMode::avertir, "ntf", false},
            {ExpMode::supprimerEtEnregistrer, "remc", true},
            {ExpMode::avertirEtEnregistrer, "ntfc", true},
        };
        // Four modes, each with and without the lock, give eight rows. The expected text is
        // assembled from the same fragments, so that a difference points to a fragment or to their
        // order.
        for (const auto& m : modes) {
            for (const bool verrou : {false, true}) {
                const QString tete =
                    QStringLiteral(":put (\",%1,500,1d,500,,%2,2G,\");")
                        .arg(QString::fromLatin1(m.code),
                             verrou ? QStringLiteral("Enable") : QStringLiteral("Disable"));
                // The order matters as much as the content: header, opening of the
                // first-connection block, then the scheduler, the sale and the lock, and three
                // closing braces. macVente and the sale appear only in the two recording modes,
                // one before the scheduler and the other after it.
                const QString attendu =
                    tete + debutPremiereConnexion + (m.enregistre ? macVente : QString()) +
                    planificateur + (m.enregistre ? vente : QString()) +
                    (verrou ? verrouAppareil : QString()) + QStringLiteral("}}}");
                QTest::addRow("%s%s", m.code, verrou ? ", verrou" : "")
                    << m.mode << 500 << verrou << "2G" << attendu;
            }
        }
    }

    void scriptOnLogin()
    {
        QFETCH(ExpMode, mode);
        QFETCH(int, prix);
        QFETCH(bool, verrou);
        QFETCH(QString, volume);
        // The same amount is passed for both prices, which is why the expected headers repeat it,
        // as in 500,1d,500.
        QTEST(::scriptOnLogin(mode, QStringLiteral("Nuit 500F"), prix, prix, QStringLiteral("1d"),
                              verrou, volume),
              "attendu");
    }

    // Ce que l'éditeur écrit, la lecture du profil le retrouve.
    void metadonneesAllerRetour()
    {
        for (const ExpMode mode : tousLesModes) {
            for (const bool verrou : {false, true}) {
                // The price of 750 matters for the aucun mode without lock: at 0 the script would
                // be empty, and there would be no validity or volume to read back.
                const QString script =
                    ::scriptOnLogin(mode, QStringLiteral("N"), 750, 750, QStringLiteral("2d"),
                                    verrou, QStringLiteral("500M"));
                const Forfait f = Forfait::depuisRouteur(Ligne{{"on-login", script}});
                QCOMPARE(f.expMode, mode);
                QCOMPARE(f.prix, 750);
                QCOMPARE(f.validite, QStringLiteral("2d"));
                QCOMPARE(f.verrouMac, verrou);
                QCOMPARE(f.volumeMax, QStringLiteral("500M"));
            }
        }
    }

    void scriptSurveillance_data()
    {
        QTest::addColumn<ExpMode>("mode");
        QTest::addColumn<QString>("action");
        // Only four modes are listed: aucun has no watch script. The recording variants share the
        // action of the plain ones, since the sale is recorded by the login script and not by the
        // watch.
        QTest::newRow("supprimer") << ExpMode::supprimer << actionSupprimer;
        QTest::newRow("avertir") << ExpMode::avertir << actionAvertir;
        QTest::newRow("supprimer et enregistrer")
            << ExpMode::supprimerEtEnregistrer << actionSupprimer;
        QTest::newRow("avertir et enregistrer") << ExpMode::avertirEtEnregistrer << actionAvertir;
    }

    void scriptSurveillance()
    {
        QFETCH(ExpMode, mode);
        QFETCH(QString, action);
        QCOMPARE(::scriptSurveillance(mode, QStringLiteral("Nuit 500F")),
                 surveillanceFonction + surveillanceAvantNom + QStringLiteral("Nuit 500F") +
                     surveillanceApresNom + action + surveillanceFin);
    }

    // Le nom, la validité et le volume tapés par l'opérateur ne doivent ni casser les scripts ni
    // y faire exécuter quoi que ce soit : RouterOS doit y lire chaque valeur telle qu'elle a été
    // tapée, la vente enregistrée doit les rendre telles quelles, et le profil relu aussi.
    void valeursDansLesScripts_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("validite");
        QTest::addColumn<QString>("volume");
        // The expected text right after interval= in the login script. It can differ from the
        // typed validity, because the router has to accept it as a duration, while the header and
        // the sale keep what was typed.
        QTest::addColumn<QString>("intervalle");
        // Rows that vary only the name. Validity and volume stay ordinary, so a failure can only
        // come from how the name is written or read.
        const auto nom = [](const char* rangee, const QString& n) {
            QTest::newRow(rangee) << n << "1d"
                                  << "2G"
                                  << "1d";
        };
        nom("ordinaire", QStringLiteral("Nuit 500F"));
        nom("nom entre guillemets", QStringLiteral("Promo \"Nuit\""));
        nom("nom finissant par un guillemet", QStringLiteral("Promo\""));
        nom("nom avec barres inverses", QStringLiteral("C:\\forfaits\\"));
        nom("nom avec barre inverse et guillemet", QStringLiteral("a\\\"b"));
        nom("nom avec dollar", QStringLiteral("Prix$u"));
        nom("nom avec substitution", QStringLiteral("$(/system reboot)"));
        // Written as it stands, the first quote would close the string, the middle would be read
        // as a command, and the last quote would open a string again. Escaped, all of it remains a
        // name.
        nom("nom avec commande", QStringLiteral("x\"];/system reboot;:put \""));
        nom("nom sur deux lignes", QStringLiteral("deux\nlignes\t!"));
        nom("nom avec accolades", QStringLiteral("{a} [b] (c)"));
        nom("nom vide", QString());

        // The blank has to go from the interval because the value is not quoted there: a space
        // would end it after 2h.
        QTest::newRow("validité avec blanc") << "Nuit"
                                             << "2h 30m"
                                             << "2G"
                                             << "2h30m";
        QTest::newRow("validité horloge") << "Nuit"
                                          << "01:30:00"
                                          << "2G"
                                          << "01:30:00";
        // Only the readable duration goes into the interval, so the quote disappears there,
        // whereas the header and the sale must still give it back. The next row does the same with
        // a command after the duration.
        QTest::newRow("validité avec guillemet") << "Nuit"
                                                 << "1d\""
                                                 << "2G"
                                                 << "1d";
        QTest::newRow("validité avec commande") << "Nuit"
                                                << "1d;/system reboot"
                                                << ""
                                                << "1d";
        // 1 jour holds no unit the duration reader knows, so the interval is left empty instead of
        // receiving the typed text.
        QTest::newRow("validité illisible") << "Nuit"
                                            << "1 jour"
                                            << ""
                                            << "";
        QTest::newRow("volume avec commande") << "Nuit"
                                              << "1d"
                                              << "2G\"; /system reboot; :put \""
                                              << "1d";
        QTest::newRow("volume avec substitution") << "Nuit"
                                                  << "1d"
                                                  << "$(x)\\"
                                                  << "1d";
    }

    void valeursDansLesScripts()
    {
        QFETCH(QString, nom);
        QFETCH(QString, validite);
        QFETCH(QString, volume);
        QFETCH(QString, intervalle);
        // The values that the script reader puts in place of the variables, standing for a first
        // connection. They have to come back out of the recorded sale further down: may/18/2024
        // and 10:20:34, for example, as 18 May 2024 at 10:20.
        const QHash<QString, QString> variables = {
            {QStringLiteral("dd"), QStringLiteral("may/18/2024")},
            {QStringLiteral("hh"), QStringLiteral("10:20:34")},
            {QStringLiteral("u"), QStringLiteral("k7m2pq")},
            {QStringLiteral("address"), QStringLiteral("10.5.50.12")},
            {QStringLiteral("mc2"), QStringLiteral("AA:BB:CC:DD:EE:FF")},
            {QStringLiteral("c"), QStringLiteral("vc-123-05.17.24-Lot A")},
        };
        for (const ExpMode mode : tousLesModes) {
            for (const bool verrou : {false, true}) {
                const QString connexion =
                    ::scriptOnLogin(mode, nom, 500, 500, validite, verrou, volume);
                // lireScript gives back the string literals once decoded, or nothing when the
                // script cannot be read, which is how a badly closed quote shows up. The script is
                // printed on failure, since the row name alone does not tell the mode or the lock.
                const auto litteraux = lireScript(connexion, variables);
                QVERIFY2(litteraux, qPrintable(connexion));

                // Les métadonnées telles que RouterOS les imprime, puis telles que le profil
                // les relit.
                QCOMPARE(litteraux->first().texte,
                         u',' + expModeCode(mode) + QStringLiteral(",500,") + validite +
                             QStringLiteral(",500,,") +
                             (verrou ? QStringLiteral("Enable") : QStringLiteral("Disable")) +
                             u',' + volume + u',');
                const Forfait relu = Forfait::depuisRouteur(Ligne{{"on-login", connexion}});
                // The profile reader works on the raw script text, so it has to undo the escaping
                // itself: a validity typed with a quote comes back with its quote and no
                // backslash.
                QCOMPARE(relu.validite, validite);
                // The volume is written as typed but filtered when read: the row that holds a
                // command gives an empty volume here, though the header above contained it in
                // full.
                QCOMPARE(relu.volumeMax, ::volumeSain(volume));

                // The aucun mode plans nothing, so its script has no interval to look for.
                if (mode != ExpMode::aucun) {
                    // 9 is the length of interval=, and the value runs up to the next space. When
                    // the space follows at once, the value is empty, as expected for an unreadable
                    // validity.
                    const qsizetype debut = connexion.indexOf(QStringLiteral("interval=")) + 9;
                    QCOMPARE(connexion.mid(debut, connexion.indexOf(u' ', debut) - debut),
                             intervalle);
                }

                // Finds the literal that follows the command creating the script entry, with the
                // variables already replaced. It is the name the router would store, and it must
                // be present in the two recording modes and absent in the others.
                const auto enregistrement = litteralApres(
                    connexion, *litteraux, QStringLiteral("/system script add name="));
                const bool enregistre = mode == ExpMode::supprimerEtEnregistrer ||
                                        mode == ExpMode::avertirEtEnregistrer;
                QCOMPARE(enregistrement.has_value(), enregistre);
                if (enregistre) {
                    // The stored name goes to the real sales reader, which closes the loop: what
                    // the login script writes has to be split into the same fields when the sales
                    // are listed.
                    const auto vente =
                        Vente::depuisScript(Ligne{{".id", "*A"}, {"name", *enregistrement}});
                    QVERIFY(vente);
                    QCOMPARE(vente->forfait, nom);
                    QCOMPARE(vente->validite, validite);
                    // The 34 seconds are gone: the date given was in the old form, for which the
                    // sales reader stops at the minute.
                    QCOMPARE(vente->date, HeureMurale(local(2024, 5, 18, 10, 20)));
                    QCOMPARE(vente->utilisateur, QStringLiteral("k7m2pq"));
                    QCOMPARE(vente->prix, 500);
                    QCOMPARE(vente->adresse, QStringLiteral("10.5.50.12"));
                    QCOMPARE(vente->mac, QStringLiteral("AA:BB:CC:DD:EE:FF"));
                    QCOMPARE(vente->commentaire, QStringLiteral("vc-123-05.17.24-Lot A"));
                }
            }
            if (mode == ExpMode::aucun)
                continue;
            // The name is written a second time in the watch script, by other code, so its
            // escaping is checked separately. No variables are supplied for this reading.
            const QString surveillance = ::scriptSurveillance(mode, nom);
            const auto litteraux = lireScript(surveillance);
            QVERIFY2(litteraux, qPrintable(surveillance));
            QCOMPARE(litteralApres(surveillance, *litteraux, QStringLiteral("profile=")), nom);
        }
    }

    void echapperRouterOs_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("echappe");
        QTest::newRow("ordinaire") << "Nuit 500F-1j é"
                                   << "Nuit 500F-1j é";
        // The three characters with a meaning inside a RouterOS string each get a backslash in
        // front. The backslash itself must be among them, otherwise a name ending in one would
        // escape the closing quote.
        QTest::newRow("guillemet") << "a\"b"
                                   << "a\\\"b";
        QTest::newRow("barre inverse") << "a\\b"
                                       << "a\\\\b";
        QTest::newRow("dollar") << "a$b"
                                << "a\\$b";
        QTest::newRow("les trois") << "\"\\$"
                                   << "\\\"\\\\\\$";
        // Control characters become a backslash and two uppercase hexadecimal digits: a line break
        // gives \0A and the byte 1 gives \01. Accented letters, as in the first row, are left
        // alone.
        QTest::newRow("commandes") << "a\nb\x01"
                                   << "a\\0Ab\\01";
    }

    void echapperRouterOs()
    {
        QFETCH(QString, texte);
        QTEST(::echapperRouterOs(texte), "echappe");
        // Escaping then decoding has to give the text back exactly, which also checks the decoder
        // that the profile and script tests rely on.
        QCOMPARE(::litteralRouterOs(::echapperRouterOs(texte)), texte);
    }

    // Surveillance

    void bornesDesTirages()
    {
        // The patterns fix the shape and the groups capture the drawn parts. The hour of the start
        // time has a literal 0 in front, so an hour of 10 or more would fail the match outright.
        static const QRegularExpression intervalle(QStringLiteral("^00:02:([0-9]{2})$"));
        static const QRegularExpression depart(QStringLiteral("^0([0-9]):([0-9]{2}):([0-9]{2})$"));
        // The starting extremes lie outside the ranges expected, so the first draw replaces them.
        int secondesMin = 99, secondesMax = 0;
        int departMin[3] = {99, 99, 99}, departMax[3] = {0, 0, 0};
        // Assez de tirages pour que chaque borne sorte presque sûrement : une borne exclue par
        // erreur se verrait.
        for (int i = 0; i < 5000; ++i) {
            const auto mi = intervalle.match(intervalleSurveillance());
            QVERIFY(mi.hasMatch());
            secondesMin = std::min(secondesMin, mi.captured(1).toInt());
            secondesMax = std::max(secondesMax, mi.captured(1).toInt());

            const auto md = depart.match(heureDemarrageAleatoire());
            QVERIFY(md.hasMatch());
            for (int p = 0; p < 3; ++p) {
                departMin[p] = std::min(departMin[p], md.captured(p + 1).toInt());
                departMax[p] = std::max(departMax[p], md.captured(p + 1).toInt());
            }
        }
        // The bounds are checked at both ends: seconds from 10 to 59 and, for the start, hours
        // from 1 to 5. Starting at 10 means that minutes and seconds have two digits without
        // padding. With 50 equally likely values, missing a given one in 5000 draws has a chance
        // of about 10^-44.
        QCOMPARE(secondesMin, 10);
        QCOMPARE(secondesMax, 59);
        QCOMPARE(departMin[0], 1);
        QCOMPARE(departMax[0], 5);
        for (int p = 1; p < 3; ++p) {
            QCOMPARE(departMin[p], 10);
            QCOMPARE(departMax[p], 59);
        }
    }

    void attributsSurveillance()
    {
        const auto attributs = ::attributsSurveillance(ExpMode::avertir, QStringLiteral("Nuit"));
        QStringList noms;
        for (const auto& [nom, valeur] : attributs)
            noms.append(nom);
        // The order of the attributes is part of the check, and the lines below rely on it by
        // reading values by position. start-time and interval are checked by name only.
        QCOMPARE(noms, (QStringList{"name", "start-time", "interval", "on-event", "disabled",
                                    "comment"}));
        QCOMPARE(attributs[0].second, QStringLiteral("Nuit"));
        QCOMPARE(attributs[3].second,
                 ::scriptSurveillance(ExpMode::avertir, QStringLiteral("Nuit")));
        QCOMPARE(attributs[4].second, QStringLiteral("no"));
        QCOMPARE(attributs[5].second, QStringLiteral("Surveillance du forfait Nuit"));
    }

    void surveillancesDuForfait()
    {
        // The name is compared exactly, case included, so nuit is left out. The comment plays no
        // part: *4 is kept although its comment is not the usual one. The result keeps the order
        // of the list, which matters when only the first match is updated.
        const Resultat planificateurs = {
            Ligne{{".id", "*1"}, {"name", "Nuit"}, {"comment", "Surveillance du forfait Nuit"}},
            Ligne{{".id", "*2"}, {"name", "Jour"}},
            Ligne{{".id", "*3"}, {"name", "nuit"}},
            Ligne{{".id", "*4"}, {"name", "Nuit"}, {"comment", "autre"}},
        };
        QCOMPARE(::surveillancesDuForfait(planificateurs, QStringLiteral("Nuit")),
                 (QStringList{"*1", "*4"}));
        QCOMPARE(::surveillancesDuForfait(planificateurs, QStringLiteral("Soir")), QStringList());
    }

    // Ventes

    void venteDepuisScript_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QDateTime>("date"); // invalide : rien
        QTest::addColumn<int>("prix");
        QTest::addColumn<QString>("commentaire");

        // Gives the first eight fields of a sale; the ninth, the comment, is appended by the rows
        // that want one. The fixed values are those the slot compares after each successful
        // reading.
        const auto champs = [](const char* date, const char* heure, const char* prix) {
            return QStringList{QString::fromLatin1(date),    QString::fromLatin1(heure),
                               QStringLiteral("k7m2pq"),     QString::fromLatin1(prix),
                               QStringLiteral("10.5.50.12"), QStringLiteral("AA:BB:CC:DD:EE:FF"),
                               QStringLiteral("1d"),         QStringLiteral("500F-1d")};
        };
        const QString separateur = QStringLiteral("-|-");
        const QString lot = QStringLiteral("vc-123-05.17.24-Lot A");
        // The same sale time at two precisions: the ISO form keeps the seconds, the old form drops
        // them, so both expected values are needed.
        const QDateTime secondes = local(2024, 5, 18, 10, 20, 34);
        const QDateTime minute = local(2024, 5, 18, 10, 20);

        QTest::newRow("7.10, neuf champs")
            << (champs("2024-05-18", "10:20:34", "500") << lot).join(separateur) << secondes << 500
            << lot;
        QTest::newRow("7.10, huit champs")
            << champs("2024-05-18", "10:20:34", "500").join(separateur) << secondes << 500 << "";
        QTest::newRow("ancienne, neuvième champ vide")
            << (champs("may/18/2024", "10:20:34", "500") << "").join(separateur) << minute << 500
            << "";
        QTest::newRow("ancienne, huit champs")
            << champs("jul/14/2023", "23:59:59", "1000").join(separateur)
            << local(2023, 7, 14, 23, 59) << 1000 << "";
        QTest::newRow("ancienne, majuscules")
            << (champs("JUL/14/2023", "08:05:00", "1000") << lot).join(separateur)
            << local(2023, 7, 14, 8, 5) << 1000 << lot;
        // An unreadable time does not lose the sale: it is kept at midnight of its day, with its
        // price.
        QTest::newRow("7.10, heure illisible : minuit")
            << champs("2024-05-18", "xx", "500").join(separateur) << local(2024, 5, 18, 0, 0) << 500
            << "";
        QTest::newRow("prix illisible")
            << (champs("2024-05-18", "10:20:34", "abc") << lot).join(separateur) << secondes << 0
            << lot;
        // 99999999999 does not fit in a 32-bit integer, whose limit is 2147483647. The price
        // becomes 0, as for a text that is not a number, and not a truncated amount.
        QTest::newRow("prix démesuré")
            << champs("2024-05-18", "10:20:34", "99999999999").join(separateur) << secondes << 0
            << "";
        // Reading goes by position: the comment is the ninth field and whatever follows is
        // ignored, not joined to it.
        QTest::newRow("dix champs : le neuvième seul compte")
            << (champs("2024-05-18", "10:20:34", "500") << lot << "x").join(separateur) << secondes
            << 500 << lot;
        // Eight fields are the minimum. Below that the entry is not a sale, whatever the date
        // says.
        QTest::newRow("sept champs")
            << champs("2024-05-18", "10:20:34", "500").mid(0, 7).join(separateur) << QDateTime()
            << 0 << "";
        // Unlike the time or the price, the date has no fallback: with an unknown month or an
        // impossible day, the entry gives no sale at all.
        QTest::newRow("mois inconnu")
            << (champs("xyz/18/2024", "10:20:34", "500") << lot).join(separateur) << QDateTime()
            << 0 << "";
        QTest::newRow("jour impossible")
            << champs("feb/30/2024", "10:20:34", "500").join(separateur) << QDateTime() << 0 << "";
        QTest::newRow("sans nom") << QString() << QDateTime() << 0 << "";
    }

    void venteDepuisScript()
    {
        QFETCH(QString, nom);
        QFETCH(QDateTime, date);
        Ligne entree{{".id", "*1F"}, {"owner", "052024"}};
        // A null text stands for an entry that has no name attribute, which is not the same as an
        // empty name.
        if (!nom.isNull())
            entree.ajouter(QStringLiteral("name"), nom);
        const auto vente = Vente::depuisScript(entree);
        QCOMPARE(vente.has_value(), date.isValid());
        // The rows that expect nothing end here, before the fields are read from an empty
        // optional.
        if (!vente)
            return;
        QCOMPARE(vente->date, HeureMurale(date));
        QTEST(vente->prix, "prix");
        QTEST(vente->commentaire, "commentaire");
        QCOMPARE(vente->utilisateur, QStringLiteral("k7m2pq"));
        QCOMPARE(vente->adresse, QStringLiteral("10.5.50.12"));
        QCOMPARE(vente->mac, QStringLiteral("AA:BB:CC:DD:EE:FF"));
        QCOMPARE(vente->validite, QStringLiteral("1d"));
        QCOMPARE(vente->forfait, QStringLiteral("500F-1d"));
        QCOMPARE(vente->id, QStringLiteral("*1F"));
    }

    void dateAncienne_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("heure");
        QTest::addColumn<QDateTime>("attendue"); // invalide : rien
        QTest::newRow("secondes ignorées") << "may/18/2024"
                                           << "10:20:34" << local(2024, 5, 18, 10, 20);
        QTest::newRow("blancs autour") << " dec/31/2023 "
                                       << "23:59" << local(2023, 12, 31, 23, 59);
        // Missing minutes count as 0, so 7 is read as 7:00.
        QTest::newRow("heure seule") << "jan/02/2025"
                                     << "7" << local(2025, 1, 2, 7, 0);
        // An unreadable time falls back to midnight, whereas the impossible 25:00 of the last row
        // gives no date at all: there the numbers can be read but are out of range.
        QTest::newRow("heure illisible") << "jan/02/2025"
                                         << "x:y" << local(2025, 1, 2, 0, 0);
        // The day needs its two digits, and the whole text has to match: a trailing letter after
        // the year is refused too.
        QTest::newRow("jour sur un chiffre") << "jan/2/2025"
                                             << "10:00" << QDateTime();
        QTest::newRow("forme 7.10") << "2025-01-02"
                                    << "10:00" << QDateTime();
        QTest::newRow("texte après l'année") << "jan/02/2025x"
                                             << "10:00" << QDateTime();
        QTest::newRow("heure impossible") << "jan/02/2025"
                                          << "25:00" << QDateTime();
    }

    void dateAncienne()
    {
        QFETCH(QString, date);
        QFETCH(QString, heure);
        QFETCH(QDateTime, attendue);
        CalendrierLocal calendrier;
        // When nothing is read, a default HeureMurale takes its place. The comparison relies on it
        // being equal to one built from an invalid QDateTime, the value used in the rows that
        // expect nothing.
        QCOMPARE(::dateAncienne(date, heure, calendrier).value_or(HeureMurale()),
                 HeureMurale(attendue));
    }

    void clesDeMois()
    {
        // The key is the month on two digits followed by the year: January 2025 gives 012025. It
        // therefore does not sort by date, and the lists below get their order from the way they
        // are built.
        QCOMPARE(cleMoisVente(QDate(2025, 1, 3)), QStringLiteral("012025"));
        QCOMPARE(cleMoisVente(QDate(2024, 11, 25)), QStringLiteral("112024"));
        // The most recent month comes first. The 31st is chosen on purpose: February has no such
        // day, so stepping back must count whole months and not land in March again.
        QCOMPARE(clesMoisRecents(2, QDate(2025, 3, 31)), (QStringList{"032025", "022025"}));
        QCOMPARE(clesMoisRecents(12, QDate(2025, 1, 31)),
                 (QStringList{"012025", "122024", "112024", "102024", "092024", "082024", "072024",
                              "062024", "052024", "042024", "032024", "022024"}));
        QCOMPARE(clesMoisRecents(0), QStringList());
        QCOMPARE(clesMoisRecents(1), QStringList{cleMoisVente(QDate::currentDate())});
    }

    void whereVentes_data()
    {
        QTest::addColumn<QStringList>("cles");
        QTest::addColumn<QStringList>("mots");
        // With no key, the filter keeps the entries with the sales comment and sets no condition
        // on the month.
        QTest::newRow("aucune") << QStringList() << QStringList{"?comment=mikhmon"};
        // Une clé d'une autre forme ne s'accompagne d'aucune autre.
        QTest::newRow("autres formes")
            << QStringList{"a", "b", "c"}
            << QStringList{"?comment=mikhmon", "?owner=a", "?owner=b", "?owner=c", "?#||", "?#&"};
        // RouterOS combines conditions in postfix order. In the row above, three owners need two
        // ORs and then an AND to join the comment; here a single owner needs just the AND. Month
        // 13 does not exist, so the key is used as it stands, without the other managers' forms.
        QTest::newRow("mois invalide")
            << QStringList{"132024"} << QStringList{"?comment=mikhmon", "?owner=132024", "?#&"};
    }

    void whereVentes()
    {
        QFETCH(QStringList, cles);
        QTEST(::whereVentes(cles), "mots");
    }

    // Les ventes que retient la requête de deux mois (mai et avril 2024), quelle que soit la
    // forme de leur « owner » : la nôtre, celle des autres gestionnaires sur les routeurs qui
    // datent à l'ancienne, et leur forme tronquée des routeurs qui datent en ISO.
    void ventesDesAutresGestionnaires_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("commentaire");
        QTest::addColumn<bool>("retenue");
        // The rest of a sale name after its date. Each row puts its own date in front, since the
        // date and the owner are what the filter has to weigh.
        const QString suite = QStringLiteral("-|-10:02:03-|-k7m2pq-|-500-|-10.5.50.9-|-AA:BB:CC:"
                                             "00:00:09-|-1d-|-Jour-|-vc-123-01.05.24-lot");
        const QString mikhmon = QStringLiteral("mikhmon");
        QTest::newRow("nôtre, mai") << "052024" << "2024-05-18" + suite << mikhmon << true;
        QTest::newRow("nôtre, avril") << "042024" << "apr/30/2024" + suite << mikhmon << true;
        QTest::newRow("nôtre, mars") << "032024" << "2024-03-18" + suite << mikhmon << false;
        QTest::newRow("ancienne, mai") << "may2024" << "may/05/2024" + suite << mikhmon << true;
        QTest::newRow("ancienne, juin") << "jun2024" << "jun/05/2024" + suite << mikhmon << false;
        QTest::newRow("ancienne, autre année")
            << "may2023" << "may/05/2023" + suite << mikhmon << false;
        // The truncated owner keeps the first three and the last three characters of the ISO date:
        // 2024-04-01 gives 202-01. The month is lost, so the filter also has to look at the date
        // that starts the name.
        QTest::newRow("tronquée, premier du mois")
            << "202-01" << "2024-04-01" + suite << mikhmon << true;
        QTest::newRow("tronquée, dernier jour")
            << "202-31" << "2024-05-31" + suite << mikhmon << true;
        // Même « owner » que les ventes du 5 mai : seul le nom les départage.
        QTest::newRow("tronquée, même jour d'un autre mois")
            << "202-05" << "2024-06-05" + suite << mikhmon << false;
        QTest::newRow("tronquée, mois d'avant")
            << "202-05" << "2024-03-05" + suite << mikhmon << false;
        QTest::newRow("tronquée, autre année")
            << "202-05" << "2023-05-05" + suite << mikhmon << false;
        QTest::newRow("tronquée, mai") << "202-05" << "2024-05-05" + suite << mikhmon << true;
        // With a truncated owner the name is expected to start with an ISO date, so an old-form
        // date does not match even though it falls in May 2024.
        QTest::newRow("tronquée, nom ancien")
            << "202-05" << "may/05/2024" + suite << mikhmon << false;
        // Owner and date are right, but the comment is empty: the mark left by the managers is
        // required in addition to them.
        QTest::newRow("autre script") << "may2024" << "may/05/2024" + suite << "" << false;
    }

    void ventesDesAutresGestionnaires()
    {
        QFETCH(QString, owner);
        QFETCH(QString, nom);
        QFETCH(QString, commentaire);
        // The words are compiled and evaluated by the simulator instead of being compared as text,
        // so the test holds for any wording of the filter that selects the same sales. Counting
        // back two months from 20 May 2024 gives May and April.
        const std::optional<Requete> requete =
            Requete::compiler(::whereVentes(clesMoisRecents(2, QDate(2024, 5, 20))));
        QVERIFY(requete);
        const QHash<QString, QString> entree{{QStringLiteral("owner"), owner},
                                             {QStringLiteral("name"), nom},
                                             {QStringLiteral("comment"), commentaire}};
        // The query asks for each attribute by name, and an attribute the entry does not have
        // reads as empty.
        QTEST(requete->retient([&entree](const QString& p) { return entree.value(p); }),
              "retenue");
    }

    // Une clé de décembre 2029 et une de janvier 2030 : les deux décennies de la forme tronquée.
    void ventesAuChangementDeDecennie()
    {
        const std::optional<Requete> requete =
            Requete::compiler(::whereVentes(clesMoisRecents(2, QDate(2030, 1, 10))));
        QVERIFY(requete);
        // Builds an entry with the given owner and date and says whether the filter keeps it. The
        // other fields of the name are fillers.
        const auto retenue = [&requete](const QString& owner, const QString& date) {
            const QHash<QString, QString> entree{
                {QStringLiteral("owner"), owner},
                {QStringLiteral("name"), date + QStringLiteral("-|-10:00:00-|-a-|-1-|--|--|--|-J-|-")},
                {QStringLiteral("comment"), QStringLiteral("mikhmon")}};
            return requete->retient([&entree](const QString& p) { return entree.value(p); });
        };
        // The truncated owner starts with 202 for December 2029 and with 203 for January 2030, so
        // the filter must look for both beginnings at once.
        QVERIFY(retenue(QStringLiteral("202-31"), QStringLiteral("2029-12-31")));
        QVERIFY(retenue(QStringLiteral("203-02"), QStringLiteral("2030-01-02")));
        QVERIFY(retenue(QStringLiteral("jan2030"), QStringLiteral("jan/02/2030")));
        // Same owner as the sale of 2 January kept above, but the name says February, a month that
        // was not asked for.
        QVERIFY(!retenue(QStringLiteral("203-02"), QStringLiteral("2030-02-02")));
    }

    // Commentaires des tickets

    void ticketNeuf_data()
    {
        QTest::addColumn<QString>("commentaire");
        QTest::addColumn<bool>("neuf");
        // A ticket without a comment counts as new, since nothing shows that it has been used.
        QTest::newRow("nul") << QString() << true;
        QTest::newRow("vide") << "" << true;
        QTest::newRow("blancs") << "  " << true;
        QTest::newRow("du générateur") << "vc-123-05.17.24-Lot A" << true;
        QTest::newRow("blancs devant") << "  vc-1" << true;
        QTest::newRow("up") << "up-1" << true;
        // The prefixes vc- and up- are matched in lowercase only, after any leading blanks.
        QTest::newRow("majuscules") << "VC-1" << false;
        // A text shorter than the prefix has to be refused without being read past its end.
        QTest::newRow("un caractère") << "v" << false;
        QTest::newRow("en service") << "2024-05-18 10:20:30|Lot A" << false;
        QTest::newRow("en service, ancienne date") << "may/18/2024 10:20:30" << false;
    }

    void ticketNeuf()
    {
        QFETCH(QString, commentaire);
        QTEST(::ticketNeuf(commentaire), "neuf");
    }

    void commentaireNeuf_data()
    {
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QString>("suite");
        // After the number comes the date as month, day and year on two digits, then the batch
        // name without its hyphens. The inner space stays.
        QTest::newRow("tirets et blancs") << "KIOSQUE-500F-1j-05-18 14h30"
                                          << "-05.18.24-KIOSQUE500F1j0518 14h30";
        // Nothing of the batch name is kept, yet the date and the final hyphen remain, so the
        // comment keeps its overall shape.
        QTest::newRow("rien ne reste") << "é!"
                                       << "-05.18.24-";
        QTest::newRow("blancs des bords") << "  -Lot_A-  "
                                          << "-05.18.24-Lot_A";
        // The comment is copied into the ninth field of a sale name, where this separator would
        // cut it in two. Removing the hyphens and bars prevents that.
        QTest::newRow("séparateur de vente") << "a-|-b"
                                             << "-05.18.24-ab";
    }

    void commentaireNeuf()
    {
        QFETCH(QString, lot);
        QFETCH(QString, suite);
        // The fixed seed makes a failure repeatable. The number drawn is not compared: only its
        // three digits are required, and its range has a test of its own.
        QRandomGenerator aleas(42);
        const QString c = ::commentaireNeuf(lot, aleas, QDate(2024, 5, 18));
        static const QRegularExpression forme(QStringLiteral("^vc-([0-9]{3})(.*)$"));
        const auto m = forme.match(c);
        QVERIFY2(m.hasMatch(), qPrintable(c));
        QCOMPARE(m.captured(2), suite);
        // The generator and the test for a new ticket have to agree: a comment just made must be
        // recognised as belonging to an unused ticket.
        QVERIFY(::ticketNeuf(c));
    }

    void commentaireNeufTireDeCentANeufCentQuatreVingtDixNeuf()
    {
        QRandomGenerator aleas(7);
        int plusPetit = 1000, plusGrandTire = 0;
        // There are 900 possible numbers, so 20000 draws give about 22 of each, and the seed makes
        // the outcome the same on each run. mid(3, 3) takes the three digits after vc-.
        for (int i = 0; i < 20000; ++i) {
            const int n =
                ::commentaireNeuf(QStringLiteral("L"), aleas, QDate(2024, 5, 18)).mid(3, 3).toInt();
            plusPetit = std::min(plusPetit, n);
            plusGrandTire = std::max(plusGrandTire, n);
        }
        QCOMPARE(plusPetit, 100);
        QCOMPARE(plusGrandTire, 999);
        // Le générateur sûr par défaut donne la même forme.
        QVERIFY(::commentaireNeuf(QStringLiteral("L")).startsWith(u"vc-"));
    }

    // La surveillance d'un forfait sur un routeur qui a déjà deux planificateurs à son nom et un
    // autre : « aucun » retire les deux, un autre mode met à jour le premier seulement.
    void majSurveillance_data()
    {
        // homonymes is the number of schedulers already bearing the plan's name, and restants the
        // number expected afterwards. With none at the start, a mode other than aucun has to
        // create one.
        QTest::addColumn<int>("homonymes");
        QTest::addColumn<ExpMode>("mode");
        QTest::addColumn<int>("restants");
        QTest::addColumn<bool>("premierMisAJour");
        QTest::newRow("aucun, deux homonymes") << 2 << ExpMode::aucun << 0 << false;
        QTest::newRow("supprimer, deux homonymes") << 2 << ExpMode::supprimer << 2 << true;
        QTest::newRow("avertir, aucun homonyme") << 0 << ExpMode::avertir << 1 << true;
        QTest::newRow("aucun, aucun homonyme") << 0 << ExpMode::aucun << 0 << false;
    }

    void majSurveillance()
    {
        QFETCH(int, homonymes);
        QFETCH(ExpMode, mode);
        RouteurSimule routeur;
        auto& ros = routeur.routeros();
        const QString menu = QStringLiteral("/system/scheduler");
        // The unrelated scheduler is added first on purpose: code that took the first entry of the
        // menu without checking its name would damage it, and the last check would show it.
        ros.ajouter(menu, {{"name", "autre"}, {"on-event", "x"}});
        for (int i = 0; i < homonymes; ++i)
            ros.ajouter(menu, {{"name", "1 jour"}, {"on-event", "ancien"}});
        RouterOsClient client(QStringLiteral("127.0.0.1"), routeur.ecouter(), false);
        attendre(client.connect(QStringLiteral("admin"), QString()));

        // The update goes through the client's connection to the simulated router. attendre holds
        // the test until it has finished, so the menu below is read in its final state.
        attendre(::majSurveillance(&client, mode, QStringLiteral("1 jour")));

        QStringList evenements;
        for (const auto& e : ros.elements(menu)) {
            if (e.valeur(u"name") == u"1 jour")
                evenements.append(e.valeur(u"on-event"));
        }
        QTEST(int(evenements.size()), "restants");
        QFETCH(bool, premierMisAJour);
        if (premierMisAJour) {
            // Only the first scheduler of that name receives the new script. If there was a second
            // one, it must still hold its old text.
            QCOMPARE(evenements.first(), ::scriptSurveillance(mode, QStringLiteral("1 jour")));
            if (evenements.size() > 1)
                QCOMPARE(evenements.last(), QStringLiteral("ancien"));
        }
        QCOMPARE(ros.elements(menu).first().valeur(u"name"), QStringLiteral("autre"));
    }

    // Ce que disent les serveurs du hotspot de leur page de connexion : seuls comptent les
    // profils des serveurs en marche (tous quand il n'y a pas de serveur).
    void portail_data()
    {
        // The fields are separated by colons and split without any escaping, so a value in these
        // rows must not contain one.
        QTest::addColumn<QStringList>("profils");  // nom:dns-name:hotspot-address:login-by
        QTest::addColumn<QStringList>("serveurs"); // profil:disabled
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<bool>("papAccepte");
        QTest::addColumn<QStringList>("corriges"); // nom=login-by
        const QString usine = QStringLiteral("hsprof1:login.wifi:10.5.50.1:cookie,http-chap");
        const QString defaut = QStringLiteral("default:::cookie,http-chap");
        // The DNS name is preferred to the address, and the default profile is ignored since no
        // server uses it. The correction appends http-pap to the existing methods and leaves their
        // order alone.
        QTest::newRow("usine") << QStringList{defaut, usine} << QStringList{"hsprof1:false"}
                               << "login.wifi" << false
                               << QStringList{"hsprof1=cookie,http-chap,http-pap"};
        QTest::newRow("sans nom DNS : l'adresse")
            << QStringList{defaut, "hsprof1::10.5.50.1:cookie"} << QStringList{"hsprof1:false"}
            << "10.5.50.1" << false << QStringList{"hsprof1=cookie,http-pap"};
        // http-pap is found even when it is not the last method of the list, and then there is
        // nothing to correct.
        QTest::newRow("http-pap déjà accepté")
            << QStringList{defaut, "hsprof1:login.wifi:10.5.50.1:http-pap,cookie"}
            << QStringList{"hsprof1:false"} << "login.wifi" << true << QStringList{};
        // The stopped server's profile has another name and already accepts http-pap: if it
        // counted, both the address and papAccepte could come out differently.
        QTest::newRow("serveur coupé : son profil ne compte pas")
            << QStringList{"default:autre.wifi::http-pap", usine}
            << QStringList{"default:true", "hsprof1:false"} << "login.wifi" << false
            << QStringList{"hsprof1=cookie,http-chap,http-pap"};
        // Two servers share the profile, but it has to be listed once, otherwise the same
        // correction would be sent twice.
        QTest::newRow("deux serveurs, un profil")
            << QStringList{defaut, usine} << QStringList{"hsprof1:false", "hsprof1:false"}
            << "login.wifi" << false << QStringList{"hsprof1=cookie,http-chap,http-pap"};
        QTest::newRow("aucun serveur : tous les profils")
            << QStringList{defaut, usine} << QStringList{} << "login.wifi" << false
            << QStringList{"default=cookie,http-chap,http-pap",
                           "hsprof1=cookie,http-chap,http-pap"};
        // The first method is written without a comma in front. With neither a DNS name nor an
        // address, the proposed address is empty.
        QTest::newRow("login-by vide") << QStringList{"hsprof1:::"} << QStringList{"hsprof1:false"}
                                       << "" << false << QStringList{"hsprof1=http-pap"};
    }

    void portail()
    {
        QFETCH(QStringList, profils);
        QFETCH(QStringList, serveurs);
        QFETCH(QStringList, corriges);
        Resultat lignesProfils;
        for (const QString& p : profils) {
            const QStringList c = p.split(u':');
            // The identifier is derived from the name so that the final loop can check that each
            // correction carries the identifier of its own profile.
            lignesProfils.append({{QStringLiteral(".id"), u'*' + c[0]},
                                  {QStringLiteral("name"), c[0]},
                                  {QStringLiteral("dns-name"), c[1]},
                                  {QStringLiteral("hotspot-address"), c[2]},
                                  {QStringLiteral("login-by"), c[3]}});
        }
        Resultat lignesServeurs;
        for (const QString& s : serveurs) {
            const QStringList c = s.split(u':');
            lignesServeurs.append(
                {{QStringLiteral("profile"), c[0]}, {QStringLiteral("disabled"), c[1]}});
        }
        const PortailHotspot portail = lirePortail(lignesProfils, lignesServeurs);
        QTEST(portail.adresseProposee, "adresse");
        QTEST(portail.papAccepte, "papAccepte");
        // Each profile to correct is flattened to name=methods, so that one list comparison checks
        // the profiles found, their order and the corrected login-by together.
        QStringList lus;
        for (const ProfilSansPap& p : portail.sansPap) {
            QCOMPARE(p.id, u'*' + p.nom);
            lus.append(p.nom + u'=' + p.loginBy);
        }
        QCOMPARE(lus, corriges);
    }
};

// The guiless main provides a core application and its event loop, which the sockets of the
// simulated router need, without asking for a display. The .moc file has to be included after the
// class because a Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestHotspot)
#include "tst_hotspot.moc"
