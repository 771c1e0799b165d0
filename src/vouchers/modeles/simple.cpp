#include "modeles.h"

// « Le code en grand » : une boîte grise arrondie, tout centré et réparti du haut en bas.
void dessinerSimple(const ContexteTickets& contexte, const Cadre& cellule,
                    const TicketImprime& ticket, int)
{
    DessinPdf& d = contexte.dessin;
    const OptionsTicket& o = contexte.options;
    // Le code QR à droite, sur toute la hauteur ; le reste se serre à sa gauche.
    const Cadre dedans =
        placerCodeQr(d, ticket, boiteTicket(d, cellule, {2, 0.7, grisBord, 4}), 56);

    std::vector<Bloc> blocs;
    if (contexte.logo) {
        blocs.push_back(image(d, contexte.logo, 13));
        if (o.afficherZone)
            blocs.push_back(texte(d, ticket.zone, {5.5, Police::normale, grisTexte}));
    } else if (o.afficherZone) {
        blocs.push_back(texte(d, ticket.zone, {7, Police::grasse, contexte.accent}));
    }
    blocs.push_back(code(d, ticket.code, {15, Police::grasse}));
    if (const QString l = limites(ticket, o); !l.isEmpty())
        blocs.push_back(texte(d, l, {6.5}));
    if (prixAffiche(ticket, o))
        blocs.push_back(texte(d, prix(ticket, QStringLiteral("FCFA")), {9, Police::grasse}));
    blocs.push_back(texte(d, bas(ticket, o), {5, Police::normale, grisTexte}));

    empiler(d, blocs, dedans.retrait(4, 6, 4, 6), Repartition::ecartee);
}
