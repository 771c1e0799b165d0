#pragma once

#include "hotspot/forfait.h"
#include "routeros/ligne.h"
#include "sites/routeur.h"
#include "vouchers/ticket_imprime.h"

#include <QMap>
#include <QString>

// Le ticket à réimprimer d'un utilisateur du hotspot : son code, les limites qu'il porte et ce
// que le forfait de son profil en dit.
TicketImprime versTicket(const Ligne& utilisateur, const QMap<QString, Forfait>& profils,
                         const Routeur& zone);

// « 500 Mo », « 1.5 Go », « 2 Go » pour une limite d'octets écrite en décimal ; vide pour zéro ou
// un texte qui n'est pas un nombre.
QString volumeTicket(const QString& octets);
