#include "modeles.h"

// « Code et prix seulement » : une barre de couleur à gauche, le code et une ligne de détail.
void dessinerCompact(const ContexteTickets& contexte, const Cadre& cellule,
                     const TicketImprime& ticket, int)
{
    DessinPdf& d = contexte.dessin;
    const OptionsTicket& o = contexte.options;
    constexpr double bord = 0.5;
    constexpr double barre = 3;
    const Cadre dedans = boiteTicket(d, cellule, {1.5, bord, grisTrait, 3});
    d.remplirDans(dedans, 3 - bord, {dedans.x, dedans.y, barre, dedans.hauteur}, contexte.accent);

    const QString detail =
        joindre({prixAffiche(ticket, o) ? prix(ticket, QStringLiteral("F")) : QString(),
                 o.afficherDuree ? ticket.duree : QString()},
                QStringLiteral("  ·  "));
    empiler(d,
            {code(d, ticket.code, {13, Police::grasse}, Alignement::gauche), espace(1),
             texte(d, detail, {6, Police::normale, grisTexte}, Alignement::gauche)},
            dedans.retrait(barre + 4, 0, 4, 0), Repartition::auCentre);
}
