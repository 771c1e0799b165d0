#include "reglages_generation.h"

#include <algorithm>

ReglagesGeneration ReglagesGeneration::depuisJson(const QJsonObject& objet)
{
    ReglagesGeneration reglages;
    reglages.longueur =
        std::clamp(objet.value(u"longueur").toInt(reglages.longueur), longueurMin, longueurMax);
    reglages.type = std::clamp(objet.value(u"type").toInt(reglages.type), 0, typeMax);
    reglages.prefixe = objet.value(u"prefixe").toString().trimmed();
    return reglages;
}

QJsonObject ReglagesGeneration::versJson() const
{
    return QJsonObject{{"longueur", longueur}, {"prefixe", prefixe}, {"type", type}};
}
