#pragma once

#include <QByteArray>
#include <QString>

// Un texte dans le codage WinAnsi des polices standard du PDF. Un caractère que ce codage n'a pas
// devient sa lettre de base quand il en a une (« ő » donne « o »), sinon « ? » ; une commande
// (tabulation, saut de ligne) ou une autre espace devient une espace ; un caractère invisible
// (accent resté seul, liant des émojis composés) disparaît. Jamais d'échec, jamais d'octet que les
// polices ne savent pas dessiner.
QByteArray versWinAnsi(const QString& texte);
