#pragma once

#include <QString>

#include <optional>

// L'empreinte du code du verrou, telle que les préférences la gardent. Quiconque lit le fichier
// des préférences la voit : elle doit coûter cher à chaque essai, puisqu'il n'y a qu'un million
// de codes possibles. D'où Argon2id (libsodium, limites « interactives » : environ 64 Mio et
// une fraction de seconde par calcul). Ces calculs sont lents : jamais sur le fil de
// l'interface.

enum class FormeEmpreinte {
    Argon2id, // « $argon2id$… », avec son sel et ses paramètres
    Ancienne, // SHA-256 de « sel|code » en 64 chiffres hexadécimaux, le sel à part
    Illisible,
};

FormeEmpreinte formeEmpreinte(const QString& empreinte);

// Rien quand la mémoire manque pour le calcul.
std::optional<QString> empreinteCode(const QString& code);

// Vrai quand le code est celui de l'empreinte ; le sel ne sert qu'à l'ancienne forme (absent,
// il vaut le texte vide). Une empreinte illisible ne reconnaît aucun code.
bool codeCorrespond(const QString& code, const QString& empreinte, const QString& sel);
