#pragma once

#include <QString>

#include <chrono>

// Le temps d'absence après lequel un retour dans l'application redemande le code ; rangé dans
// les préférences par son indice, dans cet ordre.
enum class DelaiVerrou {
    immediat,
    cinqMinutes,
    trenteMinutes,
};

// Un indice hors des bornes (préférences d'une autre version, fichier modifié à la main) est
// ramené au plus proche.
DelaiVerrou delaiDepuisIndice(int indice);
std::chrono::seconds dureeDelai(DelaiVerrou delai);
QString libelleDelai(DelaiVerrou delai);
