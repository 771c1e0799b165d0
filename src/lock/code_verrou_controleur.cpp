#include "code_verrou_controleur.h"

#include "app/tache.h"
#include "delai_verrou.h"
#include "verrou.h"

#include <QPointer>

CodeVerrouControleur::CodeVerrouControleur(QObject* parent)
    : CodeVerrouControleur(*Verrou::instance(), parent)
{
}

CodeVerrouControleur::CodeVerrouControleur(Verrou& verrou, QObject* parent)
    : QObject(parent)
    , m_verrou(verrou)
{
    connect(&m_verrou, &Verrou::actifChanged, this, &CodeVerrouControleur::etatChanged);
    lancerTache(lireDisponibilite());
}

bool CodeVerrouControleur::actif() const { return m_verrou.estActif(); }

bool CodeVerrouControleur::biometrieActive() const
{
    return m_disponible && m_verrou.biometrieActive();
}

int CodeVerrouControleur::delai() const { return int(m_verrou.delai()); }

QStringList CodeVerrouControleur::libellesDelais()
{
    QStringList libelles;
    for (int i = int(DelaiVerrou::immediat); i <= int(DelaiVerrou::trenteMinutes); ++i)
        libelles.append(libelleDelai(DelaiVerrou(i)));
    return libelles;
}

void CodeVerrouControleur::definirCode(const QString& code)
{
    if (!m_occupe)
        lancerTache(enregistrerCode(code));
}

QCoro::Task<> CodeVerrouControleur::enregistrerCode(QString code)
{
    const QPointer<CodeVerrouControleur> garde(this);
    m_occupe = true;
    emit etatChanged();
    co_await m_verrou.definirCode(std::move(code));
    if (!garde)
        co_return;
    if (m_empreinteAvecCode && m_disponible && !m_verrou.biometrieActive())
        m_verrou.setBiometrie(true);
    m_occupe = false;
    emit etatChanged();
}

QCoro::Task<> CodeVerrouControleur::lireDisponibilite()
{
    const QPointer<CodeVerrouControleur> garde(this);
    const bool disponible = co_await m_verrou.biometrieDisponible();
    if (!garde || disponible == m_disponible)
        co_return;
    m_disponible = disponible;
    emit etatChanged();
}

void CodeVerrouControleur::setDelai(int indice)
{
    m_verrou.setDelai(delaiDepuisIndice(indice));
    emit etatChanged();
}

void CodeVerrouControleur::setBiometrie(bool active)
{
    if (!m_disponible)
        return;
    m_verrou.setBiometrie(active);
    emit etatChanged();
}

void CodeVerrouControleur::retirerCode()
{
    // L'empreinte part avec le code : le signal du verrou redessine déjà l'écran.
    m_verrou.retirerCode();
}
