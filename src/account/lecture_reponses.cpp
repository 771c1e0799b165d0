#include "lecture_reponses.h"

#include <QVariantMap>

#include <cmath>
#include <limits>

namespace compte {

namespace {

QString qt(const std::string& texte) { return QString::fromStdString(texte); }

} // namespace

QString texteDe(const Json& valeur)
{
    return valeur.is_string() ? qt(valeur.get<std::string>()) : qt(valeur.dump());
}

std::optional<QList<QMap<QString, QString>>> fichesDeTextes(const Json& tableau)
{
    QList<QMap<QString, QString>> fiches;
    for (const Json& element : tableau) {
        if (!element.is_object())
            return std::nullopt;
        QMap<QString, QString> fiche;
        for (const auto& [cle, valeur] : element.items())
            fiche.insert(qt(cle), valeur.is_null() ? QString() : texteDe(valeur));
        fiches.append(fiche);
    }
    return fiches;
}

std::optional<Json> tableauDe(const Json& reponse, const char* membre)
{
    const auto it = reponse.find(membre);
    if (it == reponse.end() || it->is_null())
        return Json::array();
    if (!it->is_array())
        return std::nullopt;
    return *it;
}

std::optional<int> plafondLu(const Json& nombre)
{
    if (!nombre.is_number())
        return std::nullopt;
    const double coupe = std::trunc(nombre.get<double>());
    if (!(coupe >= 0 && coupe <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(coupe);
}

QVariantList partagesDe(const Json& reponse)
{
    QVariantList partages;
    const auto liste = reponse.find("partages");
    if (liste == reponse.end() || !liste->is_array())
        return partages;
    for (const Json& p : *liste) {
        if (!p.is_object())
            continue;
        const auto email = p.find("email");
        const auto inscrit = p.find("inscrit");
        partages.append(QVariantMap{
            {QStringLiteral("email"),
             email != p.end() && email->is_string() ? qt(email->get<std::string>()) : QString()},
            {QStringLiteral("inscrit"), inscrit != p.end() && *inscrit == true}});
    }
    return partages;
}

std::optional<TableChoix> tableChoixDe(const std::string& texte)
{
    const Json objet = Json::parse(texte, nullptr, false);
    if (!objet.is_object())
        return std::nullopt;
    TableChoix table;
    for (const auto& [libelle, valeur] : objet.items())
        table.append({qt(libelle), texteDe(valeur)});
    return table;
}

} // namespace compte
