#include "zone_qml.h"

#include <QJsonDocument>
#include <QJsonObject>

std::optional<Routeur> zoneDepuisQml(const QVariant& zone)
{
    if (zone.canConvert<Routeur>())
        return zone.value<Routeur>();
    if (!zone.canConvert<QVariantMap>())
        return std::nullopt;
    const QByteArray texte = QJsonDocument(QJsonObject::fromVariantMap(zone.toMap())).toJson();
    return Routeur::depuisJson(nlohmann::json::parse(texte.toStdString(), nullptr, false));
}
