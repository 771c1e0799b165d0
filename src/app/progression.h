#pragma once

#include "routeros/bilan_lot.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class RouterOsClient;

// Un lot de phrases passé au routeur sous les yeux de l'opérateur : la boîte « DialogueProgres »
// suit cet objet (titre, « fait / total », barre) et ne se laisse pas fermer tant qu'il tourne.
class Progression : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool actif READ actif NOTIFY changed)
    Q_PROPERTY(QString titre READ titre NOTIFY changed)
    Q_PROPERTY(int fait READ fait NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)

public:
    using QObject::QObject;

    bool actif() const { return m_actif; }
    const QString& titre() const { return m_titre; }
    int fait() const { return m_fait; }
    int total() const { return m_total; }

    // Rend le bilan du lot, la boîte déjà fermée : l'appelant montre son message sur un écran
    // libre.
    QCoro::Task<BilanLot> executerAvecProgres(RouterOsClient* client, QList<QStringList> phrases,
                                              QString titre);

signals:
    void changed();

private:
    void poser(bool actif, int fait);

    bool m_actif = false;
    QString m_titre;
    int m_fait = 0;
    int m_total = 0;
};
