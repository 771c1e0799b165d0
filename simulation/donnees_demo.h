#pragma once

class RouterOsSimule;

// Les données de démonstration : des forfaits, des lots de tickets neufs, en service et
// expirés, une année de ventes enregistrées et des clients connectés, datés à partir de
// l'heure du routeur pour que l'application ait tout de suite quelque chose de vrai à montrer.
void chargerDemonstration(RouterOsSimule& routeros);
