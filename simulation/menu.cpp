#include "menu.h"

#include "version_routeros.h"

std::optional<QString> Propriete::valeurEcrite(const QString& valeur) const
{
    switch (genre) {
    case GenrePropriete::Booleen:
        if (valeur == u"yes" || valeur == u"true")
            return QStringLiteral("true");
        if (valeur == u"no" || valeur == u"false")
            return QStringLiteral("false");
        return std::nullopt;
    case GenrePropriete::Duree:
        if (const auto secondes = lireDuree(valeur))
            return dureeRouterOs(*secondes);
        return valeur;
    default:
        return valeur;
    }
}

Menu::Menu(DefinitionMenu definition)
    : m_definition(std::move(definition))
{
}

const Propriete* Menu::propriete(QStringView nom) const
{
    for (const Propriete& p : m_definition.proprietes) {
        if (p.nom == nom)
            return &p;
    }
    return nullptr;
}

Element Menu::nouvelElement() const
{
    Element element;
    element.valeurs.reserve(m_definition.proprietes.size());
    for (const Propriete& p : m_definition.proprietes)
        element.valeurs.append({p.nom, p.defaut});
    return element;
}

quint32 Menu::inserer(Element element, qsizetype position)
{
    const quint32 id = m_prochain++;
    element.id = id;
    if (!m_definition.cle.isEmpty())
        m_parCle.insert(element.valeur(m_definition.cle), element.id);
    if (position < 0 || position > m_elements.size())
        m_elements.append(std::move(element));
    else
        m_elements.insert(position, std::move(element));
    return id;
}

qsizetype Menu::position(quint32 id) const
{
    for (qsizetype i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].id == id)
            return i;
    }
    return -1;
}

const Element* Menu::trouver(quint32 id) const
{
    const qsizetype i = position(id);
    return i < 0 ? nullptr : &m_elements[i];
}

void Menu::remplacer(const Element& element)
{
    const qsizetype i = position(element.id);
    if (i < 0)
        return;
    if (!m_definition.cle.isEmpty()) {
        m_parCle.remove(m_elements[i].valeur(m_definition.cle));
        m_parCle.insert(element.valeur(m_definition.cle), element.id);
    }
    m_elements[i] = element;
}

void Menu::retirer(quint32 id)
{
    const qsizetype i = position(id);
    if (i < 0)
        return;
    if (!m_definition.cle.isEmpty())
        m_parCle.remove(m_elements[i].valeur(m_definition.cle));
    m_elements.removeAt(i);
}

std::optional<quint32> Menu::designe(const QString& reference) const
{
    if (const auto id = depuisIdentifiant(reference))
        return trouver(*id) ? id : std::nullopt;
    if (!m_definition.cle.isEmpty())
        return parCle(reference);
    for (const Element& e : m_elements) {
        if (!reference.isEmpty() && e.valeur(u"name") == reference)
            return e.id;
    }
    return std::nullopt;
}

std::optional<quint32> Menu::parCle(const QString& valeur) const
{
    const auto it = m_parCle.constFind(valeur);
    return it == m_parCle.cend() ? std::nullopt : std::optional(*it);
}
