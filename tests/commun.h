#pragma once

#include "app/attente.h"
#include "app/coffre.h"
#include "app/demarrage.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

// Les tests rangent leurs préférences à part (mode test de Qt), sous le nom de l'application.
inline void preparerTest()
{
    QStandardPaths::setTestModeEnabled(true);
    nommerApplication();
}

// Le fichier des préférences tel qu'il est sur le disque : ce qui n'y est pas n'a pas fui.
inline QByteArray contenuDuFichier()
{
    QSettings settings;
    QFile fichier(settings.fileName());
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Une machine neuve : préférences du test vidées, zones et session retirées du coffre. Faux quand
// le coffre refuse.
inline bool repartirDeZero()
{
    QSettings().clear();
    QSettings().sync();
    for (const char* cle : {"routeurs", "licence.jeton"}) {
        if (!attendre(Coffre(QStringLiteral("Vantrel")).effacer(QString::fromLatin1(cle))))
            return false;
    }
    return true;
}
