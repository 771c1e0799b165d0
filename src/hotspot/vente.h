#pragma once

#include "calendrier_local.h"
#include "heure_murale.h"
#include "routeros/ligne.h"

#include <QString>

#include <optional>

// Une vente telle que le script de connexion l'enregistre sur le routeur : une entrée de
// « /system/script » dont le nom porte neuf champs séparés par « -|- » (date, heure, ticket,
// prix, adresse, MAC, validité, forfait, commentaire du ticket avant la connexion).
struct Vente {
    // L'heure murale locale : celle qu'a écrite le routeur, une heure sautée à l'heure d'été
    // repoussée comme le fait dateHeureLocale.
    HeureMurale date;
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
    // Le même, pour qui lit une liste de ventes : le calendrier, partagé, n'interroge le fuseau
    // qu'une fois par jour.
    static std::optional<Vente> depuisScript(const Ligne& entree, CalendrierLocal& calendrier);

    bool operator==(const Vente&) const = default;
};

// Une date de RouterOS jusqu'à 7.9 (« may/18/2024 ») et son heure, lues à la minute.
std::optional<HeureMurale> dateAncienne(QStringView date, QStringView heure,
                                        CalendrierLocal& calendrier);
