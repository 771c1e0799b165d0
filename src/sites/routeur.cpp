#include "routeur.h"

#include "app/lecture_json.h"

namespace {

using Json = nlohmann::json;

Json optionnelJson(const std::optional<QString>& texte)
{
    return texte ? texteJson(*texte) : Json(nullptr);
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
    if (demonstration)
        objet["demo"] = true;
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
                         lireTexte(objet, "serie", r.serie) &&
                         lireBooleen(objet, "demo", r.demonstration);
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
