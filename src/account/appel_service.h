#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <chrono>

// Où joindre le service de comptes et comment. L'adresse de base (https, hôte et dossier,
// terminée par « / ») est un réglage de la construction.
struct AccesService {
    QString adresse = adresseDeConstruction();
    // Le temps laissé à l'établissement de la connexion.
    std::chrono::milliseconds delaiConnexion{20000};
    // La requête partie, le plus long silence admis : une réponse lente qui avance arrive
    // toujours, un service qui ne répond plus rien devient « Serveur injoignable. » au lieu de
    // laisser l'écran attendre sans fin. Large, car le relais attend lui-même le routeur.
    std::chrono::milliseconds delaiSilence{120000};
    // Ajoutées aux autorités du système, pour les seuls tests : le service simulé présente un
    // certificat auto-signé. Le certificat est toujours vérifié.
    QList<QSslCertificate> autoritesEnPlus;

    static QString adresseDeConstruction();
    // Faux quand l'adresse est vide ou garde encore « A_REMPLACER ».
    bool configure() const;
};

// Un appel au service : POST de « corps » (JSON en UTF-8, membres dans leur ordre) à l'adresse
// du script suivie de « ?a= » et de l'action. La réponse est toujours un objet : toute panne
// devient un refus (« ok » faux et un « message » en français), jamais une exception.
QCoro::Task<nlohmann::ordered_json> appelService(AccesService acces, QString script, QString action,
                                                 nlohmann::ordered_json corps);

// « ok » vaut le vrai de JSON : le service a fait ce qui était demandé.
bool estAccepte(const nlohmann::ordered_json& reponse);
