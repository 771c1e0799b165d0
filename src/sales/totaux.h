#pragma once

#include "hotspot/vente.h"
#include "routeros/ligne.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>

#include <array>

// Ce que le calcul des totaux reçoit : des copies des utilisateurs du hotspot (« profile »,
// « comment », « uptime »), des entrées de ventes lues sur le routeur et des ventes de la zone
// gardées sur cet ordinateur, que le routeur a pu effacer depuis.
struct EntreeTotaux {
    Resultat utilisateurs;
    Resultat scripts;
    QList<Vente> archivees;
};

// Les chiffres d'une zone, en francs.
struct ResultatTotaux {
    // Les ventes des 365 derniers jours, celles du routeur et celles de l'archive une fois
    // chacune, la plus récente d'abord.
    QList<Vente> ventes;
    // Toutes les ventes lisibles du routeur, pour l'archive.
    QList<Vente> lues;
    // Les tickets jamais servis (hors profil « default »).
    int jamaisUtilises = 0;
    qint64 aujourdhui = 0;
    // Le mois civil en cours.
    qint64 mois = 0;
    // Les sept derniers jours civils, celui d'il y a six jours d'abord, aujourd'hui en dernier.
    std::array<qint64, 7> septJours{};
};

// L'horloge n'est lue qu'une fois, pour « maintenant ».
ResultatTotaux calculerTotaux(const EntreeTotaux& entree,
                              const QDateTime& maintenant = QDateTime::currentDateTime());

// Le même calcul sur un fil de travail, attendu sans bloquer le fil de l'interface. L'entrée est
// prise par valeur : le fil de travail n'a que sa copie.
QCoro::Task<ResultatTotaux> calculerTotauxEnArrierePlan(EntreeTotaux entree);

// Vrai quand les deux instants tombent le même jour du calendrier local.
bool memeJour(const QDateTime& a, const QDateTime& b);
