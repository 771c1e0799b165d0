#pragma once

#include "hotspot/forfait.h"
#include "routeros/ligne.h"

#include <QDateTime>
#include <QMap>
#include <QString>

// Ce qu'une rangée de la liste des codes montre d'un utilisateur du hotspot.

struct EtatCode {
    QString texte;
    // « #F79009 »…
    QString couleur;

    bool operator==(const EtatCode&) const = default;
};

// « Jamais utilisé », « Expiré », « En service » ou « Expiré le 05/03 a 09h07 », selon le
// commentaire et le temps déjà passé en ligne, à l'instant « maintenant » (heure locale).
EtatCode etatCode(const Ligne& utilisateur, const QDateTime& maintenant);

// La durée maximale lisible et le prix du forfait, séparés par « · » ; vide sans l'un ni l'autre.
QString detailCode(const Ligne& utilisateur, const QMap<QString, Forfait>& profils);

// « 05/03 a 09h07 » : jour, mois, heures et minutes sur deux chiffres.
QString dateCourte(const QDateTime& date);
