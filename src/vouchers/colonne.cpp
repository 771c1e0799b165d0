#include "colonne.h"

#include <algorithm>
#include <numeric>

namespace {

double hauteurFixe(const std::vector<Bloc>& blocs)
{
    return std::accumulate(blocs.begin(), blocs.end(), 0.0,
                           [](double somme, const Bloc& b) { return somme + b.hauteur; });
}

void placer(const std::vector<Bloc>& blocs, const Cadre& cadre, Repartition repartition)
{
    const double libre = std::max(0.0, cadre.hauteur - hauteurFixe(blocs));
    const auto extensibles =
        std::count_if(blocs.begin(), blocs.end(), [](const Bloc& b) { return b.extensible; });
    double y = cadre.y;
    double ecart = 0;
    double part = 0;
    if (extensibles > 0)
        part = libre / static_cast<double>(extensibles);
    else if (repartition == Repartition::auCentre)
        y += libre / 2;
    else if (repartition == Repartition::ecartee && blocs.size() > 1)
        ecart = libre / static_cast<double>(blocs.size() - 1);

    for (const Bloc& b : blocs) {
        const double hauteur = b.hauteur + (b.extensible ? part : 0);
        if (b.dessiner)
            b.dessiner({cadre.x, y, cadre.largeur, hauteur});
        y += hauteur + ecart;
    }
}

} // namespace

Bloc espace(double hauteur) { return {hauteur}; }

Bloc extensible(std::function<void(const Cadre&)> dessiner)
{
    return {0, std::move(dessiner), true};
}

Bloc texte(DessinPdf& dessin, const QString& texte, const StyleTexte& style, Alignement alignement,
           Ajustement ajustement)
{
    return {dessin.hauteurLigne(style),
            [&dessin, texte, style, alignement, ajustement](const Cadre& c) {
                dessin.ligne(texte, style, c, alignement, ajustement);
            }};
}

Bloc image(DessinPdf& dessin, HPDF_Image image, double hauteur)
{
    return {hauteur, [&dessin, image](const Cadre& c) { dessin.image(image, c); }};
}

Bloc trait(DessinPdf& dessin, double epaisseur, QRgb couleur)
{
    return {epaisseur, [&dessin, couleur](const Cadre& c) { dessin.remplir(c, couleur); }};
}

Bloc groupe(DessinPdf& dessin, std::vector<Bloc> blocs)
{
    const double hauteur = hauteurFixe(blocs);
    return {hauteur, [&dessin, blocs = std::move(blocs)](const Cadre& c) {
                empiler(dessin, blocs, c, Repartition::enHaut);
            }};
}

void empiler(DessinPdf& dessin, const std::vector<Bloc>& blocs, const Cadre& cadre,
             Repartition repartition)
{
    const double hauteur = hauteurFixe(blocs);
    if (hauteur <= cadre.hauteur + 1e-6) {
        placer(blocs, cadre, repartition);
        return;
    }
    const double echelle = cadre.hauteur / hauteur;
    dessin.aLEchelle(echelle, cadre.x, cadre.y, [&] {
        placer(blocs, {cadre.x, cadre.y, cadre.largeur / echelle, hauteur}, repartition);
    });
}
