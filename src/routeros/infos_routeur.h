#pragma once

#include <QString>

#include <QCoroTask>

class RouterOsClient;

// Ce qu'un routeur dit de lui-même : numéro de série, modèle, version de RouterOS.
struct InfosRouteur {
    QString serie;
    QString carte;
    QString version;
};

// La ressource système d'abord (son échec fait échouer la lecture), puis la carte : un routeur
// sans « /system/routerboard » (machine virtuelle) donne simplement un numéro de série vide.
QCoro::Task<InfosRouteur> lireInfos(RouterOsClient* client);
