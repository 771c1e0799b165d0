#include "ligne.h"

Ligne::Ligne(std::initializer_list<std::pair<QString, QString>> attributs)
    : m_attributs(attributs)
{
}

void Ligne::ajouter(QString nom, QString valeur)
{
    m_attributs.append({std::move(nom), std::move(valeur)});
}

QString Ligne::valeur(QStringView nom) const
{
    for (const auto& [n, v] : m_attributs) {
        if (n == nom)
            return v;
    }
    return {};
}

bool Ligne::contient(QStringView nom) const
{
    for (const auto& attribut : m_attributs) {
        if (attribut.first == nom)
            return true;
    }
    return false;
}
