// Les fiches des vendeurs d'une grosse zone : 20 000 tickets, six vendeurs nommés. Deux formes :
// 40 lots de 500 tickets (un nom de lot découpé une fois pour tous ses tickets), puis un nom de
// lot différent par ticket (le pire cas : chaque nom est découpé).
//
//   build/tools/bench/vantrel-bench-vendeurs [passes]

#include "sellers/fiches_vendeurs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int nombreTickets = 20000;

const QStringList vendeurs = {QStringLiteral("KIOSQUE"),    QStringLiteral("BOUTIQUE MARIE"),
                              QStringLiteral("GARE"),       QStringLiteral("GARE NORD"),
                              QStringLiteral("CYBER AKWA"), QStringLiteral("TIVORA")};

// « lots » noms de lots différents en tout ; un ticket sur deux servi.
Resultat tickets(int lots, QRandomGenerator& aleas)
{
    Resultat utilisateurs;
    utilisateurs.reserve(nombreTickets);
    for (int i = 0; i < nombreTickets; ++i) {
        const int lot = i * lots / nombreTickets;
        const QString nom = vendeurs[lot % vendeurs.size()] + QString::number(100 * (1 + lot % 5)) +
                            QStringLiteral("F1j0517 10h") + QString::number(lot);
        const bool neuf = aleas.bounded(2) == 0;
        utilisateurs.append(Ligne{
            {"name", QString::number(aleas.bounded(36 * 36 * 36 * 36), 36)},
            {"profile", QStringLiteral("500F-1j")},
            {"uptime", neuf ? QStringLiteral("0s") : QStringLiteral("1h2m")},
            {"comment", neuf ? QStringLiteral("vc-123-05.17.24-") + nom
                             : QStringLiteral("2025-05-18 10:20:30|") + nom},
        });
    }
    return utilisateurs;
}

void mesurer(const char* titre, const Resultat& utilisateurs, int passes)
{
    Forfait f;
    f.nom = QStringLiteral("500F-1j");
    f.prix = 500;
    const QMap<QString, Forfait> profils{{f.nom, f}};
    QList<double> temps;
    int remis = 0;
    for (int i = 0; i < passes; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        const QList<FicheVendeur> liste = fiches(utilisateurs, profils, vendeurs);
        temps.append(chrono.nsecsElapsed() / 1e6);
        remis = 0;
        for (const FicheVendeur& fiche : liste)
            remis += fiche.remis();
    }
    std::sort(temps.begin(), temps.end());
    std::printf("%s : %d tickets comptés pour un vendeur ; min %.1f ms, médiane %.1f ms, max %.1f "
                "ms\n",
                titre, remis, temps.front(), temps[temps.size() / 2], temps.back());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int passes = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 9;
    QRandomGenerator aleas(20250517);
    std::printf("fiches : %d tickets, %lld vendeurs, %d passes\n", nombreTickets,
                static_cast<long long>(vendeurs.size()), passes);
    mesurer("  40 lots", tickets(40, aleas), passes);
    mesurer("  un lot par ticket", tickets(nombreTickets, aleas), passes);
    return 0;
}
