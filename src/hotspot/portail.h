#pragma once

#include "routeros/ligne.h"

#include <QList>
#include <QString>

// Un profil de serveur du hotspot où manque la connexion par mot de passe en clair, et la
// valeur de « login-by » qui l'y ajoute sans rien retirer.
struct ProfilSansPap {
    QString id;
    QString nom;
    QString loginBy;
};

// Ce que les serveurs du hotspot disent de leur page de connexion, lu dans
// « /ip/hotspot/profile » et « /ip/hotspot ». Un lien « /login?username=…&password=… » n'ouvre
// une session que si le profil du serveur qui le reçoit accepte « http-pap » ; RouterOS ne le met
// pas dans ses profils d'usine (« cookie,http-chap »).
struct PortailHotspot {
    // Le nom DNS du profil d'un serveur, à défaut son adresse ; vide quand aucun n'en a.
    QString adresseProposee;
    bool papAccepte = false;
    // Les profils des serveurs (de tous les profils quand aucun serveur n'est posé) qui
    // n'acceptent pas http-pap.
    QList<ProfilSansPap> sansPap;
};

PortailHotspot lirePortail(const Resultat& profils, const Resultat& serveurs);
