// L'archive des ventes (SQLite) à un million de ventes sur cinq zones, rangées par lots comme
// les lectures des routeurs : temps de la construction, puis d'un import de 100 000 ventes
// nouvelles dans une zone, de leur relecture (rien de neuf), des totaux de toutes les zones, de la
// relecture des ventes d'une zone ; taille de la base sur le disque (fichier et journal).
//
//   build/tools/bench/vantrel-bench-archive [passes] [dossier]
//
// Sans dossier, la base va dans un dossier temporaire effacé à la fin.

#include "app/attente.h"
#include "sales/archive_ventes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <numeric>

namespace {

constexpr int nombreZones = 5;
constexpr int ventesParZone = 200000;
constexpr int tailleLot = 10000;
constexpr int tailleImport = 100000;
constexpr int etendueJours = 400;

QString nomZone(int z) { return QStringLiteral("Zone %1").arg(z + 1); }

// Des ventes étalées sur les derniers jours, d'un code chacune (préfixe propre à chaque lot).
QList<Vente> ventes(int nombre, const QString& prefixe, const QDate& aujourdhui,
                    QRandomGenerator& aleas)
{
    QList<Vente> liste;
    liste.reserve(nombre);
    for (int i = 0; i < nombre; ++i) {
        Vente v;
        v.date = {aujourdhui.addDays(-qint64(aleas.bounded(etendueJours))),
                  QTime::fromMSecsSinceStartOfDay(int(aleas.bounded(86400)) * 1000)};
        v.utilisateur = prefixe + QString::number(i, 36);
        v.prix = 100 * (1 + int(aleas.bounded(20)));
        v.adresse = QStringLiteral("10.5.50.%1").arg(aleas.bounded(254) + 1);
        v.mac = QStringLiteral("AA:BB:CC:DD:EE:FF");
        v.validite = QStringLiteral("1d");
        v.forfait = QStringLiteral("500F-1j");
        v.commentaire = QStringLiteral("vc-123-05.17.24-Kiosque");
        liste.append(std::move(v));
    }
    return liste;
}

double mediane(QList<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs[valeurs.size() / 2];
}

double processeurMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Le temps d'horloge et le temps processeur (tous les fils) de chaque passe : sur une machine
// partagée, le second dit ce que coûte l'opération quand l'horloge compte aussi l'attente.
struct Mesures {
    QList<double> mur;
    QList<double> processeur;

    template <typename F>
    auto mesurer(F&& operation)
    {
        QElapsedTimer chrono;
        chrono.start();
        const double depart = processeurMs();
        auto resultat = operation();
        processeur.append(processeurMs() - depart);
        mur.append(double(chrono.nsecsElapsed()) / 1e6);
        return resultat;
    }

    void imprimer(const char* libelle) const
    {
        // Aligné sur les caractères, non sur les octets de l'UTF-8.
        std::printf("  %s %9.1f ms   (processeur %.1f ms, %lld passes)\n",
                    qPrintable(QString::fromUtf8(libelle).leftJustified(46)), mediane(mur),
                    mediane(processeur), static_cast<long long>(mur.size()));
    }
};

double mio(qint64 octets) { return double(octets) / (1024.0 * 1024.0); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int passes = std::max(1, arguments.value(1, QStringLiteral("5")).toInt());
    QTemporaryDir temporaire;
    const QString dossier = arguments.size() > 2 ? arguments[2] : temporaire.path();
    const QString chemin = dossier + QStringLiteral("/ventes.sqlite");
    QFile::remove(chemin);
    QFile::remove(chemin + QStringLiteral("-wal"));

    ArchiveVentes archive(chemin);
    if (!attendre(archive.ouvrir())) {
        std::fprintf(stderr, "archive : %s\n", qPrintable(archive.erreur()));
        return 1;
    }
    const QDateTime maintenant = QDateTime::currentDateTime();
    const QDate aujourdhui = maintenant.date();
    QRandomGenerator aleas(20261217);
    const QString identite = QStringLiteral("HX1");

    // Lots préparés d'avance : seul le rangement est compté.
    Mesures construction;
    for (int debut = 0; debut < ventesParZone; debut += tailleLot) {
        for (int z = 0; z < nombreZones; ++z) {
            QList<Vente> lot =
                ventes(tailleLot, QStringLiteral("b%1-").arg(debut), aujourdhui, aleas);
            construction.mesurer([&] {
                return attendre(archive.ranger(nomZone(z), identite, std::move(lot), maintenant),
                                sansLimite);
            });
        }
    }
    std::printf("archive de %d ventes sur %d zones, %d jours, lots de %d\n",
                nombreZones * ventesParZone, nombreZones, etendueJours, tailleLot);
    std::printf(
        "  construction                                   %9.0f ms   (processeur %.0f ms)\n",
        std::accumulate(construction.mur.cbegin(), construction.mur.cend(), 0.0),
        std::accumulate(construction.processeur.cbegin(), construction.processeur.cend(), 0.0));

    Mesures imports;
    Mesures relectures;
    for (int passe = 0; passe < std::min(passes, 3); ++passe) {
        const QList<Vente> nouvelles =
            ventes(tailleImport, QStringLiteral("n%1-").arg(passe), aujourdhui, aleas);
        const auto rangement = [&] {
            return attendre(archive.ranger(nomZone(0), identite, nouvelles, maintenant));
        };
        const int ajoutees = imports.mesurer(rangement);
        const int encore = relectures.mesurer(rangement);
        if (ajoutees != tailleImport || encore != 0) {
            std::fprintf(stderr, "import : %d ajoutées, puis %d\n", ajoutees, encore);
            return 1;
        }
    }
    imports.imprimer("import de 100 000 ventes nouvelles, médiane");
    relectures.imprimer("les mêmes relues (0 ajoutée), médiane");

    Mesures totaux;
    TotauxArchive resultat;
    for (int passe = 0; passe < std::max(passes, 5); ++passe)
        resultat = totaux.mesurer([&] { return attendre(archive.totaux(maintenant)); });
    totaux.imprimer("totaux de toutes les zones, médiane");
    std::printf("    (jour %lld F, mois %lld F, sept jours %lld F, %lld zones)\n",
                static_cast<long long>(resultat.aujourdhui), static_cast<long long>(resultat.mois),
                static_cast<long long>(resultat.septJours),
                static_cast<long long>(resultat.zones.size()));

    Mesures lectures;
    for (int passe = 0; passe < passes; ++passe)
        lectures.mesurer([&] { return attendre(archive.ventes(nomZone(1))).size(); });
    lectures.imprimer("les 200 000 ventes d'une zone, médiane");

    const qint64 fichier = QFileInfo(chemin).size();
    const qint64 journal = QFileInfo(chemin + QStringLiteral("-wal")).size();
    std::printf(
        "  taille sur le disque                           %9.1f Mio   (fichier %.1f, journal "
        "%.1f)\n",
        mio(fichier + journal), mio(fichier), mio(journal));
    return 0;
}
