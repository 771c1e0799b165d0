#include "app/demarrage.h"
#include "app/instance_unique.h"
#include "app/ligne_de_commande.h"

#include <QApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(VantrelPlugin)

int main(int argc, char* argv[])
{
    if (const auto fin = repondreSansFenetre(argc, argv))
        return *fin;
    // QApplication plutôt que QGuiApplication : les boîtes d'impression et d'enregistrement du
    // système sont des widgets.
    QApplication application(argc, argv);
    if (const auto fin = refuserArgumentsRestants(QApplication::arguments()))
        return *fin;

    // Avant les préférences et le trousseau, qu'une seconde application écrirait aussi.
    InstanceUnique instance;
    switch (instance.etablir(jetonActivationRecu())) {
    case InstanceUnique::Role::Premiere:
        break;
    case InstanceUnique::Role::Seconde:
        return 0;
    case InstanceUnique::Role::SansReponse:
        std::fputs("Vantrel est déjà ouvert mais ne répond pas.\n", stderr);
        return 1;
    }
    return lancer(application, instance);
}
