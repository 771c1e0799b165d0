#pragma once

#include "options_ticket.h"
#include "ticket_imprime.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Les tickets, dans l'ordre, en feuilles A4 du modèle des options : des rangées de cellules qui
// passent à la page suivante quand la feuille est pleine ; pour un ticket de caisse, un ticket par
// page de la largeur du rouleau. « Aucun ticket » sur une page seule pour une liste vide. Le logo
// est le texte rangé de la zone (Base64) ; illisible, il est laissé de côté sans rien dire. Le
// texte est en Helvetica non incorporée, codé en WinAnsi : un caractère hors de ce codage est
// remplacé.
//
// Lève std::runtime_error quand libharu ne peut pas bâtir le document (mémoire épuisée) ; jamais
// pour un logo ou un texte.
QByteArray construirePdfTickets(const QList<TicketImprime>& tickets,
                                const std::optional<QString>& logo, const OptionsTicket& options);
