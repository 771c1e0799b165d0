#include "documents_demo.h"
#include "compte_demo.h"
#include "zone_demo.h"

#include "vouchers/options_ticket.h"
#include "vouchers/pdf_tickets.h"

#include <QtQml/qqml.h>

QList<TicketImprime> lotDemonstration(int nombre)
{
    QList<TicketImprime> tickets;
    tickets.reserve(nombre);
    for (int i = 0; i < nombre; ++i) {
        TicketImprime t;
        // 7919 est premier avec 900000 : les codes ne se répètent pas.
        t.code = QString::number(100000 + (370193 + 7919 * qint64(i)) % 900000);
        t.zone = QStringLiteral("CYBER AKWA");
        t.forfait = QStringLiteral("500F-1j");
        t.duree = QStringLiteral("1 jour");
        t.validite = QStringLiteral("7 jours");
        t.prix = 500;
        t.telephone = QStringLiteral("6 99 00 11 22");
        tickets.append(t);
    }
    return tickets;
}

QByteArray DocumentsDemo::tickets(int nombre) const
{
    return construirePdfTickets(lotDemonstration(nombre), std::nullopt, OptionsTicket());
}

QByteArray DocumentsDemo::tickets(int nombre, int modele) const
{
    return construirePdfTickets(lotDemonstration(nombre), std::nullopt,
                                OptionsTicket().copie({.modele = modeleDepuisIndex(modele)}));
}

void DocumentsDemo::enregistrer()
{
    qmlRegisterSingletonType<DocumentsDemo>(
        "VantrelDemo", 1, 0, "DocumentsDemo",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new DocumentsDemo; });
    qmlRegisterSingletonType<ZoneDemo>(
        "VantrelDemo", 1, 0, "ZoneDemo",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new ZoneDemo; });
    qmlRegisterSingletonType<CompteDemo>(
        "VantrelDemo", 1, 0, "CompteDemo",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new CompteDemo; });
}
