#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// Le texte d'un refus du service pour un écran : son « message », ou le texte de l'écran quand
// le service n'en donne pas.
QString messageOu(const nlohmann::ordered_json& reponse, const QString& defaut);
