// Le calcul des totaux d'une grosse zone : 100 000 ventes sur treize mois (un douzième passe la
// limite d'un an) et 20 000 tickets. Le programme se relance lui-même deux fois, sans TZ (comme
// une session de bureau) et avec TZ (celui de l'environnement, sinon le fuseau de la machine),
// sur les mêmes données, et imprime côte à côte les médianes des passes sur le fil de travail et
// la mémoire au plus haut.
//
//   build/tools/bench/vantrel-bench-totaux [passes]

#include "sales/totaux.h"
#include "memoire.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimeZone>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>

namespace {

// Plays two roles, chosen by the first argument. Without the option, the program launches itself
// twice, one run after the other, and hands both the same number of passes and the same instant.
// Each launched process builds its sales and tickets from a fixed seed, runs calculerTotaux on a
// pool thread, and writes its figures to standard output as a name, a space and a value. The
// starting process reads these lines into a table per run and prints the two side by side, so the
// names written by mesurer must match the keys looked up in main.
constexpr int nombreVentes = 100000;
constexpr int nombreTickets = 20000;
// The product is 34,128,000, which fits in an int before being widened to qint64.
constexpr qint64 etendueSecondes = 395 * 86400;
const QString optionMesure = QStringLiteral("--mesure");

// Des ventes étalées sur l'étendue, un cinquième dans la forme d'avant RouterOS 7.10.
Resultat ventes(const QDateTime& maintenant, QRandomGenerator& aleas)
{
    static const char* mois[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                 "jul", "aug", "sep", "oct", "nov", "dec"};
    Resultat scripts;
    scripts.reserve(nombreVentes);
    for (int i = 0; i < nombreVentes; ++i) {
        // The upper bound is excluded, so a sale falls between this instant and one second short
        // of 395 days earlier, never in the future.
        const QDateTime quand = maintenant.addSecs(-qint64(aleas.bounded(etendueSecondes)));
        const QDate d = quand.date();
        // One sale in five takes the first form: 8 May 2025 gives "may/08/2025", the day padded to
        // two digits, where the others give "2025-05-08".
        const QString date = i % 5 == 0 ? QStringLiteral("%1/%2/%3")
                                              .arg(QLatin1String(mois[d.month() - 1]))
                                              .arg(d.day(), 2, 10, QLatin1Char('0'))
                                              .arg(d.year())
                                        : d.toString(Qt::ISODate);
        // 36 to the power 4 bounds the code to four base 36 digits, "zzzz" at most. Small draws
        // give shorter codes, and the same code can come up twice.
        const QString code = QString::number(aleas.bounded(36 * 36 * 36 * 36), 36);
        // Elements between braces are evaluated from left to right, so the price is drawn before
        // the address and the same seed gives the same sales in both processes. Prices run from
        // 100 to 2000 in steps of 100, and the last number of the address from 1 to 254.
        const QStringList champs = {date,
                                    quand.time().toString(Qt::ISODate),
                                    code,
                                    QString::number(100 * (1 + aleas.bounded(20))),
                                    QStringLiteral("10.5.50.%1").arg(aleas.bounded(254) + 1),
                                    QStringLiteral("AA:BB:CC:DD:EE:FF"),
                                    QStringLiteral("1d"),
                                    QStringLiteral("500F-1j"),
                                    QStringLiteral("vc-123-05.17.24-Kiosque")};
        // Identifiers are a star and an uppercase hexadecimal rank starting at 1: the tenth sale
        // is "*A", the last "*186A0". The owner joins month and year, "052025" for May 2025.
        scripts.append(Ligne{{".id", QLatin1Char('*') + QString::number(i + 1, 16).toUpper()},
                             {"name", champs.join(QStringLiteral("-|-"))},
                             {"owner", QString::number(d.month()).rightJustified(2, u'0') +
                                           QString::number(d.year())},
                             {"source", date}});
    }
    return scripts;
}

// About half the tickets are new. A single draw decides both uptime and comment, so the two agree:
// "0s" goes with a comment starting with "vc-", "1h2m" with one starting with a date and time.
Resultat tickets(QRandomGenerator& aleas)
{
    Resultat utilisateurs;
    utilisateurs.reserve(nombreTickets);
    for (int i = 0; i < nombreTickets; ++i) {
        const bool neuf = aleas.bounded(2) == 0;
        utilisateurs.append(Ligne{
            {".id", QLatin1Char('*') + QString::number(i + 1, 16).toUpper()},
            {"name", QString::number(aleas.bounded(36 * 36 * 36 * 36), 36)},
            {"profile", QStringLiteral("500F-1j")},
            {"uptime", neuf ? QStringLiteral("0s") : QStringLiteral("1h2m")},
            {"comment", neuf ? QStringLiteral("vc-123-05.17.24-Kiosque")
                             : QStringLiteral("2025-05-18 10:20:30|Kiosque")},
        });
    }
    return utilisateurs;
}

// Sorts its own copy, so the caller's list keeps the order of the passes. The list must not be
// empty; 7 values give element 3, and an even number gives the upper of the two middle values.
double mediane(QList<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs[valeurs.size() / 2];
}

// Une mesure, dans le processus relancé : ses chiffres en lignes « nom valeur », que le
// processus de départ met en colonnes.
void mesurer(int passes, const QDateTime& maintenant)
{
    QRandomGenerator aleas(20250515);
    // The braces fix the order of the draws, tickets first and then sales. Drawing them the other
    // way round would change all the data for the same seed.
    const EntreeTotaux entree{tickets(aleas), ventes(maintenant, aleas)};
    // Resident memory once the entries exist; the peaks printed below are given as growth above
    // this level.
    const long avant = memoireKio("VmRSS:");

    // Comme dans l'application, le résultat précédent reste en mémoire pendant le calcul suivant.
    QList<double> surLeFil;
    QList<double> allerRetour;
    long picPremierePasse = 0;
    ResultatTotaux resultat;
    for (int i = 0; i < passes; ++i) {
        QElapsedTimer total;
        total.start();
        // The instant is captured by reference, which holds because the result is awaited before
        // the pass ends. The inner stopwatch covers the calculation alone; the outer one adds the
        // launch, the wait for a thread and the retrieval of the result.
        auto future = QtConcurrent::run(
            [&maintenant](const EntreeTotaux& copie) {
                QElapsedTimer chrono;
                chrono.start();
                auto r = calculerTotaux(copie, maintenant);
                return std::make_pair(std::move(r), chrono.nsecsElapsed() / 1e6);
            },
            entree);
        auto [r, ms] = future.result();
        allerRetour.append(total.nsecsElapsed() / 1e6);
        surLeFil.append(ms);
        // Replaced after both times are read, so freeing the previous result counts in neither.
        resultat = std::move(r);
        // The peak of a process does not come down again by itself, so the share of the first pass
        // has to be read before the second begins.
        if (i == 0)
            picPremierePasse = memoireKio("VmHWM:");
    }
    // The starting process cuts each line at its first space, so a name must not contain one.
    std::printf("gardees %lld\n", static_cast<long long>(resultat.ventes.size()));
    std::printf("jamais %d\n", resultat.jamaisUtilises);
    std::printf("jour %lld\n", static_cast<long long>(resultat.aujourdhui));
    std::printf("mois %lld\n", static_cast<long long>(resultat.mois));
    std::printf("min %.0f\n", *std::min_element(surLeFil.cbegin(), surLeFil.cend()));
    std::printf("mediane %.0f\n", mediane(surLeFil));
    std::printf("max %.0f\n", *std::max_element(surLeFil.cbegin(), surLeFil.cend()));
    std::printf("allerRetour %.0f\n", mediane(allerRetour));
    std::printf("entrees %ld\n", avant);
    std::printf("premiere %ld\n", picPremierePasse - avant);
    std::printf("pic %ld\n", memoireKio("VmHWM:") - avant);
}

// Le programme relancé dans l'environnement donné ; ses chiffres par nom, rien s'il a échoué.
QHash<QString, QString> relancer(const QProcessEnvironment& environnement, int passes,
                                 const QDateTime& maintenant)
{
    QProcess mesure;
    mesure.setProcessEnvironment(environnement);
    // Errors go straight to this process's error output, while standard output stays captured for
    // the figures.
    mesure.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The arguments follow the order in which main reads them: option, passes, instant.
    // Milliseconds since the epoch denote the same moment whatever time zone the launched process
    // works in.
    mesure.start(
        QCoreApplication::applicationFilePath(),
        {optionMesure, QString::number(passes), QString::number(maintenant.toMSecsSinceEpoch())});
    QHash<QString, QString> chiffres;
    // The value -1 removes the default limit of 30 seconds, which a long series of passes could
    // exceed. A program that could not start also gives false here.
    if (!mesure.waitForFinished(-1) || mesure.exitCode() != 0)
        return chiffres;
    for (const QByteArray& ligne : mesure.readAllStandardOutput().split('\n')) {
        const qsizetype blanc = ligne.indexOf(' ');
        // "mediane 42" has its space at 7 and gives the key "mediane" and the value "42". The
        // empty piece after the final newline has no space, so it is skipped.
        if (blanc > 0)
            chiffres.insert(QString::fromUtf8(ligne.first(blanc)),
                            QString::fromUtf8(ligne.sliced(blanc + 1)));
    }
    return chiffres;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Asking for an argument that is absent gives an empty text rather than an invalid access, so
    // a launch with no arguments goes on as the starting process.
    if (arguments.value(1) == optionMesure) {
        mesurer(std::max(1, arguments.value(2).toInt()),
                QDateTime::fromMSecsSinceEpoch(arguments.value(3).toLongLong()));
        return 0;
    }

    const int passes = std::max(1, arguments.value(1, QStringLiteral("7")).toInt());
    const QProcessEnvironment ici = QProcessEnvironment::systemEnvironment();
    // When TZ is absent, the second run names the zone the machine already uses, so the two runs
    // differ by the presence of the variable. When TZ is set, the run without it falls back on the
    // machine's zone, and the day and month takings may then differ between columns.
    const QString fuseau = ici.contains(QStringLiteral("TZ"))
                               ? ici.value(QStringLiteral("TZ"))
                               : QString::fromUtf8(QTimeZone::systemTimeZoneId());
    // Changes are made on copies, leaving every other variable the same for both runs.
    QProcessEnvironment sansTz = ici;
    sansTz.remove(QStringLiteral("TZ"));
    QProcessEnvironment avecTz = ici;
    avecTz.insert(QStringLiteral("TZ"), fuseau);

    // Les deux mesures sur les mêmes ventes : même graine, même « maintenant ».
    const QDateTime maintenant = QDateTime::currentDateTime();
    // The first run has ended before the second starts, so they do not compete for the processor.
    const QHash<QString, QString> sans = relancer(sansTz, passes, maintenant);
    const QHash<QString, QString> avec = relancer(avecTz, passes, maintenant);
    if (sans.isEmpty() || avec.isEmpty()) {
        std::fprintf(stderr, "une mesure a échoué\n");
        return 1;
    }

    std::printf("calculerTotaux : %d ventes sur %lld jours, %d tickets, %d passes par colonne\n",
                nombreVentes, etendueSecondes / 86400, nombreTickets, passes);
    // Colonnes alignées sur les caractères, non sur les octets de l'UTF-8.
    const auto ligne = [](const QString& libelle, const QString& a, const QString& b) {
        std::printf("  %s%s%s\n", qPrintable(libelle.leftJustified(36)),
                    qPrintable(a.rightJustified(12)), qPrintable(b.rightJustified(22)));
    };
    ligne({}, QStringLiteral("sans TZ"), QStringLiteral("TZ=") + fuseau);
    // The key must be one of the names printed by mesurer; any other would leave a cell holding
    // just the unit.
    const auto chiffre = [&](const char* libelle, const char* cle, const char* unite) {
        ligne(QString::fromUtf8(libelle), sans.value(QLatin1String(cle)) + QLatin1String(unite),
              avec.value(QLatin1String(cle)) + QLatin1String(unite));
    };
    chiffre("ventes gardées (moins d'un an)", "gardees", "");
    chiffre("tickets jamais servis", "jamais", "");
    chiffre("recette du jour", "jour", " F");
    chiffre("recette du mois", "mois", " F");
    chiffre("fil de travail, médiane", "mediane", " ms");
    chiffre("fil de travail, min", "min", " ms");
    chiffre("fil de travail, max", "max", " ms");
    chiffre("de l'envoi au résultat, médiane", "allerRetour", " ms");
    chiffre("mémoire (RSS) avec les entrées", "entrees", " Kio");
    chiffre("au plus haut, 1re passe (+)", "premiere", " Kio");
    chiffre("au plus haut, toutes passes (+)", "pic", " Kio");
    return 0;
}
