#pragma once

#include <QString>

// Un montant entier arrondi (moitiés loin de zéro), les milliers séparés par une espace.
QString argent(double montant);
