#include "modeles.h"

// Les tailles sont celles du rouleau de 58 mm ; celui de 80 mm les agrandit d'un tiers environ,
// pour une lecture plus facile sans allonger le ticket d'autant que sa largeur le permettrait.
Bloc ticketDeCaisse(const ContexteTickets& contexte, const TicketImprime& ticket)
{
    DessinPdf& d = contexte.dessin;
    const OptionsTicket& o = contexte.options;
    const double e = o.modele == ModeleTicket::ticket80 ? 1.3 : 1;
    // Un texte trop long rapetisse : sur une largeur si étroite, couper ferait perdre l'essentiel.
    const auto ligne = [&](const QString& t, const StyleTexte& style) {
        return texte(d, t, style, Alignement::centre, Ajustement::reduire);
    };
    const auto separation = [&] {
        return groupe(d, {espace(5 * e), trait(d, 0.8, noir), espace(5 * e)});
    };

    std::vector<Bloc> blocs;
    if (contexte.logo) {
        blocs.push_back(image(d, contexte.logo, 26 * e));
        blocs.push_back(espace(4 * e));
    }
    if (o.afficherZone && !ticket.zone.isEmpty())
        blocs.push_back(ligne(ticket.zone, {13 * e, Police::grasse}));
    if (o.afficherForfait && !ticket.forfait.isEmpty())
        blocs.push_back(ligne(ticket.forfait, {9 * e}));
    if (!blocs.empty())
        blocs.push_back(separation());

    blocs.push_back(texte(d, QStringLiteral("CODE WIFI"), {7 * e, Police::normale, noir, 1.2 * e}));
    blocs.push_back(espace(2 * e));
    blocs.push_back(code(d, ticket.code, {26 * e, Police::grasse, noir, 1.5 * e}));
    // Des modules de 0,7 mm environ sur 58 mm : la tête de 8 points par millimètre les imprime
    // nets, et le téléphone les lit tenu à la main.
    if (!ticket.lienConnexion.isEmpty()) {
        blocs.push_back(espace(4 * e));
        blocs.push_back(codeQr(d, ticket.lienConnexion, 90 * e));
    }

    std::vector<Bloc> details;
    if (const QString l = limites(ticket, o); !l.isEmpty())
        details.push_back(ligne(l, {9 * e}));
    if (o.afficherValidite && !ticket.validite.isEmpty())
        details.push_back(ligne(QStringLiteral("Valable ") + ticket.validite, {9 * e}));
    if (prixAffiche(ticket, o)) {
        details.push_back(espace(2 * e));
        details.push_back(ligne(prix(ticket, QStringLiteral("FCFA")), {15 * e, Police::grasse}));
    }
    if (!details.empty()) {
        blocs.push_back(separation());
        blocs.push_back(groupe(d, std::move(details)));
    }
    if (const QString b = bas(ticket, o); !b.isEmpty()) {
        blocs.push_back(espace(6 * e));
        blocs.push_back(ligne(b, {8 * e}));
    }
    return groupe(d, std::move(blocs));
}
