#include "app/demarrage.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VantrelPlugin)

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    return lancer(application);
}
