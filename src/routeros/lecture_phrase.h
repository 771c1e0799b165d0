#pragma once

#include "byte_reader.h"

#include <QStringList>

#include <QCoroTask>

#include <memory>

// La prochaine phrase du routeur, lue mot après mot à mesure que les octets arrivent. Une faute
// de protocole (octet de longueur réservé, mot de plus de `protocole::tailleMotMax`) fait échouer
// le lecteur, qui ne sert plus, et lève `ErreurTransport` ; un lecteur fermé ou muet aussi.
QCoro::Task<QStringList> lirePhrase(std::shared_ptr<ByteReader> lecteur);
