#pragma once

#include <QString>

// Une faute d'un script : le message de RouterOS et l'endroit du texte où elle est apparue
// (-1 quand il n'est pas connu). Elle arrête le script, comme sur le routeur.
struct ErreurScript {
    QString message;
    qsizetype position = -1;
};

// Lève la faute : le script s'arrête là.
[[noreturn]] void echouer(const QString& message, qsizetype position);

// Le message suivi de l'endroit, à la manière de RouterOS : « syntax error (line 1 column 12) ».
QString messageErreur(const ErreurScript& erreur, const QString& source);
