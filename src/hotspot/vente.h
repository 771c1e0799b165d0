#pragma once

#include "routeros/ligne.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Une vente telle que le script de connexion l'enregistre sur le routeur : une entrée de
// « /system/script » dont le nom porte neuf champs séparés par « -|- » (date, heure, ticket,
// prix, adresse, MAC, validité, forfait, commentaire du ticket avant la connexion).
struct Vente {
    QDateTime date;
    QString utilisateur;
    int prix = 0;
    QString adresse;
    QString mac;
    QString validite;
    QString forfait;
    QString commentaire;
    QString id;

    // Rien quand l'entrée n'a pas huit champs ou que sa date ne se lit dans aucune forme.
    static std::optional<Vente> depuisScript(const Ligne& entree);

    bool operator==(const Vente&) const = default;
};

// Une date de RouterOS jusqu'à 7.9 (« may/18/2024 ») et son heure, lues à la minute.
std::optional<QDateTime> dateAncienne(QStringView date, QStringView heure);
