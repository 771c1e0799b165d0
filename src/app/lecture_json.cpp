#include "lecture_json.h"

#include <cstdint>
#include <utility>

using Json = nlohmann::json;

QString texteQt(const Json& valeur) { return QString::fromStdString(valeur.get<std::string>()); }

Json texteJson(const QString& texte) { return texte.toStdString(); }

const Json* valeurPresente(const Json& objet, const char* cle)
{
    const auto it = objet.find(cle);
    return it == objet.end() || it->is_null() ? nullptr : &*it;
}

bool lireEntier(const Json& objet, const char* cle, int& cible)
{
    const Json* valeur = valeurPresente(objet, cle);
    if (!valeur)
        return true;
    // Un entier positif est rangé non signé : le convertir d'abord en signé ferait de 2^64 - 1
    // un -1, qui passerait pour un entier sage.
    bool dansLesBornes = false;
    if (valeur->is_number_unsigned())
        dansLesBornes = std::in_range<int>(valeur->get<std::uint64_t>());
    else if (valeur->is_number_integer())
        dansLesBornes = std::in_range<int>(valeur->get<std::int64_t>());
    if (!dansLesBornes)
        return false;
    cible = valeur->get<int>();
    return true;
}

bool lireBooleen(const Json& objet, const char* cle, bool& cible)
{
    const Json* valeur = valeurPresente(objet, cle);
    if (valeur && !valeur->is_boolean())
        return false;
    if (valeur)
        cible = valeur->get<bool>();
    return true;
}
