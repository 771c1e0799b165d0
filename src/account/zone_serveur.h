#pragma once

#include "sites/routeur.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// La forme serveur d'une zone (actions « zones_lire » et « zones_ecrire ») : les champs de la
// zone sous d'autres noms, et ses options de tickets en texte JSON sous « reglages ».
struct ZoneServeur {
    Routeur zone;
    // Le texte de « reglages », quand il y en a un.
    std::optional<QString> reglages;
};

nlohmann::ordered_json versServeur(const Routeur& zone, const QString& reglages);
// Absent quand l'objet n'a pas de « reference » texte ou qu'un membre a un mauvais type.
std::optional<ZoneServeur> depuisServeur(const nlohmann::ordered_json& objet);
