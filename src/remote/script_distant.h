#pragma once

#include "distant.h"

#include <QString>

#include <utility>

// « hôte:port » : l'hôte avant le premier « : », le port après le dernier ; sans « : », le port
// d'écoute du tunnel.
std::pair<QString, QString> decouperEndpoint(const QString& endpoint);

// Le script à coller dans le terminal du routeur (Winbox, New Terminal) : il fait ce que
// l'installation par l'API fait, pour un routeur que cet ordinateur ne joint pas. Il porte la
// clé privée du routeur : il ne va qu'à l'écran du script et au presse-papiers.
QString construireScript(const PaireWireguard& cles, const Enrolement& enrolement);
