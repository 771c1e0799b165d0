#pragma once

#include "hotspot/vente.h"

#include <QColor>
#include <QList>
#include <QString>

// La part d'un forfait dans un ensemble de ventes.
struct PartForfait {
    QString forfait;
    qint64 montant = 0;
    int nombre = 0;

    bool operator==(const PartForfait&) const = default;
};

// Les ventes rangées par forfait, le plus gros montant d'abord ; à montant égal, l'ordre où les
// forfaits apparaissent dans la liste.
QList<PartForfait> repartitionParForfait(const QList<Vente>& ventes);

qint64 totalVentes(const QList<Vente>& ventes);

// Les couleurs des parts, dans l'ordre des positions, reprises depuis la première au-delà de six.
QColor couleurPart(int position);
