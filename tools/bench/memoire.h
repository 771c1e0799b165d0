#pragma once

#include <QFile>

// « VmRSS » ou « VmHWM » (le plus haut atteint) de /proc/self/status, en Kio.
inline long memoireKio(const char* champ)
{
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& ligne : statut.readAll().split('\n')) {
        if (ligne.startsWith(champ))
            return ligne.mid(qstrlen(champ) + 1).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
