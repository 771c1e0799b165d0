#include "pieces_ticket.h"

#include "app/argent.h"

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
