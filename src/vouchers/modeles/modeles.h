#pragma once

#include "vouchers/pieces_ticket.h"

// Chaque modèle dessine un ticket dans sa cellule. Le numéro est la place du ticket dans tout le
// document, à partir de 1 (seul le modèle classique l'imprime).
using DessinTicket = void (*)(const ContexteTickets& contexte, const Cadre& cellule,
                              const TicketImprime& ticket, int numero);

void dessinerSimple(const ContexteTickets& contexte, const Cadre& cellule,
                    const TicketImprime& ticket, int numero);
void dessinerElegant(const ContexteTickets& contexte, const Cadre& cellule,
                     const TicketImprime& ticket, int numero);
void dessinerCompact(const ContexteTickets& contexte, const Cadre& cellule,
                     const TicketImprime& ticket, int numero);
void dessinerDetaille(const ContexteTickets& contexte, const Cadre& cellule,
                      const TicketImprime& ticket, int numero);
void dessinerClassique(const ContexteTickets& contexte, const Cadre& cellule,
                       const TicketImprime& ticket, int numero);

// Un ticket de caisse, de haut en bas dans la largeur du rouleau : sa hauteur fait celle de la
// page. Tout est noir, quelle que soit la couleur choisie : le papier thermique ne connaît que le
// noir, et un gris y sort en trame qui brouille les lettres.
Bloc ticketDeCaisse(const ContexteTickets& contexte, const TicketImprime& ticket);
