#pragma once

#include "app/demarrage.h"

#include <QStandardPaths>

// Les tests rangent leurs préférences à part (mode test de Qt), sous le nom de l'application.
inline void preparerTest()
{
    QStandardPaths::setTestModeEnabled(true);
    nommerApplication();
}
