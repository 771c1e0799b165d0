#pragma once

#include <QList>
#include <QString>

#include <utility>

// Une ligne de réponse du routeur : ses attributs, dans l'ordre où ils sont arrivés. Un attribut
// absent se lit comme un texte vide.
class Ligne {
public:
    Ligne() = default;
    Ligne(std::initializer_list<std::pair<QString, QString>> attributs);

    void ajouter(QString nom, QString valeur);
    QString valeur(QStringView nom) const;
    bool contient(QStringView nom) const;
    bool estVide() const { return m_attributs.isEmpty(); }
    const QList<std::pair<QString, QString>>& attributs() const { return m_attributs; }

    bool operator==(const Ligne&) const = default;

private:
    QList<std::pair<QString, QString>> m_attributs;
};

using Resultat = QList<Ligne>;
