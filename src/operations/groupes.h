#pragma once

#include "hotspot/forfait.h"
#include "routeros/ligne.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

// Les utilisateurs du hotspot d'une zone rangés en groupes : un par lot, trois pour les tickets
// sans lot selon leur état, un pour les comptes administrateur.
enum class GenreLot { lot, enCours, expires, administrateurs };

inline const QString nomEnCours = QStringLiteral("En cours d'utilisation");
inline const QString nomExpires = QStringLiteral("Tickets expirés");
inline const QString nomAdministrateurs = QStringLiteral("Comptes administrateur");

// Les chiffres d'un groupe. Les montants sont en francs, sommes des prix des forfaits.
struct StatsLot {
    // Dans l'ordre de la lecture du routeur.
    Resultat utilisateurs;
    qint64 total = 0;
    int vendus = 0;
    qint64 valeurVendue = 0;

    int nombre() const { return static_cast<int>(utilisateurs.size()); }
    int enStock() const { return nombre() - vendus; }
    qint64 resteAFaire() const { return total - valeurVendue; }
};

struct Groupe {
    QString nom;
    GenreLot genre = GenreLot::lot;
    StatsLot stats;
};

GenreLot genreDe(const QString& nomGroupe);
// « #F79009 »…, pour les vues.
QString couleurGenre(GenreLot genre);
// Le nom de l'icône Material.
QString iconeGenre(GenreLot genre);
// « lot », « enCours », « expires », « administrateurs » : ce que les vues comparent.
QString texteGenre(GenreLot genre);

// Le texte cherché tel que le regroupement le compare : sans blancs aux bords, en minuscules.
QString rechercheNormalisee(const QString& texte);

// Les groupes dans l'ordre de l'écran : lots, en cours, expirés, administrateurs ; à genre égal,
// par nom décroissant (Z avant A, le lot le plus récent d'abord quand le nom porte sa date).
// « recherche » est déjà normalisée ; vide, tout passe. « maintenant » départage les tickets
// datés sans lot.
QList<Groupe> grouper(const Resultat& utilisateurs, const QMap<QString, Forfait>& profils,
                      const QString& recherche, const QDateTime& maintenant);
// Le groupe « Tickets expirés » entier, hors de toute recherche, dans l'ordre de la lecture : ce
// que la purge retire.
Resultat ticketsExpires(const Resultat& utilisateurs, const QDateTime& maintenant);
