#pragma once

#include <QtGlobal>

// Espace de couleur HCT (teinte et chroma de CAM16, ton = L* de CIELAB), dans les conditions
// de vision standard de Material 3 (D65, fond L* 50, entourage moyen).
namespace couleurs {

struct Hct {
    double teinte = 0; // degrés, [0, 360)
    double chroma = 0;
    double ton = 0; // 0 (noir) à 100 (blanc)
};

Hct hctDepuisArgb(quint32 argb);

// Couleur sRGB de la teinte et du ton demandés, avec le chroma demandé ou, s'il sort du gamut
// sRGB, le plus grand chroma possible à cette teinte et à ce ton.
quint32 argbDepuisHct(double teinte, double chroma, double ton);

double lstarDepuisY(double y);
double yDepuisLstar(double lstar);

} // namespace couleurs
