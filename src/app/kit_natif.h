#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Les fonctions du kit écrites en C++, que le singleton QML « Kit » présente aux écrans.
class KitNatif : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString argent(double montant) const;
    Q_INVOKABLE QString kilo(double valeur) const;
    Q_INVOKABLE void ouvrirLien(const QString& texte) const;
    Q_INVOKABLE void copier(const QString& texte) const;
};
