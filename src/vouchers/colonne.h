#pragma once

#include "dessin_pdf.h"

#include <functional>
#include <vector>

// Un élément d'une colonne : sa hauteur, et de quoi le dessiner une fois sa place connue (toute la
// largeur de la colonne). Un élément extensible prend en plus sa part de la hauteur libre.
struct Bloc {
    double hauteur = 0;
    std::function<void(const Cadre&)> dessiner = {};
    bool extensible = false;
};

Bloc espace(double hauteur);
Bloc extensible(std::function<void(const Cadre&)> dessiner = {});
// Une ligne de texte ramenée à la largeur de la colonne.
Bloc texte(DessinPdf& dessin, const QString& texte, const StyleTexte& style,
           Alignement alignement = Alignement::centre, Ajustement ajustement = Ajustement::couper);
// Une image haute de `hauteur`, centrée, réduite encore si la colonne est trop étroite.
Bloc image(DessinPdf& dessin, HPDF_Image image, double hauteur);
// Un trait plein de toute la largeur.
Bloc trait(DessinPdf& dessin, double epaisseur, QRgb couleur);
// Des éléments empilés sans écart, qui ne forment qu'un.
Bloc groupe(DessinPdf& dessin, std::vector<Bloc> blocs);

enum class Repartition {
    enHaut,
    auCentre,
    ecartee, // le premier en haut, le dernier en bas, des écarts égaux entre eux
};

// Les éléments, de haut en bas, dans le cadre. Quand un élément extensible est là, il prend la
// hauteur libre et la répartition ne joue plus. Une colonne plus haute que le cadre est réduite
// tout entière pour y tenir : rien ne déborde du ticket ni ne chevauche son voisin.
void empiler(DessinPdf& dessin, const std::vector<Bloc>& blocs, const Cadre& cadre,
             Repartition repartition);
