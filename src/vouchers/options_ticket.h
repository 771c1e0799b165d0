#pragma once

#include "modele_ticket.h"

#include <QRgb>
#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <optional>

// La palette des tickets, dans l'ordre des pastilles de l'écran des réglages.
inline constexpr std::array<QRgb, 6> paletteTicket{0xFF0F6E56, 0xFF2E7CF6, 0xFF7A5AF8,
                                                   0xFFC2571A, 0xFFF63D68, 0xFF111827};

// Les champs qu'une copie remplace ; les autres gardent leur valeur.
struct ChangementsOptions {
    std::optional<ModeleTicket> modele = {};
    std::optional<bool> afficherZone = {};
    std::optional<bool> afficherForfait = {};
    std::optional<bool> afficherDuree = {};
    std::optional<bool> afficherValidite = {};
    std::optional<bool> afficherPrix = {};
    std::optional<bool> afficherTelephone = {};
    std::optional<QString> piedDePage = {};
    std::optional<int> couleurIndex = {};
    std::optional<bool> afficherLogo = {};
    std::optional<bool> impressionCouleur = {};
    std::optional<bool> codeQr = {};
    std::optional<QString> adressePortail = {};
};

// Les options de ticket d'une zone. Une modification se fait par une copie :
// `options.copie({.afficherPrix = false})`. Les valeurs par défaut sont celles d'une zone qui n'a
// encore rien rangé.
struct OptionsTicket {
    ModeleTicket modele = ModeleTicket::classique;
    bool afficherZone = true;
    bool afficherForfait = false;
    bool afficherDuree = true;
    bool afficherValidite = false;
    bool afficherPrix = true;
    bool afficherTelephone = true;
    QString piedDePage = QStringLiteral("Halvory Technologies");
    int couleurIndex = 0; // rangé tel quel, ramené dans la palette à l'usage
    bool afficherLogo = true;
    bool impressionCouleur = false;
    // Le code QR du lien de connexion, et l'adresse de la page de connexion du hotspot qu'il
    // vise (un nom ou une adresse IP, « :port » au besoin). Venues après les onze autres : un
    // objet rangé avant elles se lit sans elles, option éteinte et adresse vide.
    bool codeQr = false;
    QString adressePortail;

    // Un objet rangé. Une clé absente ou nulle prend sa valeur par défaut, sauf « modele » qui
    // vaut alors `elegant` ; un « modele » hors de la liste est ramené au plus proche. Rien quand
    // une valeur a un autre type que le sien (un texte pour un booléen, un nombre décimal…).
    static std::optional<OptionsTicket> fromJson(const nlohmann::json& objet);
    // Les onze premières clés, dans l'ordre des champs ; « qr » et « portail » seulement quand
    // ils diffèrent du défaut, si bien qu'une zone sans code QR range, sauvegarde et partage
    // avec le service de comptes exactement l'objet d'avant.
    nlohmann::ordered_json toJson() const;
    OptionsTicket copie(const ChangementsOptions& changements) const;

    // La couleur de la palette à l'indice ramené dans ses bornes, ou le noir sans couleur.
    QRgb couleurAccent() const;

    bool operator==(const OptionsTicket&) const = default;
};
