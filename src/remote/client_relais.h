#pragma once

#include "sites/routeur.h"

#include <QString>

#include <QCoroTask>

#include <memory>

class RouterOsClient;

// Le client d'une zone joint à travers le relais, sous la référence « distant » du routeur : ses
// phrases, ses lots (par paquets) et ses lectures groupées passent par le service.
std::unique_ptr<RouterOsClient> clientRelais(const QString& reference);

// Connecte le client du relais d'une zone et lit l'identité du routeur, pour savoir qu'il répond
// vraiment. Lève l'erreur du relais ou du routeur.
QCoro::Task<std::unique_ptr<RouterOsClient>> ouvrirParRelais(Routeur zone);
