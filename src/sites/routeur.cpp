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

// Lit la clé quand elle est présente et non nulle ; faux quand son type ne convient pas.
template <typename Lecture>
bool lireSiPresent(const Json& objet, const char* cle, Lecture lecture)
{
    const auto it = objet.find(cle);
    if (it == objet.end() || it->is_null())
        return true;
    return lecture(*it);
}

template <typename Cible>
bool lireTexte(const Json& objet, const char* cle, Cible& cible)
{
    return lireSiPresent(objet, cle, [&](const Json& v) {
        if (!v.is_string())
            return false;
        cible = texteQt(v);
        return true;
    });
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
    const bool lisible =
        lireTexte(objet, "nom", r.nom) && lireTexte(objet, "hote", r.hote) &&
        lireSiPresent(objet, "port",
                      [&](const Json& v) {
                          if (!v.is_number_integer())
                              return false;
                          const auto port = v.get<long long>();
                          if (port < std::numeric_limits<int>::min() ||
                              port > std::numeric_limits<int>::max())
                              return false;
                          r.port = static_cast<int>(port);
                          return true;
                      }) &&
        lireSiPresent(objet, "tls",
                      [&](const Json& v) {
                          if (!v.is_boolean())
                              return false;
                          r.tls = v.get<bool>();
                          return true;
                      }) &&
        lireTexte(objet, "utilisateur", r.utilisateur) &&
        lireTexte(objet, "motDePasse", r.motDePasse) &&
        lireTexte(objet, "telephone", r.telephone) && lireTexte(objet, "distant", r.distant) &&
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
