#include "abreviations.h"

std::optional<QString> nomAbrege(const QStringList& noms, const QString& mot)
{
    if (mot.isEmpty())
        return std::nullopt;
    if (noms.contains(mot))
        return mot;
    std::optional<QString> trouve;
    for (const QString& nom : noms) {
        if (!nom.startsWith(mot))
            continue;
        if (trouve)
            return std::nullopt;
        trouve = nom;
    }
    return trouve;
}
