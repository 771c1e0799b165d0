#pragma once

#include <QString>

// Ce que devient un ticket quand sa validité est écoulée, et si sa première connexion enregistre
// la vente sur le routeur.
enum class ExpMode {
    aucun,
    supprimer,
    avertir,
    supprimerEtEnregistrer,
    avertirEtEnregistrer,
};

// Le code rangé dans les métadonnées du forfait : « 0 », « rem », « ntf », « remc », « ntfc ».
QString expModeCode(ExpMode mode);
// Le mode d'un code, épuré des blancs des bords et comparé exactement (casse comprise) ;
// `aucun` pour tout code inconnu.
ExpMode expModeFrom(const QString& code);
