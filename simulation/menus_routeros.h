#pragma once

#include "menu.h"
#include "options_routeur.h"

#include <QList>

// Les menus du routeur simulé, avec leurs propriétés, leurs valeurs par défaut et leurs règles,
// tels que les a un RouterOS de cette version sur ce matériel.
QList<DefinitionMenu> definitionsMenus(const OptionsRouteur& options);

// La durée de fonctionnement déjà écoulée quand le simulateur démarre : un vrai routeur ne
// vient pas de redémarrer.
constexpr qint64 secondesDeMarcheInitiales = 3 * 86400 + 4 * 3600 + 12 * 60 + 5;
