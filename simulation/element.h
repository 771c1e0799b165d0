#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// Un élément d'un menu : son numéro interne et ses propriétés, dans l'ordre où RouterOS les
// affiche. Une valeur vide est une propriété que l'élément n'a pas.
struct Element {
    quint32 id = 0;
    QList<std::pair<QString, QString>> valeurs;

    QString valeur(QStringView nom) const;
    void definir(const QString& nom, const QString& valeur);
};

// « *1A » : le numéro interne tel que l'API le montre, en hexadécimal majuscule.
QString identifiant(quint32 id);
std::optional<quint32> depuisIdentifiant(QStringView texte);
