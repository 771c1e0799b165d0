#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// Lecture tolérante des objets JSON rangés : une clé absente ou nulle garde la valeur par défaut
// de la cible ; une valeur d'un autre type fait répondre faux, et l'appelant décide de ce que
// devient l'objet entier.

QString texteQt(const nlohmann::json& valeur);
nlohmann::json texteJson(const QString& texte);

// La valeur de la clé, ou rien quand elle est absente ou nulle.
const nlohmann::json* valeurPresente(const nlohmann::json& objet, const char* cle);

// Un texte, dans un QString ou un std::optional<QString>.
template <typename Cible>
bool lireTexte(const nlohmann::json& objet, const char* cle, Cible& cible)
{
    const nlohmann::json* valeur = valeurPresente(objet, cle);
    if (valeur && !valeur->is_string())
        return false;
    if (valeur)
        cible = texteQt(*valeur);
    return true;
}

// Un entier qui tient dans un int ; un nombre décimal ou démesuré n'en est pas un.
bool lireEntier(const nlohmann::json& objet, const char* cle, int& cible);
bool lireBooleen(const nlohmann::json& objet, const char* cle, bool& cible);
