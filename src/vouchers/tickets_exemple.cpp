#include "tickets_exemple.h"

QList<TicketImprime> ticketsExemple(ModeleTicket modele, const Routeur& zone)
{
    const int nombre = ticketsParFeuille(modele);
    QList<TicketImprime> tickets;
    tickets.reserve(nombre);
    for (int i = 0; i < nombre; ++i) {
        TicketImprime t;
        t.code = QString::number(470193 + 7 * i);
        t.zone = zone.nom.isEmpty() ? QStringLiteral("MA ZONE WIFI") : zone.nom;
        t.forfait = QStringLiteral("100F-1h");
        t.duree = QStringLiteral("1 heure");
        t.validite = QStringLiteral("1 jour");
        t.prix = 100;
        t.telephone = zone.telephone.isEmpty() ? QStringLiteral("01 23 45 67") : zone.telephone;
        tickets.append(t);
    }
    return tickets;
}
