#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

// Des choix proposés à l'écran, libellé → valeur RouterOS, dans leur ordre.
using TableChoix = QList<std::pair<QString, QString>>;

// La lecture des réponses du service de comptes, à part des appels : ce texte vient du réseau,
// et aucune de ces fonctions ne lève, quel que soit le JSON reçu.
namespace compte {

using Json = nlohmann::ordered_json;

// La forme texte d'une valeur : un texte tel quel, un nombre en décimal, le reste en JSON.
QString texteDe(const Json& valeur);
// Un tableau de fiches (annonces, vendeurs) : chaque membre en texte, le null de JSON devenant
// "". Absent quand un élément n'est pas un objet.
std::optional<QList<QMap<QString, QString>>> fichesDeTextes(const Json& tableau);
// Le tableau d'un membre : un membre absent ou nul est un tableau vide ; autre chose qu'un
// tableau, une réponse mal formée.
std::optional<Json> tableauDe(const Json& reponse, const char* membre);
// Le plafond de tickets reçu, partie décimale ôtée. Négatif, au-delà d'un int ou autre chose
// qu'un nombre, il n'est pas retenu : ni ramené ni replié.
std::optional<int> plafondLu(const Json& nombre);
// Les partages tels que le service les décrit (« email », « inscrit ») ; ce qui n'est pas un
// objet est laissé de côté.
QVariantList partagesDe(const Json& reponse);
// Une table de préréglages rangée (un objet JSON, libellé → valeur, dans l'ordre) ; rien pour un
// texte qui n'est pas un objet.
std::optional<TableChoix> tableChoixDe(const std::string& texte);

} // namespace compte
