#pragma once

class RouterOsSimule;

// La grosse zone des mesures : 20 000 tickets d'un même forfait en 40 lots de 500 (un sur cinq a
// servi), plus 500 tickets servis puis échus.
namespace GrosseZone {
constexpr int lots = 40;
constexpr int parLot = 500;
constexpr int echus = 500;

void remplir(RouterOsSimule& ros);
} // namespace GrosseZone
