#pragma once

#include "vouchers/ticket_imprime.h"

#include <QByteArray>
#include <QList>
#include <QObject>

// Un lot de tickets de démonstration, toujours le même : codes de six chiffres tous différents,
// forfait d'un jour à 500 F.
QList<TicketImprime> lotDemonstration(int nombre);

// Les documents de démonstration vus depuis QML (captures, tests des écrans) : module
// « VantrelDemo », singleton « DocumentsDemo ».
class DocumentsDemo : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Le document d'un lot de démonstration, avec les options de ticket par défaut, ou dans le
    // modèle de cet indice.
    Q_INVOKABLE QByteArray tickets(int nombre) const;
    Q_INVOKABLE QByteArray tickets(int nombre, int modele) const;

    static void enregistrer();
};
