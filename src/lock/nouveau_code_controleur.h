#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// La saisie d'un nouveau code : le refus à montrer, ou le code choisi.
class NouveauCodeControleur : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString erreur READ erreur NOTIFY erreurChanged)

public:
    using QObject::QObject;

    const QString& erreur() const { return m_erreur; }

    Q_INVOKABLE void enregistrer(const QString& code, const QString& repetition);

signals:
    void erreurChanged();
    void choisi(const QString& code);

private:
    QString m_erreur;
};
