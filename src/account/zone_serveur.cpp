#include "zone_serveur.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Les membres de la forme serveur, dans leur ordre, avec leur nom dans la forme locale.
constexpr std::array<std::pair<const char*, const char*>, 10> membres{{
    {"reference", "id"},
    {"nom", "nom"},
    {"hote", "hote"},
    {"port", "port"},
    {"tls", "tls"},
    {"utilisateur", "utilisateur"},
    {"mot_de_passe", "motDePasse"},
    {"telephone", "telephone"},
    {"ref_distante", "distant"},
    {"serie", "serie"},
}};

constexpr int portMax = 65535;

} // namespace

nlohmann::ordered_json versServeur(const Routeur& zone, const QString& reglages)
{
    const nlohmann::ordered_json local = zone.versJson();
    nlohmann::ordered_json objet;
    for (const auto& [serveur, nomLocal] : membres)
        objet[serveur] = local.at(nomLocal);
    objet["reglages"] = reglages.toStdString();
    return objet;
}

// Le serveur peut rendre le port en nombre réel (8729.0) : il est coupé à l'entier. Un port hors
// de 1..65535 rend la zone mal formée, comme un membre d'un mauvais type : la fiche d'une zone ne
// l'accepterait pas. Seul le vrai de JSON allume le TLS. Le reste se lit comme la forme locale.
std::optional<ZoneServeur> depuisServeur(const nlohmann::ordered_json& objet)
{
    nlohmann::json local = nlohmann::json::object();
    for (const auto& [serveur, nomLocal] : membres) {
        const auto valeur = objet.find(serveur);
        if (valeur != objet.end())
            local[nomLocal] = nlohmann::json(*valeur);
    }

    const auto port = local.find("port");
    if (port != local.end() && port->is_number_float()) {
        const double coupe = std::trunc(port->get<double>());
        if (!(coupe >= std::numeric_limits<int>::min() && coupe <= std::numeric_limits<int>::max()))
            return std::nullopt;
        *port = static_cast<int>(coupe);
    }
    const auto tls = local.find("tls");
    local["tls"] = tls != local.end() && tls->is_boolean() && tls->get<bool>();

    std::optional<QString> reglages;
    const auto texte = objet.find("reglages");
    if (texte != objet.end() && !texte->is_null()) {
        if (!texte->is_string())
            return std::nullopt;
        reglages = QString::fromStdString(texte->get<std::string>());
    }

    std::optional<Routeur> zone = Routeur::depuisJson(local);
    if (!zone || zone->port < 1 || zone->port > portMax)
        return std::nullopt;
    return ZoneServeur{std::move(*zone), std::move(reglages)};
}
