#pragma once

#include <QString>

enum class ModeConnexion {
    // « /login » avec le nom et le mot de passe en clair (RouterOS 6.43 et après).
    Simple,
    // Le défi MD5 des routeurs d'avant 6.43 : « /login » rend « =ret= », puis « =response= ».
    Defi,
};

// Ce qu'est le routeur simulé : son compte d'API, sa version, son matériel.
struct OptionsRouteur {
    QString utilisateur = QStringLiteral("admin");
    QString motDePasse;
    ModeConnexion connexion = ModeConnexion::Simple;
    QString version = QStringLiteral("7.16.2");
    // Faux pour une machine virtuelle (CHR) : « /system/routerboard » n'existe pas.
    bool routerboard = true;
    QString identite = QStringLiteral("MikroTik");
    QString numeroSerie = QStringLiteral("HF709B3KQ4M");
    // « /system/device-mode » (à partir de 7.13) : « home » coupe le planificateur et le hotspot.
    QString modeAppareil = QStringLiteral("enterprise");
};
