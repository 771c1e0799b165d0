#include "delai_verrou.h"

#include <algorithm>

DelaiVerrou delaiDepuisIndice(int indice)
{
    return DelaiVerrou(
        std::clamp(indice, int(DelaiVerrou::immediat), int(DelaiVerrou::trenteMinutes)));
}

std::chrono::seconds dureeDelai(DelaiVerrou delai)
{
    switch (delai) {
    case DelaiVerrou::immediat:
        return std::chrono::seconds(0);
    case DelaiVerrou::cinqMinutes:
        return std::chrono::minutes(5);
    case DelaiVerrou::trenteMinutes:
        return std::chrono::minutes(30);
    }
    Q_UNREACHABLE();
}

QString libelleDelai(DelaiVerrou delai)
{
    switch (delai) {
    case DelaiVerrou::immediat:
        return QStringLiteral("A chaque ouverture");
    case DelaiVerrou::cinqMinutes:
        return QStringLiteral("Après 5 minutes");
    case DelaiVerrou::trenteMinutes:
        return QStringLiteral("Après 30 minutes");
    }
    Q_UNREACHABLE();
}
