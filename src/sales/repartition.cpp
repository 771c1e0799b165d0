#include "repartition.h"

#include <QHash>

#include <algorithm>
#include <array>

QList<PartForfait> repartitionParForfait(const QList<Vente>& ventes)
{
    QList<PartForfait> parts;
    QHash<QString, qsizetype> position;
    for (const Vente& vente : ventes) {
        qsizetype indice = position.value(vente.forfait, -1);
        if (indice < 0) {
            indice = parts.size();
            position.insert(vente.forfait, indice);
            parts.append({vente.forfait, 0, 0});
        }
        PartForfait& part = parts[indice];
        part.montant += vente.prix;
        ++part.nombre;
    }
    std::stable_sort(parts.begin(), parts.end(), [](const PartForfait& a, const PartForfait& b) {
        return a.montant > b.montant;
    });
    return parts;
}

qint64 totalVentes(const QList<Vente>& ventes)
{
    qint64 total = 0;
    for (const Vente& vente : ventes)
        total += vente.prix;
    return total;
}

QColor couleurPart(int position)
{
    static constexpr std::array<QRgb, 6> couleurs{0xFF12B76A, 0xFF2E7CF6, 0xFFF79009,
                                                  0xFF7A5AF8, 0xFF06AED4, 0xFFF63D68};
    return QColor::fromRgba(couleurs[static_cast<size_t>(position) % couleurs.size()]);
}
