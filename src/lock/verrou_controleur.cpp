#include "verrou_controleur.h"

#include "app/tache.h"
#include "verrou.h"

#include <QPointer>

#include <QCoroTimer>

using namespace std::chrono_literals;

VerrouControleur::Attente VerrouControleur::attenteReelle()
{
    return [](std::chrono::seconds duree) -> QCoro::Task<> {
        if (duree > 0s)
            co_await QCoro::sleepFor(duree);
    };
}

VerrouControleur::VerrouControleur(QObject* parent)
    : VerrouControleur(*Verrou::instance(), attenteReelle(), parent)
{
    demanderEmpreinte();
}

VerrouControleur::VerrouControleur(Verrou& verrou, Attente attente, QObject* parent)
    : QObject(parent)
    , m_verrou(verrou)
    , m_attente(std::move(attente))
{
}

bool VerrouControleur::biometrie() const { return m_verrou.biometrieActive(); }

bool VerrouControleur::pretATaper() const { return !m_enAttente && !m_ouvert; }

void VerrouControleur::taper(int chiffre)
{
    if (!pretATaper() || chiffre < 0 || chiffre > 9 || m_saisie.size() >= chiffresMax)
        return;
    m_saisie.append(QChar(u'0' + chiffre));
    m_erreur = false;
    emit saisieChanged();
    if (m_saisie.size() >= chiffresMin)
        lancerTache(essayer(m_saisie));
}

void VerrouControleur::effacer()
{
    if (!pretATaper())
        return;
    m_saisie.chop(1);
    m_erreur = false;
    emit saisieChanged();
}

void VerrouControleur::demanderEmpreinte()
{
    if (pretATaper() && biometrie())
        lancerTache(ouvrirParEmpreinte());
}

QCoro::Task<> VerrouControleur::essayer(QString code)
{
    const QPointer<VerrouControleur> garde(this);
    ++m_verifications;
    emit saisieChanged();
    const bool correct = co_await m_verrou.verifierCode(code);
    if (!garde)
        co_return;
    --m_verifications;
    emit saisieChanged();
    if (m_ouvert)
        co_return;
    if (correct) {
        ouvrir();
        co_return;
    }
    // Plus court que six chiffres, le code peut encore continuer : les chiffres restent.
    if (code.size() < chiffresMax)
        co_return;
    m_enAttente = true;
    emit saisieChanged();
    co_await m_attente(Verrou::attente(m_verrou.essaisRates()));
    if (!garde)
        co_return;
    m_enAttente = false;
    m_saisie.clear();
    m_erreur = true;
    emit saisieChanged();
}

QCoro::Task<> VerrouControleur::ouvrirParEmpreinte()
{
    const QPointer<VerrouControleur> garde(this);
    const bool reconnu = co_await m_verrou.demanderEmpreinte();
    if (garde && reconnu && !m_ouvert)
        ouvrir();
}

void VerrouControleur::ouvrir()
{
    m_ouvert = true;
    m_saisie.clear();
    emit saisieChanged();
    emit ouvert();
}
