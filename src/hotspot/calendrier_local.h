#pragma once

#include "heure_murale.h"

#include <QHash>

#include <optional>

// Ce que le fuseau local fait de chaque jour rencontré, appris une fois : lire des dizaines de
// milliers de ventes ne demande le fuseau qu'une fois par jour, et non une fois par vente. À
// garder le temps d'une lecture : le fuseau de la machine peut changer entre deux.
class CalendrierLocal {
public:
    // L'heure murale de dateHeureLocale(jour, heure) : une heure sautée au passage à l'heure
    // d'été est repoussée de la durée du saut ; rien quand l'une des deux est invalide.
    std::optional<HeureMurale> heureMurale(QDate jour, QTime heure);

private:
    // Par jour julien : vrai quand l'horloge ne change pas d'heure ce jour-là.
    QHash<qint64, bool> m_sansChangement;
};
