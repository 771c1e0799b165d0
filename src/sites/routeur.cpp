#include "routeur.h"

#include <limits>

namespace {

using Json = nlohmann::json;

QString texteQt(const Json& valeur) { return QString::fromStdString(valeur.get<std::string>()); }

Json texteJson(const QString& texte) { return texte.toStdString(); }

Json optionnelJson(const std::optional<QString>& texte)
{
    return texte ? texteJson(*texte) : Json(nullptr);
}

// La valeur de la clé, ou rien quand elle est absente ou nulle (la valeur par défaut reste).
const Json* valeurPresente(const Json& objet, const char* cle)
{
    const auto it = objet.find(cle);
    return it == objet.end() || it->is_null() ? nullptr : &*it;
}

// Chaque lecteur pose la valeur présente et répond faux quand son type ne convient pas.
template <typename Cible>
bool lireTexte(const Json& objet, const char* cle, Cible& cible)
{
    const Json* valeur = valeurPresente(objet, cle);
    if (valeur && !valeur->is_string())
        return false;
    if (valeur)
        cible = texteQt(*valeur);
    return true;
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

} // namespace

nlohmann::ordered_json Routeur::versJson() const
{
    nlohmann::ordered_json objet;
    objet["id"] = texteJson(id);
    objet["nom"] = texteJson(nom);
    objet["hote"] = texteJson(hote);
    objet["port"] = port;
    objet["tls"] = tls;
    objet["utilisateur"] = texteJson(utilisateur);
    objet["motDePasse"] = texteJson(motDePasse);
    objet["telephone"] = texteJson(telephone);
    objet["distant"] = optionnelJson(distant);
    objet["serie"] = optionnelJson(serie);
    return objet;
}

std::optional<Routeur> Routeur::depuisJson(const Json& objet)
{
    if (!objet.is_object())
        return std::nullopt;
    const auto id = objet.find("id");
    if (id == objet.end() || !id->is_string())
        return std::nullopt;

    Routeur r;
    r.id = texteQt(*id);
    const bool lisible = lireTexte(objet, "nom", r.nom) && lireTexte(objet, "hote", r.hote) &&
                         lireEntier(objet, "port", r.port) && lireBooleen(objet, "tls", r.tls) &&
                         lireTexte(objet, "utilisateur", r.utilisateur) &&
                         lireTexte(objet, "motDePasse", r.motDePasse) &&
                         lireTexte(objet, "telephone", r.telephone) &&
                         lireTexte(objet, "distant", r.distant) &&
                         lireTexte(objet, "serie", r.serie);
    if (!lisible)
        return std::nullopt;
    return r;
}

QList<Routeur> routeursDepuisTexte(const QByteArray& texte)
{
    const Json tableau = Json::parse(texte.begin(), texte.end(), nullptr, false);
    if (!tableau.is_array())
        return {};
    QList<Routeur> routeurs;
    routeurs.reserve(static_cast<qsizetype>(tableau.size()));
    for (const Json& element : tableau) {
        auto routeur = Routeur::depuisJson(element);
        if (!routeur)
            return {};
        routeurs.append(std::move(*routeur));
    }
    return routeurs;
}

QByteArray texteDesRouteurs(const QList<Routeur>& routeurs)
{
    nlohmann::ordered_json tableau = nlohmann::ordered_json::array();
    for (const Routeur& r : routeurs)
        tableau.push_back(r.versJson());
    return QByteArray::fromStdString(tableau.dump());
}
