#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

// « Adaptatif.estBureau » : vrai quand la fenêtre de l'élément est large (règle de
// responsive.h), réévalué à chaque redimensionnement et à chaque changement de fenêtre.
class AdaptatifAttache : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool estBureau READ estBureau NOTIFY estBureauChanged)

public:
    explicit AdaptatifAttache(QQuickItem* element);

    bool estBureau() const { return m_estBureau; }

signals:
    void estBureauChanged();

private:
    void suivreFenetre(QQuickWindow* fenetre);
    void evaluer();

    QPointer<QQuickWindow> m_fenetre;
    QMetaObject::Connection m_largeur;
    bool m_estBureau = false;
};

class Adaptatif : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Propriété attachée seulement")
    QML_ATTACHED(AdaptatifAttache)

public:
    static AdaptatifAttache* qmlAttachedProperties(QObject* objet);
};
