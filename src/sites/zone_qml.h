#pragma once

#include "routeur.h"

#include <QVariant>

#include <optional>

// La zone qu'un écran reçoit de QML : celle que la liste a ouverte, ou sa forme locale (un objet
// aux clés de `Routeur::versJson`, celle des tests et des captures). Autre chose : rien.
std::optional<Routeur> zoneDepuisQml(const QVariant& zone);
