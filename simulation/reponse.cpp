#include "reponse.h"

Reponse Reponse::faite(QStringList attributs)
{
    Reponse r;
    attributs.prepend(QStringLiteral("!done"));
    r.m_fin.append(attributs);
    return r;
}

Reponse Reponse::refus(const QStringList& messages)
{
    Reponse r;
    for (const QString& message : messages)
        r.m_fin.append({QStringLiteral("!trap"), QStringLiteral("=message=") + message});
    r.m_fin.append({QStringLiteral("!done")});
    return r;
}

Reponse Reponse::lignes(Lignes lignes, bool signalerVide)
{
    Reponse r = faite();
    r.m_lignes = std::move(lignes);
    r.m_signalerVide = signalerVide;
    return r;
}

Reponse Reponse::fatale(const QString& raison)
{
    Reponse r;
    r.m_fin.append({QStringLiteral("!fatal"), raison});
    r.m_fatale = true;
    return r;
}

std::optional<QStringList> Reponse::suivante()
{
    std::optional<QStringList> phrase;
    if (m_lignes) {
        phrase = m_lignes();
        if (phrase) {
            m_aDesLignes = true;
            phrase->prepend(QStringLiteral("!re"));
        } else {
            m_lignes = nullptr;
            if (m_signalerVide && !m_aDesLignes)
                m_fin.prepend({QStringLiteral("!empty")});
        }
    }
    if (!phrase && m_position < m_fin.size())
        phrase = m_fin[m_position++];
    if (phrase && !m_etiquette.isEmpty() && !m_fatale)
        phrase->append(QStringLiteral(".tag=") + m_etiquette);
    return phrase;
}
