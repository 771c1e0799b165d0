#pragma once

#include "options_ticket.h"
#include "ticket_imprime.h"

#include <QList>
#include <QString>

#include <optional>

// Ce qui ne va pas dans l'adresse de la page de connexion, en français ; rien quand elle est
// bonne ou vide (vide : pas de code QR). Seuls un nom d'hôte, une adresse IPv4 ou une adresse
// IPv6 entre crochets, suivis au besoin de « :port », passent : tout autre signe changerait le
// sens du lien où les codes sont collés.
std::optional<QString> erreurAdressePortail(const QString& adresse);

// « http://ADRESSE/login?username=CODE&password=CODE », le code encodé octet par octet hors des
// lettres, chiffres et « -._~ ». Rien (texte vide) quand l'adresse est vide ou refusée.
QString lienConnexion(const QString& adresse, const QString& code);

// Les tickets avec leur lien quand les options demandent le code QR, tels quels sinon.
QList<TicketImprime> avecLiensConnexion(QList<TicketImprime> tickets, const OptionsTicket& options);
