#include "dossier_depart.h"

#include <QDir>
#include <QFileInfo>

QString dossierDepart(QStandardPaths::StandardLocation lieu)
{
    const QString dossier = QStandardPaths::writableLocation(lieu);
    return QFileInfo(dossier).isDir() ? dossier : QDir::homePath();
}
