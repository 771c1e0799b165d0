#pragma once

#include "routeros/routeros_client.h"

#include <QObject>
#include <QtQml/qqml.h>

// Le client d'une zone tel que les écrans se le passent, de la liste des zones à l'accueil :
// un type connu du QML, qu'aucun écran ne crée.
struct ClientZoneQml {
    Q_GADGET
    QML_FOREIGN(RouterOsClient)
    QML_NAMED_ELEMENT(RouterOsClient)
    QML_UNCREATABLE("Le client d'une zone naît de son ouverture.")
};

// Ferme la connexion sans l'attendre, puis libère le client. La fermeture ne touche plus au
// client après son premier arrêt : il peut partir aussitôt.
void libererClient(RouterOsClient* client);
