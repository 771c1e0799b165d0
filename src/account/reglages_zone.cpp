#include "reglages_zone.h"

#include "app/store.h"

#include <nlohmann/json.hpp>

namespace {

nlohmann::ordered_json objetJson(const QString& texte)
{
    const std::string octets = texte.toStdString();
    return nlohmann::ordered_json::parse(octets, nullptr, false);
}

bool estObjetJson(const QString& texte) { return objetJson(texte).is_object(); }

} // namespace

// Des options rangées illisibles valent les options par défaut : elles partent comme « {} ».
QString reglagesPourServeur(const Store& store, const QString& zone)
{
    const std::optional<QString> texte = store.texteOptionsTicket(zone);
    if (!texte || !estObjetJson(*texte))
        return QStringLiteral("{}");
    return *texte;
}

void rangerReglagesDuServeur(Store& store, const QString& zone, const QString& texte)
{
    const nlohmann::ordered_json objet = objetJson(texte);
    if (objet.is_object())
        store.setTexteOptionsTicket(zone, QString::fromStdString(objet.dump()));
}
