#pragma once

#include "byte_reader.h"

#include <QStringList>

#include <QCoroTask>

#include <memory>

// Ce qu'un mot lu coûte en mémoire au-delà de ses caractères (deux octets chacun) : l'allocation
// d'un texte, sa place dans une ligne. Compter les seuls caractères laissait une suite de petites
// lignes sans fin prendre plus de 5 Gio avant la limite.
inline constexpr qsizetype coutMot = 64;

// Une réponse plus grande que ce que le client accepte : le lecteur échoue et ne sert plus.
[[noreturn]] void reponseTropGrande(ByteReader& lecteur);

// La prochaine phrase du routeur, lue mot après mot à mesure que les octets arrivent. Une faute
// de protocole (octet de longueur réservé, mot de plus de `protocole::tailleMotMax`) fait échouer
// le lecteur, qui ne sert plus, et lève `ErreurTransport` ; un lecteur fermé ou muet aussi.
// « reste » : ce que la réponse peut encore coûter avant d'être trop grande, vérifié mot après
// mot avant que ses octets arrivent, pour qu'une phrase sans fin reste bornée elle aussi.
QCoro::Task<QStringList> lirePhrase(std::shared_ptr<ByteReader> lecteur, qsizetype reste);
