#include "rendu.h"

#include <QDir>
#include <QQuickWindow>

#include <algorithm>

#include <unistd.h>

bool sansAccelerationGraphique(const QString& dossierDri)
{
    const QDir dri(dossierDri);
    const QStringList noeuds =
        dri.entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files);
    return std::none_of(noeuds.begin(), noeuds.end(), [&](const QString& noeud) {
        return ::access(QFile::encodeName(dri.filePath(noeud)).constData(), R_OK | W_OK) == 0;
    });
}

void choisirRendu()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
        qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    if (sansAccelerationGraphique(QStringLiteral("/dev/dri")))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
