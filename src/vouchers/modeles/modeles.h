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
