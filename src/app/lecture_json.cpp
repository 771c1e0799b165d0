#include "lecture_json.h"

#include <limits>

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
    if (!valeur->is_number_integer())
        return false;
    const auto entier = valeur->get<long long>();
    if (entier < std::numeric_limits<int>::min() || entier > std::numeric_limits<int>::max())
        return false;
    cible = static_cast<int>(entier);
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
