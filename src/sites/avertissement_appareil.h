#pragma once

#include "routeros/ligne.h"

#include <QString>

// Ce que l'exploitant doit savoir du mode d'appareil lu sur son routeur (« /system/device-mode »,
// RouterOS 7.13 et après) : un mode restreint coupe le planificateur, et plus aucune surveillance
// de forfait ne fait expirer les tickets, ou le hotspot. Le texte dit le mode, ce qu'il coupe et
// comment le changer ; il est vide quand le planificateur et le hotspot marchent.
QString avertissementModeAppareil(const Ligne& modeAppareil);
