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

double millisecondes(const QElapsedTimer& chrono) { return double(chrono.nsecsElapsed()) / 1e6; }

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
    double construction = 0;
    for (int debut = 0; debut < ventesParZone; debut += tailleLot) {
        for (int z = 0; z < nombreZones; ++z) {
            QList<Vente> lot =
                ventes(tailleLot, QStringLiteral("b%1-").arg(debut), aujourdhui, aleas);
            QElapsedTimer chrono;
            chrono.start();
            attendre(archive.ranger(nomZone(z), identite, std::move(lot), maintenant), sansLimite);
            construction += millisecondes(chrono);
        }
    }
    std::printf("archive de %d ventes sur %d zones, %d jours, lots de %d\n",
                nombreZones * ventesParZone, nombreZones, etendueJours, tailleLot);
    std::printf("  construction                                 %9.0f ms\n", construction);

    QList<double> imports;
    QList<double> relectures;
    for (int passe = 0; passe < std::min(passes, 3); ++passe) {
        const QList<Vente> nouvelles =
            ventes(tailleImport, QStringLiteral("n%1-").arg(passe), aujourdhui, aleas);
        QElapsedTimer chrono;
        chrono.start();
        const int ajoutees = attendre(archive.ranger(nomZone(0), identite, nouvelles, maintenant));
        imports.append(millisecondes(chrono));
        chrono.restart();
        const int encore = attendre(archive.ranger(nomZone(0), identite, nouvelles, maintenant));
        relectures.append(millisecondes(chrono));
        if (ajoutees != tailleImport || encore != 0) {
            std::fprintf(stderr, "import : %d ajoutées, puis %d\n", ajoutees, encore);
            return 1;
        }
    }
    std::printf("  import de %d ventes nouvelles, médiane     %9.0f ms   (%lld passes)\n",
                tailleImport, mediane(imports), static_cast<long long>(imports.size()));
    std::printf("  les mêmes relues (0 ajoutée), médiane        %9.0f ms\n", mediane(relectures));

    QList<double> totaux;
    TotauxArchive resultat;
    for (int passe = 0; passe < std::max(passes, 5); ++passe) {
        QElapsedTimer chrono;
        chrono.start();
        resultat = attendre(archive.totaux(maintenant));
        totaux.append(millisecondes(chrono));
    }
    std::printf("  totaux de toutes les zones, médiane          %9.1f ms   (jour %lld F, mois "
                "%lld F, %lld zones)\n",
                mediane(totaux), static_cast<long long>(resultat.aujourdhui),
                static_cast<long long>(resultat.mois),
                static_cast<long long>(resultat.zones.size()));

    QList<double> lectures;
    qsizetype lues = 0;
    for (int passe = 0; passe < passes; ++passe) {
        QElapsedTimer chrono;
        chrono.start();
        lues = attendre(archive.ventes(nomZone(1))).size();
        lectures.append(millisecondes(chrono));
    }
    std::printf("  ventes d'une zone (%lld), médiane          %9.0f ms\n",
                static_cast<long long>(lues), mediane(lectures));

    const qint64 fichier = QFileInfo(chemin).size();
    const qint64 journal = QFileInfo(chemin + QStringLiteral("-wal")).size();
    std::printf("  taille sur le disque                         %9.1f Mio   (fichier %.1f, journal "
                "%.1f)\n",
                mio(fichier + journal), mio(fichier), mio(journal));
    return 0;
}
