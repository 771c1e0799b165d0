#pragma once

// La règle des fenêtres larges : à partir de 900 de largeur logique, la mise en page de bureau.
constexpr double largeurBureau = 900.0;

constexpr bool estBureau(double largeur) { return largeur >= largeurBureau; }
