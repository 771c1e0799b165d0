// Les feuilles de détail du tableau de bord d'une grosse zone : 100 000 ventes sur douze mois,
// six forfaits. Imprime, pour chaque feuille, le temps de la sélection des ventes et de leur
// répartition (ce qui se fait sur le fil de l'interface à l'ouverture de la feuille).
//
//   build/tools/bench/vantrel-bench-tableau-de-bord [passes]

#include "hotspot/vente.h"
#include "sales/accueil_controleur.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int nombreVentes = 100000;

QList<Vente> ventes(const QDateTime& maintenant, QRandomGenerator& aleas)
{
    static const char* forfaits[] = {"100F-1h",  "200F-3h",   "500F-1j",
                                     "1000F-7j", "5000F-30j", "Nuit"};
    static const int prix[] = {100, 200, 500, 1000, 5000, 300};
    QList<Vente> liste;
    liste.reserve(nombreVentes);
    for (int i = 0; i < nombreVentes; ++i) {
        const int f = int(aleas.bounded(6));
        Vente v;
        v.date = HeureMurale(maintenant.addSecs(-qint64(aleas.bounded(360 * 86400))));
        v.utilisateur = QString::number(aleas.bounded(36 * 36 * 36 * 36), 36);
        v.prix = prix[f];
        v.forfait = QString::fromLatin1(forfaits[f]);
        liste.append(v);
    }
    // Comme les données d'une zone les rangent : la plus récente d'abord.
    std::sort(liste.begin(), liste.end(),
              [](const Vente& a, const Vente& b) { return a.date.cle() > b.date.cle(); });
    return liste;
}

// La médiane des passes, en millisecondes.
double mesurer(int passes, const std::function<int()>& travail, int& nombre)
{
    QList<double> temps;
    for (int p = 0; p < passes; ++p) {
        QElapsedTimer chrono;
        chrono.start();
        nombre = travail();
        temps.append(double(chrono.nsecsElapsed()) / 1e6);
    }
    std::sort(temps.begin(), temps.end());
    return temps[temps.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const int passes = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    QRandomGenerator aleas(20240518);
    const QDateTime maintenant = QDateTime::currentDateTime();
    const QList<Vente> toutes = ventes(maintenant, aleas);
    const QDate aujourdhui = maintenant.date();

    const auto feuille = [&](const char* nom, const std::function<QList<Vente>()>& choisir) {
        int nombre = 0;
        const double selection = mesurer(
            passes, [&] { return int(choisir().size()); }, nombre);
        const QList<Vente> choisies = choisir();
        const double repartition = mesurer(
            passes,
            [&] {
                const QVariantMap d = AccueilControleur::detail(QString::fromLatin1(nom), QString(),
                                                                choisies, QColor(Qt::green));
                return d.value(QStringLiteral("nombre")).toInt();
            },
            nombre);
        std::printf("%-20s %6d ventes  sélection %7.2f ms  répartition %7.2f ms\n", nom, nombre,
                    selection, repartition);
    };
    std::printf("%d ventes sur douze mois, médiane de %d passes\n", nombreVentes, passes);
    feuille("aujourd'hui", [&] { return AccueilControleur::ventesDuJour(toutes, aujourdhui); });
    feuille("mois", [&] { return AccueilControleur::ventesDuMois(toutes, aujourdhui); });
    feuille("jour de la barre 0",
            [&] { return AccueilControleur::ventesDuJour(toutes, aujourdhui.addDays(-6)); });
    return 0;
}
