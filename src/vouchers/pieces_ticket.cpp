#include "pieces_ticket.h"

#include "app/argent.h"
#include "code_qr.h"

#include <algorithm>

Cadre boiteTicket(DessinPdf& dessin, const Cadre& cellule, const Boite& boite)
{
    const Cadre bordee = cellule.retrait(boite.marge);
    dessin.bordure(bordee, boite.bord, boite.couleur, boite.rayon);
    return bordee.retrait(boite.bord);
}

QString joindre(const QStringList& morceaux, const QString& separateur)
{
    QStringList presents = morceaux;
    presents.removeAll(QString());
    return presents.join(separateur);
}

QString limites(const TicketImprime& ticket, const OptionsTicket& options)
{
    return joindre({options.afficherDuree ? ticket.duree : QString(), ticket.volume},
                   QStringLiteral(" · "));
}

QString bas(const TicketImprime& ticket, const OptionsTicket& options)
{
    if (options.afficherTelephone && !ticket.telephone.isEmpty())
        return ticket.telephone;
    return options.piedDePage;
}

bool prixAffiche(const TicketImprime& ticket, const OptionsTicket& options)
{
    return options.afficherPrix && ticket.prix > 0;
}

QString prix(const TicketImprime& ticket, const QString& unite)
{
    return argent(ticket.prix) + u' ' + unite;
}

Bloc code(DessinPdf& dessin, const QString& code, const StyleTexte& style, Alignement alignement)
{
    return texte(dessin, code, style, alignement, Ajustement::reduire);
}

Bloc pointille(DessinPdf& dessin, QRgb couleur)
{
    constexpr int tirets = 13;
    constexpr double longueur = 3;
    constexpr double epaisseur = 0.6;
    return {epaisseur, [&dessin, couleur](const Cadre& c) {
                const double pas = (c.largeur - longueur) / (tirets - 1);
                for (int i = 0; i < tirets; ++i)
                    dessin.remplir({c.x + i * pas, c.y, longueur, epaisseur}, couleur);
            }};
}

Bloc codeQr(DessinPdf& dessin, const QString& lien, double cote)
{
    constexpr int zoneBlanche = 4; // en modules, de chaque côté : ce que la norme demande
    const CodeQr qr = lien.isEmpty() ? CodeQr() : encoderQr(lien.toUtf8());
    if (qr.cote == 0)
        return {};
    return {cote, [&dessin, qr, cote](const Cadre& c) {
                // Une colonne plus étroite que le carré le réduit : il ne déborde jamais.
                const double s = std::min(cote, c.largeur);
                const Cadre carre{c.x + (c.largeur - s) / 2, c.y + (cote - s) / 2, s, s};
                const double module = s / (qr.cote + 2 * zoneBlanche);
                const double x0 = carre.x + zoneBlanche * module;
                const double y0 = carre.y + zoneBlanche * module;
                std::vector<Cadre> suites;
                suites.reserve(qr.suites.size());
                for (const SuiteQr& suite : qr.suites)
                    suites.push_back({x0 + suite.debut * module, y0 + suite.rangee * module,
                                      suite.longueur * module, module});
                dessin.remplir(carre, blanc);
                dessin.remplirTous(suites, noir);
            }};
}

Cadre placerCodeQr(DessinPdf& dessin, const TicketImprime& ticket, const Cadre& cadre, double cote)
{
    const Bloc qr = codeQr(dessin, ticket.lienConnexion, cote);
    if (!qr.dessiner)
        return cadre;
    qr.dessiner({cadre.droite() - cote, cadre.y + (cadre.hauteur - cote) / 2, cote, cote});
    return cadre.retrait(0, 0, cote, 0);
}
