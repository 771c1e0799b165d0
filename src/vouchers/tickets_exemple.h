#pragma once

#include "modele_ticket.h"
#include "sites/routeur.h"
#include "ticket_imprime.h"

#include <QList>

// Une feuille pleine de tickets d'exemple pour la zone, dans le modèle donné (un seul ticket de
// caisse : la page du rouleau n'en porte qu'un) : codes 470193, 470200… (de 7 en 7), forfait
// « 100F-1h », le nom et le téléphone de la zone ou, à défaut, des valeurs de démonstration.
QList<TicketImprime> ticketsExemple(ModeleTicket modele, const Routeur& zone);
