#pragma once

#include <QString>

// Le refus d'un nouveau code tapé deux fois (les deux textes sans les espaces autour), ou "" quand
// il peut être enregistré : 4 à 6 chiffres, deux fois le même, pas trop facile à deviner.
QString erreurNouveauCode(const QString& code, const QString& repetition);
