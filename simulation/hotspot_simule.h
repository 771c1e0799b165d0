#pragma once

#include "element.h"

#include <QHash>
#include <QString>

#include <optional>

class RouterOsSimule;

// Un client qui se présente au portail du hotspot.
struct ClientHotspot {
    QString utilisateur;
    QString motDePasse;
    QString mac;
    QString adresse;
    // Ce que le client envoie et reçoit chaque seconde de sa session, en octets (« bytes-in » et
    // « bytes-out » du routeur).
    qint64 envoi = 0;
    qint64 reception = 0;
};

// La réponse du portail : le refus tel que RouterOS l'affiche, ou la session ouverte.
struct ConnexionHotspot {
    std::optional<QString> refus;
    quint32 session = 0;
};

// Le hotspot du routeur : les connexions des clients, le script de connexion de leur profil, et
// leurs sessions (« /ip/hotspot/active »), qui comptent temps et volume et se ferment aux limites.
class HotspotSimule {
public:
    explicit HotspotSimule(RouterOsSimule& routeros);

    // Vérifie le ticket comme RouterOS (nom et mot de passe, désactivé, appareil verrouillé,
    // temps et volume épuisés, « shared-users »), ouvre la session, puis exécute le « on-login »
    // du profil avec $user, $address et $"mac-address".
    ConnexionHotspot connecter(const ClientHotspot& client);
    // Le client se déconnecte lui-même.
    void deconnecter(quint32 session);

    // Les secondes passent pour les sessions ouvertes ; celles qui atteignent une limite se
    // ferment.
    void compter(qint64 secondes);
    // Les secondes avant qu'une limite ne ferme la première session ; rien sans limite à venir.
    std::optional<qint64> avantProchaineFin() const;

private:
    struct Debit {
        qint64 envoi = 0;
        qint64 reception = 0;
    };
    struct Fin {
        qint64 dans = 0;
        QString raison;
    };
    // Quand et pourquoi cette session se fermera ; rien quand aucune limite ne l'attend.
    std::optional<Fin> finDe(const Element& session, const QList<Element>& sessions) const;
    void fermerSessionsEchues();
    void fermer(const Element& session, const QString& raison);

    RouterOsSimule& m_routeros;
    QHash<quint32, Debit> m_debits;
};
