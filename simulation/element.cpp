#include "element.h"

QString Element::valeur(QStringView nom) const
{
    if (nom == u".id")
        return identifiant(id);
    for (const auto& [n, v] : valeurs) {
        if (n == nom)
            return v;
    }
    return {};
}

void Element::definir(const QString& nom, const QString& valeur)
{
    for (auto& [n, v] : valeurs) {
        if (n == nom) {
            v = valeur;
            return;
        }
    }
    valeurs.append({nom, valeur});
}

QString identifiant(quint32 id) { return u'*' + QString::number(id, 16).toUpper(); }

std::optional<quint32> depuisIdentifiant(QStringView texte)
{
    if (!texte.startsWith(u'*') || texte.size() < 2)
        return std::nullopt;
    bool ok = false;
    const quint32 id = texte.mid(1).toUInt(&ok, 16);
    return ok ? std::optional(id) : std::nullopt;
}
