#include "app/demarrage.h"

#include <QApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VantrelPlugin)

int main(int argc, char* argv[])
{
    // Une application à widgets : les dialogues de fichiers et d'impression de la plateforme.
    QApplication application(argc, argv);
    return lancer(application);
}
