#include "modeles.h"

#include <algorithm>
#include <limits>

namespace {

struct Morceau {
    QString texte;
    StyleTexte style;
    double largeurMax = std::numeric_limits<double>::max(); // au-delà, le texte est coupé
};

// Des morceaux de texte côte à côte, centrés ensemble et alignés sur le bas de la rangée.
Bloc rangee(DessinPdf& d, const QList<Morceau>& morceaux, double ecart)
{
    double hauteur = 0;
    for (const Morceau& m : morceaux)
        hauteur = std::max(hauteur, d.hauteurLigne(m.style));
    return {hauteur, [&d, morceaux, ecart](const Cadre& c) {
                QList<double> largeurs;
                double total =
                    ecart * static_cast<double>(std::max<qsizetype>(0, morceaux.size() - 1));
                for (const Morceau& m : morceaux) {
                    largeurs.append(std::min(d.largeur(m.texte, m.style), m.largeurMax));
                    total += largeurs.last();
                }
                double x = c.x + (c.largeur - total) / 2;
                for (qsizetype i = 0; i < morceaux.size(); ++i) {
                    const double h = d.hauteurLigne(morceaux[i].style);
                    d.ligne(morceaux[i].texte, morceaux[i].style, {x, c.bas() - h, largeurs[i], h},
                            Alignement::gauche);
                    x += largeurs[i] + ecart;
                }
            }};
}

} // namespace

// « Noir et blanc, à découper » : tout à la couleur d'accent, cadre carré, un numéro par ticket.
void dessinerClassique(const ContexteTickets& contexte, const Cadre& cellule,
                       const TicketImprime& ticket, int numero)
{
    DessinPdf& d = contexte.dessin;
    const OptionsTicket& o = contexte.options;
    const QRgb a = contexte.accent;
    // Le code QR à droite, sur toute la hauteur ; le reste se serre à sa gauche.
    const Cadre contenu = placerCodeQr(d, ticket, boiteTicket(d, cellule, {1.5, 0.9, a, 0}), 54)
                              .retrait(4, 3.5, 4, 3.5);

    Bloc tete;
    if (contexte.logo) {
        tete = image(d, contexte.logo, 10);
    } else {
        // Le texte du bas des options tient lieu d'en-tête dans ce modèle.
        const QString enTete = o.piedDePage.isEmpty() ? QStringLiteral("WIFI") : o.piedDePage;
        const Morceau numeroTicket{QStringLiteral("N°") + QString::number(numero),
                                   {4.6, Police::normale, a}};
        const double place =
            contenu.largeur - 2.5 - d.largeur(numeroTicket.texte, numeroTicket.style);
        tete = rangee(
            d, {{enTete, d.reduit(enTete, {5.6, Police::grasse, a, 0.35}, place)}, numeroTicket},
            2.5);
    }

    QList<Morceau> ligneDuPrix;
    if (prixAffiche(ticket, o))
        ligneDuPrix.append({prix(ticket, QStringLiteral("F")), {8, Police::grasse, a}});
    const QString details = joindre({o.afficherDuree ? ticket.duree : QString(), ticket.volume,
                                     o.afficherValidite ? ticket.validite : QString()},
                                    QStringLiteral(" · "));
    if (!details.isEmpty()) {
        double place = contenu.largeur;
        if (!ligneDuPrix.isEmpty())
            place -= d.largeur(ligneDuPrix.first().texte, ligneDuPrix.first().style) + 3;
        ligneDuPrix.append({details, d.reduit(details, {5.4, Police::normale, a}, place)});
    }

    const QString wifi = QStringLiteral("WiFi ");
    const StyleTexte styleWifi{5, Police::normale, a};
    QList<Morceau> ligneDuBas{{wifi, styleWifi}};
    if (o.afficherZone && !ticket.zone.isEmpty())
        ligneDuBas.append(
            {ticket.zone, {5, Police::grasse, a}, contenu.largeur - d.largeur(wifi, styleWifi)});

    empiler(
        d,
        {tete, trait(d, 0.7, a),
         groupe(d, {espace(1.5),
                    texte(d, QStringLiteral("CODE DE RECHARGE"), {3.9, Police::grasse, a, 0.75},
                          Alignement::centre, Ajustement::reduire),
                    espace(1), code(d, ticket.code, {14, Police::grasse, a, 1.2}), espace(1.5)}),
         pointille(d, a), groupe(d, {espace(1.5), rangee(d, ligneDuPrix, 3), espace(2)}),
         trait(d, 0.5, a), groupe(d, {espace(1.5), rangee(d, ligneDuBas, 0)})},
        contenu, Repartition::ecartee);
}
