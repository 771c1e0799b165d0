#include "client_zone.h"

#include "app/tache.h"

void libererClient(RouterOsClient* client)
{
    lancerTache(client->close());
    delete client;
}
