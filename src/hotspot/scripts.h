#pragma once

#include "mode_expiration.h"

#include <QString>

// Les scripts que l'application écrit sur le routeur pour un forfait : le script de connexion
// (métadonnées, date d'expiration, vente, verrou sur l'appareil) et la surveillance qui retire
// les tickets expirés.

// Le texte à placer entre guillemets dans un script RouterOS pour qu'il s'y lise tel quel :
// « " », « \ » et « $ » précédés d'une barre oblique inverse, les caractères de commande écrits
// en hexadécimal (« \0A »).
QString echapperRouterOs(const QString& texte);
// L'inverse : le texte que RouterOS lit dans un littéral écrit par `echapperRouterOs`.
QString litteralRouterOs(QStringView texte);

// Vide pour un forfait sans expiration, sans prix et sans verrou : le profil n'a alors pas de
// métadonnées. Nom, validité et volume sont écrits pour que RouterOS les lise tels qu'ils sont
// donnés, quels qu'ils soient.
QString scriptOnLogin(ExpMode mode, const QString& nom, int prix, int prix2,
                      const QString& validite, bool verrouMac, const QString& volume);

// Le « on-event » de la surveillance d'un forfait dont le mode n'est pas `aucun`.
QString scriptSurveillance(ExpMode mode, const QString& nom);
