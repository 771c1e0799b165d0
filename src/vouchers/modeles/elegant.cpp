#include "modeles.h"

#include <algorithm>

namespace {

// L'écart gardé entre la zone coupée et le prix, pour qu'ils ne se touchent jamais.
constexpr double ecartBandeau = 4;

} // namespace

// « Bandeau coloré » : un bandeau plein en haut, le code au milieu, le bas du ticket dessous.
void dessinerElegant(const ContexteTickets& contexte, const Cadre& cellule,
                     const TicketImprime& ticket, int)
{
    DessinPdf& d = contexte.dessin;
    const OptionsTicket& o = contexte.options;
    const Cadre dedans = boiteTicket(d, cellule, {3, 0.8, contexte.accent, 6});

    const QString titre = o.afficherZone ? ticket.zone : QStringLiteral("WIFI");
    const StyleTexte styleTitre{6.5, Police::grasse, blanc};
    const bool avecPrix = prixAffiche(ticket, o);
    const QString textePrix = prix(ticket, QStringLiteral("F"));
    const StyleTexte stylePrix{7, Police::grasse, blanc};
    const double hauteurRangee =
        std::max(d.hauteurLigne(styleTitre), avecPrix ? d.hauteurLigne(stylePrix) : 0.0);
    const Bloc bandeau{
        3 + hauteurRangee + 3, [&](const Cadre& c) {
            d.remplir(c, contexte.accent, {5, 5, 0, 0});
            const Cadre rangee = c.retrait(5, 3, 5, 3);
            const auto auMilieu = [&](const StyleTexte& style) {
                const double h = d.hauteurLigne(style);
                return Cadre{rangee.x, rangee.y + (rangee.hauteur - h) / 2, rangee.largeur, h};
            };
            double largeurTitre = rangee.largeur;
            if (avecPrix) {
                d.ligne(textePrix, stylePrix, auMilieu(stylePrix), Alignement::droite);
                largeurTitre -= d.largeur(textePrix, stylePrix) + ecartBandeau;
            }
            Cadre place = auMilieu(styleTitre);
            place.largeur = std::max(0.0, largeurTitre);
            d.ligne(titre, styleTitre, place, Alignement::gauche);
        }};

    std::vector<Bloc> milieu;
    if (contexte.logo) {
        milieu.push_back(image(d, contexte.logo, 15));
        milieu.push_back(espace(3));
    } else {
        milieu.push_back(texte(d, QStringLiteral("CODE"), {5, Police::normale, grisTexteClair, 1}));
    }
    milieu.push_back(espace(2));
    milieu.push_back(code(d, ticket.code, {17, Police::grasse, noir, 1.5}));
    if (const QString l = limites(ticket, o); !l.isEmpty()) {
        const StyleTexte style{6.5};
        milieu.push_back(espace(3));
        milieu.push_back(
            {1.5 + d.hauteurLigne(style) + 1.5, [&d, l, style](const Cadre& c) {
                 const double largeur = std::min(d.largeur(l, style) + 10, c.largeur);
                 const Cadre pastille{c.x + (c.largeur - largeur) / 2, c.y, largeur, c.hauteur};
                 d.remplir(pastille, grisFond, {6, 6, 6, 6});
                 d.ligne(l, style, pastille.retrait(5, 1.5, 5, 1.5));
             }});
    }

    empiler(d,
            {bandeau, extensible([&](const Cadre& c) {
                 // Le code QR à droite du milieu, entre le bandeau et le bas du ticket.
                 const Cadre reste = placerCodeQr(d, ticket, c, std::min(60.0, c.hauteur));
                 empiler(d, milieu, reste.retrait(4, 0, 4, 0), Repartition::auCentre);
             }),
             texte(d, bas(ticket, o), {5.5, Police::normale, grisTexte}), espace(4)},
            dedans, Repartition::enHaut);
}
