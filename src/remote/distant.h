#pragma once

#include "reponses_relais.h"
#include "routeros/ligne.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <nlohmann/json.hpp>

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

// Un refus du service pendant l'enrôlement ou le retrait : son texte est le message du service,
// que les écrans montrent tel quel.
class RefusDistant : public std::exception {
public:
    explicit RefusDistant(QString message);
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_quoi.constData(); }

private:
    QString m_message;
    QByteArray m_quoi;
};

// Le client du script d'accès à distance du service de comptes. Sans état : chaque appel est
// indépendant, le relais garde le sien. Sans session du compte, aucune requête ne part.
class Distant {
public:
    using Json = nlohmann::ordered_json;

    // L'appel d'une action : « jeton » d'abord, puis les champs dans leur ordre.
    static QCoro::Task<Json> appel(QString action, Json champs);

    // La réponse telle qu'elle vient : « libre », « a_moi », « email ».
    static QCoro::Task<Json> proprietaire(QString reference);
    static QCoro::Task<Enrolement> enroler(QString reference, QString nom, QString clePublique,
                                           int portApi, QString utilisateurApi,
                                           QString motDePasseApi, bool reprendre);
    // Rien sur un refus, quel qu'il soit.
    static QCoro::Task<std::optional<EtatDistant>> etat(QString reference);
    static QCoro::Task<> retirer(QString reference);
    // Les phrases passées au routeur par le relais ; un routeur injoignable lève l'erreur de
    // transport « Routeur hors ligne », un refus l'erreur de RouterOS.
    static QCoro::Task<Resultat> commande(QString reference, QStringList phrase);
    // Une entrée par phrase, dans l'ordre, tant que le relais en donne.
    static QCoro::Task<QList<ReponsePhrase>> commandes(QString reference,
                                                       QList<QStringList> phrases);

    // La clé sous laquelle le service connaît un routeur : tirée du numéro de série, ou de l'id
    // de la zone quand la série est inconnue ; la même d'une machine à l'autre.
    static QString referencePour(const QString& numeroSerie, const QString& idZone);
    static PaireWireguard genererClesWireguard();
};
