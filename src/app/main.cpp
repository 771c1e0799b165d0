#include "app/demarrage.h"

#include <QApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VantrelPlugin)

int main(int argc, char* argv[])
{
    // QApplication plutôt que QGuiApplication : les boîtes d'impression et d'enregistrement du
    // système sont des widgets.
    QApplication application(argc, argv);
    return lancer(application);
}
