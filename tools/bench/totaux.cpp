// Le calcul des totaux d'une grosse zone : 100 000 ventes sur douze mois et 20 000 tickets.
// Imprime le temps passé sur le fil de travail et la mémoire au plus haut du processus.
//
//   build/tools/bench/vantrel-bench-totaux [passes]

#include "sales/totaux.h"
#include "memoire.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int nombreVentes = 100000;
constexpr int nombreTickets = 20000;

// Des ventes étalées sur l'année écoulée, un cinquième dans la forme d'avant RouterOS 7.10.
Resultat ventes(const QDateTime& maintenant, QRandomGenerator& aleas)
{
    static const char* mois[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                 "jul", "aug", "sep", "oct", "nov", "dec"};
    Resultat scripts;
    scripts.reserve(nombreVentes);
    for (int i = 0; i < nombreVentes; ++i) {
        const QDateTime quand = maintenant.addSecs(-qint64(aleas.bounded(360 * 86400)));
        const QDate d = quand.date();
        const QString date = i % 5 == 0 ? QStringLiteral("%1/%2/%3")
                                              .arg(QLatin1String(mois[d.month() - 1]))
                                              .arg(d.day(), 2, 10, QLatin1Char('0'))
                                              .arg(d.year())
                                        : d.toString(Qt::ISODate);
        const QString code = QString::number(aleas.bounded(36 * 36 * 36 * 36), 36);
        const QStringList champs = {date,
                                    quand.time().toString(Qt::ISODate),
                                    code,
                                    QString::number(100 * (1 + aleas.bounded(20))),
                                    QStringLiteral("10.5.50.%1").arg(aleas.bounded(254) + 1),
                                    QStringLiteral("AA:BB:CC:DD:EE:FF"),
                                    QStringLiteral("1d"),
                                    QStringLiteral("500F-1j"),
                                    QStringLiteral("vc-123-05.17.24-Kiosque")};
        scripts.append(Ligne{{".id", QLatin1Char('*') + QString::number(i + 1, 16).toUpper()},
                             {"name", champs.join(QStringLiteral("-|-"))},
                             {"owner", QString::number(d.month()).rightJustified(2, u'0') +
                                           QString::number(d.year())},
                             {"source", date}});
    }
    return scripts;
}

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int passes = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;

    QRandomGenerator aleas(20250515);
    const QDateTime maintenant = QDateTime::currentDateTime();
    const EntreeTotaux entree{tickets(aleas), ventes(maintenant, aleas)};
    const long avant = memoireKio("VmRSS:");

    // Comme dans l'application, le résultat précédent reste en mémoire pendant le calcul suivant.
    QList<double> surLeFil;
    QList<double> allerRetour;
    long picPremierePasse = 0;
    ResultatTotaux resultat;
    for (int i = 0; i < passes; ++i) {
        QElapsedTimer total;
        total.start();
        auto future = QtConcurrent::run(
            [](const EntreeTotaux& copie) {
                QElapsedTimer chrono;
                chrono.start();
                auto r = calculerTotaux(copie);
                return std::make_pair(std::move(r), chrono.nsecsElapsed() / 1e6);
            },
            entree);
        auto [r, ms] = future.result();
        allerRetour.append(total.nsecsElapsed() / 1e6);
        surLeFil.append(ms);
        resultat = std::move(r);
        if (i == 0)
            picPremierePasse = memoireKio("VmHWM:");
    }
    std::sort(surLeFil.begin(), surLeFil.end());
    std::sort(allerRetour.begin(), allerRetour.end());

    std::printf("calculerTotaux : %d ventes, %d tickets, %d passes, TZ=%s\n", nombreVentes,
                nombreTickets, passes, qgetenv("TZ").isEmpty() ? "(aucun)" : qgetenv("TZ").data());
    std::printf("  ventes gardées %lld, tickets jamais servis %d\n",
                static_cast<long long>(resultat.ventes.size()), resultat.jamaisUtilises);
    std::printf("  sur le fil de travail : min %.0f ms, médiane %.0f ms, max %.0f ms\n",
                surLeFil.front(), surLeFil[surLeFil.size() / 2], surLeFil.back());
    std::printf("  de l'envoi au résultat : médiane %.0f ms\n",
                allerRetour[allerRetour.size() / 2]);
    std::printf(
        "  mémoire (RSS) : %ld Kio avec les entrées ; au plus haut %ld Kio après la première "
        "passe (+%ld), %ld Kio en tout (+%ld)\n",
        avant, picPremierePasse, picPremierePasse - avant, memoireKio("VmHWM:"),
        memoireKio("VmHWM:") - avant);
    return 0;
}
