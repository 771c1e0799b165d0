#pragma once

#include <QString>

// Un forfait tel que l'application l'écrit dans un profil du hotspot : ses métadonnées vont
// en tête du script de connexion, au format Mikhmon augmenté du volume.
struct Forfait {
    QString nom;
    // « rem », « ntf », « remc » ou « ntfc » : supprimer ou avertir à l'expiration, et
    // enregistrer la vente (c) ou non.
    QString mode;
    int prix = 0;
    QString validite;
    bool verrouMac = false;
    QString volume;
};

// Le script « on-login » du profil, celui que l'application écrit pour un forfait qui expire.
QString scriptConnexion(const Forfait& forfait);
// Le script du planificateur qui fait expirer les tickets du forfait.
QString scriptSurveillance(const Forfait& forfait);
