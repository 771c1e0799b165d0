#include "modeles.h"

#include <algorithm>
#include <utility>

namespace {

// L'écart gardé entre l'intitulé d'une ligne de détail et sa valeur coupée.
constexpr double ecartDetail = 4;

} // namespace

// « Avec mode d'emploi » : la zone, la consigne, le code dans un cartouche, puis une ligne par
// détail affiché.
void dessinerDetaille(const ContexteTickets& contexte, const Cadre& cellule,
                      const TicketImprime& ticket, int)
{
    DessinPdf& d = contexte.dessin;
    const OptionsTicket& o = contexte.options;
    // Le code QR à droite, sur toute la hauteur : le mode d'emploi se serre à sa gauche.
    const Cadre dedans =
        placerCodeQr(d, ticket, boiteTicket(d, cellule, {4, 1, contexte.accent, 8}), 72);
    const bool avecQr = !ticket.lienConnexion.isEmpty();

    std::vector<Bloc> blocs;
    if (contexte.logo) {
        blocs.push_back(image(d, contexte.logo, 22));
        blocs.push_back(espace(3));
    }
    if (o.afficherZone)
        blocs.push_back(texte(d, ticket.zone, {9, Police::grasse, contexte.accent}));
    blocs.push_back(espace(2));
    // La consigne peut prendre deux lignes ; à 6 points, elle tient sur une seule dans la
    // largeur de ce modèle. À côté du code QR, elle rapetisse plutôt que de perdre sa fin.
    blocs.push_back(texte(d,
                          avecQr ? QStringLiteral("Scannez le code QR ou entrez ce code")
                                 : QStringLiteral("Connectez-vous au WiFi, entrez ce code"),
                          {6, Police::normale, grisTexte}, Alignement::centre,
                          Ajustement::reduire));
    blocs.push_back(espace(6));

    const Bloc codeSeul = code(d, ticket.code, {22, Police::grasse, noir, 2});
    blocs.push_back({6 + codeSeul.hauteur + 6, [&](const Cadre& c) {
                         d.remplir(c, grisFond, {6, 6, 6, 6});
                         codeSeul.dessiner(c.retrait(0, 6, 0, 6));
                     }});
    blocs.push_back(espace(6));

    QList<std::pair<QString, QString>> details;
    if (o.afficherForfait && !ticket.forfait.isEmpty())
        details.append({QStringLiteral("Forfait"), ticket.forfait});
    if (o.afficherDuree && !ticket.duree.isEmpty())
        details.append({QStringLiteral("Durée"), ticket.duree});
    if (!ticket.volume.isEmpty())
        details.append({QStringLiteral("Données"), ticket.volume});
    if (o.afficherValidite && !ticket.validite.isEmpty())
        details.append({QStringLiteral("Valable"), ticket.validite});
    if (prixAffiche(ticket, o))
        details.append({QStringLiteral("Prix"), prix(ticket, QStringLiteral("FCFA"))});
    const StyleTexte styleIntitule{7, Police::normale, grisTexte};
    const StyleTexte styleValeur{7, Police::grasse};
    for (const auto& [intitule, valeur] : details) {
        blocs.push_back(
            {1 + d.hauteurLigne(styleValeur) + 1, [&, intitule, valeur](const Cadre& c) {
                 const Cadre rangee = c.retrait(0, 1, 0, 1);
                 d.ligne(intitule, styleIntitule, rangee, Alignement::gauche);
                 Cadre place = rangee;
                 place.largeur = std::max(0.0, rangee.largeur - d.largeur(intitule, styleIntitule) -
                                                   ecartDetail);
                 place.x = rangee.droite() - place.largeur;
                 d.ligne(valeur, styleValeur, place, Alignement::droite);
             }});
    }

    blocs.push_back(extensible());
    blocs.push_back({6, [&](const Cadre& c) {
                         d.remplir({c.x, c.y + (c.hauteur - 0.4) / 2, c.largeur, 0.4}, grisTrait);
                     }});
    blocs.push_back(texte(d, bas(ticket, o), {6, Police::normale, grisTexte}));

    empiler(d, blocs, dedans.retrait(8), Repartition::enHaut);
}
