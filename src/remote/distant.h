#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// La paire de clés WireGuard du routeur, en Base64 standard (32 octets chacune).
struct PaireWireguard {
    QString privee;
    QString publique;
};

// Ce que le service répond à l'enrôlement d'un routeur.
struct Enrolement {
    QString adresseVpn;
    QString serveur;
    QString endpoint;
    QString cleServeur;
};

// L'état du tunnel d'un routeur vu par le service.
struct EtatDistant {
    QString adresseVpn;
    bool enLigne = false;
    std::optional<QDateTime> derniereLiaison;
};

// Le client du script d'accès à distance du service de comptes. Sans état : chaque appel est
// indépendant, le relais garde le sien.
class Distant {
public:
    // La clé sous laquelle le service connaît un routeur : tirée du numéro de série, ou de l'id
    // de la zone quand la série est inconnue ; la même d'une machine à l'autre.
    static QString referencePour(const QString& numeroSerie, const QString& idZone);
    static PaireWireguard genererClesWireguard();
};
