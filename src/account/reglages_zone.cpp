#include "reglages_zone.h"

#include "app/store.h"
#include "vouchers/options_ticket.h"

#include <nlohmann/json.hpp>

QString reglagesPourServeur(const Store& store, const QString& zone)
{
    return QString::fromStdString(store.optionsTicket(zone).toJson().dump());
}

void rangerReglagesDuServeur(Store& store, const QString& zone, const QString& texte)
{
    const std::string octets = texte.toStdString();
    const nlohmann::json objet = nlohmann::json::parse(octets, nullptr, false);
    if (!objet.is_object())
        return;
    // Lues comme des options rangées : une valeur d'un mauvais type les ramène aux défauts.
    store.setOptionsTicket(zone, OptionsTicket::fromJson(objet).value_or(OptionsTicket()));
}
