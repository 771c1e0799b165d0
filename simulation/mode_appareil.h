#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class RouterOsSimule;

// Le mode d'appareil de RouterOS (« /system/device-mode », à partir de 7.13) : chaque fonction
// qu'il peut couper a son drapeau, « true » ou « false ». Un mode restreint (« home ») coupe entre
// autres le planificateur et le hotspot ; le changer demande d'appuyer sur un bouton du routeur,
// ce que l'API ne peut pas faire : le menu ne s'y lit qu'en lecture.
namespace ModeAppareil {

// Les drapeaux, dans l'ordre où le routeur les affiche.
extern const QStringList fonctions;

// Les fonctions que ce mode coupe ; rien pour un mode que le simulateur ne connaît pas.
std::optional<QSet<QString>> fonctionsCoupees(const QString& mode);

// Faux seulement quand le mode du routeur coupe cette fonction : sans le menu (RouterOS 6, 7
// avant 7.13), tout marche.
bool permet(const RouterOsSimule& routeros, QStringView fonction);

} // namespace ModeAppareil
