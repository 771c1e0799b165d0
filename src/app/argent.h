#pragma once

#include <QString>

// Un montant entier arrondi (moitiés loin de zéro), les milliers séparés par une espace.
QString argent(double montant);

// L'étiquette courte d'une valeur de graphique : 500, 1k, 1.5k, 25k (une décimale, point comme
// séparateur, seulement quand la valeur n'est pas un nombre rond de milliers).
QString kilo(double valeur);
