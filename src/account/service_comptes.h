#pragma once

#include "gestion_compte.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Ce que les vues savent du service de comptes sans passer par le compte lui-même : un écran
// peut se dessiner sans compte dans le processus (tests des écrans, captures), où nommer le
// singleton « GestionCompte » arrêterait le moteur QML. Le compte est lu à chaque question.
class ServiceComptes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Un service de comptes est réglé pour cette application : les écrans du compte existent.
    Q_PROPERTY(bool configure READ configure CONSTANT)

public:
    using QObject::QObject;

    static bool configure()
    {
        const GestionCompte* compte = GestionCompte::instance();
        return compte && compte->configure();
    }
};
