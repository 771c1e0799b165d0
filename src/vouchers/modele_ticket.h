#pragma once

#include <QString>

// Les modèles de ticket, dans l'ordre de leur indice : c'est l'indice que les options rangent.
enum class ModeleTicket {
    simple,
    elegant,
    compact,
    detaille,
    classique,
    // Les tickets de caisse, un par page, sur un rouleau de papier thermique.
    ticket58,
    ticket80,
};

// La feuille A4 portrait, en points, avec la même marge sur chaque bord.
inline constexpr double largeurPage = 595.2756;
inline constexpr double hauteurPage = 841.8898;
inline constexpr double margePage = 12;
inline constexpr double largeurUtile = largeurPage - 2 * margePage;
inline constexpr double hauteurUtile = hauteurPage - 2 * margePage;

// Le rouleau d'une imprimante de caisse : seule la largeur est fixée, chaque page a la hauteur de
// ce qu'elle porte. Les marges sont petites, la tête d'impression laisse déjà les bords blancs.
inline constexpr double margeRouleauCote = 4;
inline constexpr double margeRouleauHautBas = 8;

// Comment un modèle remplit une feuille A4 : des rangées de cellules de même taille.
struct GeometrieModele {
    int parRangee;
    double hauteurCellule; // en points
    int rangeesParFeuille;
};

bool enRouleau(ModeleTicket modele);
// La largeur que l'imprimante du rouleau peut noircir, en points ; celle de la feuille A4 pour les
// autres modèles.
double largeurPapier(ModeleTicket modele);
// Seulement pour les modèles en feuilles A4.
GeometrieModele geometrie(ModeleTicket modele);
// Un seul pour un ticket de caisse : une page par ticket.
int ticketsParFeuille(ModeleTicket modele);
// « Simple », « Élégant », « Ticket 58 mm »…
QString nomModele(ModeleTicket modele);
// L'indice rangé, ramené entre le premier et le dernier modèle.
ModeleTicket modeleDepuisIndex(int indice);
