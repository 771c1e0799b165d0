#include "theme_controleur.h"

#include "store.h"

#include <algorithm>

ThemeControleur::ThemeControleur(Store& store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    appliquer();
}

void ThemeControleur::charger()
{
    m_index = m_store.themeIndex();
    m_sombre = m_store.sombre();
    appliquer();
}

void ThemeControleur::setIndex(int index)
{
    m_index = index;
    m_store.setThemeIndex(index);
    appliquer();
}

void ThemeControleur::setSombre(bool sombre)
{
    m_sombre = sombre;
    m_store.setSombre(sombre);
    appliquer();
}

int ThemeControleur::indexEffectif() const
{
    return std::clamp(m_index, 0, static_cast<int>(choix.size()) - 1);
}

QStringList ThemeControleur::libelles() const
{
    QStringList liste;
    for (const ThemeChoix& c : choix)
        liste.append(QString::fromUtf8(c.libelle));
    return liste;
}

void ThemeControleur::appliquer()
{
    m_schema =
        SchemaCouleurs::depuisSource(choix[static_cast<size_t>(indexEffectif())].graine, m_sombre);
    m_couleurs = m_schema.versMap();
    emit changed();
}
