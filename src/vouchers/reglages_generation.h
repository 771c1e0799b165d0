#pragma once

#include <QJsonObject>
#include <QString>

// Les options avancées du générateur, retenues par zone et par forfait : longueur et type du
// code, préfixe. Elles sont rangées dans les préférences de la machine, qu'on a pu écrire à la
// main ou couper en pleine écriture : la lecture ne fait jamais confiance à ce qu'elle trouve.
struct ReglagesGeneration {
    static constexpr int longueurMin = 4;
    static constexpr int longueurMax = 10;
    static constexpr int typeMax = 2; // chiffres, lettres, mélange

    int longueur = 6;
    int type = 0;
    QString prefixe;

    // Une clé absente ou d'un autre type garde sa valeur par défaut ; un nombre hors bornes est
    // ramené dans les bornes ; le préfixe perd ses blancs de bord, comme au tirage des codes.
    static ReglagesGeneration depuisJson(const QJsonObject& objet);
    QJsonObject versJson() const;

    bool operator==(const ReglagesGeneration&) const = default;
};
