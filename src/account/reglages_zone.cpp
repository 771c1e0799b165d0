#include "reglages_zone.h"

#include "app/store.h"

#include <nlohmann/json.hpp>

QString reglagesPourServeur(const Store& store, const QString& zone)
{
    return store.texteOptionsTicket(zone).value_or(QStringLiteral("{}"));
}

void rangerReglagesDuServeur(Store& store, const QString& zone, const QString& texte)
{
    const nlohmann::ordered_json objet =
        nlohmann::ordered_json::parse(texte.toStdString(), nullptr, false);
    if (objet.is_object())
        store.setTexteOptionsTicket(zone, QString::fromStdString(objet.dump()));
}
