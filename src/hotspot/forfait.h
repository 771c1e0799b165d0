#pragma once

#include "mode_expiration.h"
#include "routeros/ligne.h"

#include <QString>

// Un forfait : un profil d'utilisateur du hotspot. RouterOS en garde le nom, le débit, le partage
// et le temps de connexion ; le reste (prix, validité, expiration, verrou sur l'appareil, volume)
// voyage dans la commande de métadonnées qui ouvre son script de connexion.
struct Forfait {
    QString id;
    QString nom;
    QString rateLimit;
    QString sharedUsers = QStringLiteral("1");
    ExpMode expMode = ExpMode::aucun;
    int prix = 0;
    QString validite;
    bool verrouMac = false;
    QString dureeMax;
    QString volumeMax;

    // Un profil tel que le routeur le donne ; chaque valeur absente ou illisible prend son défaut.
    static Forfait depuisRouteur(const Ligne& profil);

    // Faux pour un profil que l'application n'a pas encore configuré.
    bool aMetadonnees() const { return prix > 0 || !validite.isEmpty(); }
    QString validiteLisible() const;
    QString dureeMaxLisible() const;
    QString volumeMaxLisible() const;

    bool operator==(const Forfait&) const = default;
};
