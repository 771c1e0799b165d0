#pragma once

#include "mode_expiration.h"
#include "routeros/ligne.h"
#include "routeros/routeros_client.h"

#include <QList>
#include <QString>

#include <QCoroTask>
#include <QStringList>

#include <utility>

// Le planificateur de surveillance d'un forfait (« /system/scheduler »), retrouvé par son seul
// nom, qui est celui du forfait.

// « 00:02:ss », ss tiré de 10 à 59 : un passage toutes les deux minutes et quelques secondes.
QString intervalleSurveillance();
// « 0h:mm:ss », h tiré de 1 à 5, mm et ss de 10 à 59 : les surveillances d'un même routeur ne
// démarrent pas toutes au même instant.
QString heureDemarrageAleatoire();

// Les six attributs du planificateur, dans l'ordre où on les écrit, avec un départ et un
// intervalle tirés à nouveau à chaque appel.
QList<std::pair<QString, QString>> attributsSurveillance(ExpMode mode, const QString& nom);

// Les « .id » des planificateurs qui portent le nom du forfait, dans l'ordre de la liste.
QStringList surveillancesDuForfait(const Resultat& planificateurs, const QString& nom);

// Après chaque enregistrement d'un forfait : en mode `aucun`, retire tous les planificateurs à son
// nom ; sinon met à jour le premier d'entre eux (départ et intervalle tirés à nouveau) ou en
// ajoute un. Les homonymes suivants restent tels quels.
QCoro::Task<> majSurveillance(RouterOsClient* client, ExpMode mode, QString nom);
