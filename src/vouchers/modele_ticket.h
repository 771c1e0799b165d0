#pragma once

#include <QString>

// Les modèles de ticket, dans l'ordre de leur indice : c'est l'indice que les options rangent.
enum class ModeleTicket {
    simple,
    elegant,
    compact,
    detaille,
    classique,
};

// La feuille A4 portrait, en points, avec la même marge sur chaque bord.
inline constexpr double largeurPage = 595.2756;
inline constexpr double hauteurPage = 841.8898;
inline constexpr double margePage = 12;
inline constexpr double largeurUtile = largeurPage - 2 * margePage;
inline constexpr double hauteurUtile = hauteurPage - 2 * margePage;

// Comment un modèle remplit une feuille A4 : des rangées de cellules de même taille.
struct GeometrieModele {
    int parRangee;
    double hauteurCellule; // en points
    int rangeesParFeuille;
};

GeometrieModele geometrie(ModeleTicket modele);
int ticketsParFeuille(ModeleTicket modele);
// « Simple », « Élégant »…
QString nomModele(ModeleTicket modele);
// L'indice rangé, ramené entre le premier et le dernier modèle.
ModeleTicket modeleDepuisIndex(int indice);
