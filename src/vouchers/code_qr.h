#pragma once

#include <QByteArray>

#include <vector>

// Une suite de modules noirs contigus sur une rangée du code, comptée en modules.
struct SuiteQr {
    int rangee;
    int debut;
    int longueur;
};

// Un code QR en suites horizontales : un rectangle par suite plutôt qu'un par module divise
// par trois ou quatre ce qu'un ticket ajoute au document.
struct CodeQr {
    int cote = 0; // en modules, sans la zone blanche qui l'entoure ; 0 : pas de code
    std::vector<SuiteQr> suites;
};

// Les octets en mode 8 bits, correction M (15 % du code peut être abîmé : un pli, une tache),
// dans la plus petite version qui les tient. Un code vide quand ils n'y tiennent pas.
CodeQr encoderQr(const QByteArray& octets);
