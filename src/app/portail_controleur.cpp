#include "portail_controleur.h"

#include "account/gestion_compte.h"
#include "app/store.h"
#include "app/tache.h"
#include "lock/verrou.h"

#include <QCoreApplication>

PortailControleur::PortailControleur(QObject* parent) : QObject(parent)
{
    Verrou* verrou = Verrou::instance();
    GestionCompte* compte = GestionCompte::instance();
    if (compte)
        connect(compte, &GestionCompte::revisionChanged, this, &PortailControleur::decider);
    connect(verrou, &Verrou::verrouilleChanged, this, &PortailControleur::decider);
    connect(verrou, &Verrou::actifChanged, this, &PortailControleur::decider);
    // La fermeture compte comme un départ : le verrou en garde l'heure.
    connect(qApp, &QCoreApplication::aboutToQuit, verrou, &Verrou::quitte);
    decider();
    if (compte && compte->sessionOuverte())
        lancerTache(synchroniser());
}

void PortailControleur::setPageOuverte(bool ouverte)
{
    if (ouverte == m_pageOuverte)
        return;
    m_pageOuverte = ouverte;
    emit pageOuverteChanged();
}

void PortailControleur::setFenetre(QWindow* fenetre)
{
    if (fenetre == m_fenetre)
        return;
    if (m_fenetre)
        disconnect(m_fenetre, nullptr, this, nullptr);
    m_fenetre = fenetre;
    if (fenetre)
        connect(fenetre, &QWindow::visibilityChanged, this, &PortailControleur::visibiliteChangee);
    emit fenetreChanged();
}

void PortailControleur::visibiliteChangee(QWindow::Visibility visibilite)
{
    const bool partie = visibilite == QWindow::Minimized || visibilite == QWindow::Hidden;
    if (partie == m_partie)
        return;
    m_partie = partie;
    Verrou* verrou = Verrou::instance();
    if (partie) {
        verrou->quitte();
    } else {
        verrou->revient();
        decider();
    }
}

void PortailControleur::decider()
{
    const Verrou* verrou = Verrou::instance();
    const GestionCompte* compte = GestionCompte::instance();
    Etat etat = Etat::Ouvert;
    if (verrou->estActif() && verrou->verrouille())
        etat = Etat::Verrouille;
    else if (compte && compte->configure() && !compte->sessionOuverte())
        etat = Etat::CompteNecessaire;
    if (etat == m_etat)
        return;
    m_etat = etat;
    emit etatChanged();
}

// Une fois par lancement : les zones du compte, puis ses annonces. Un échec arrête la suite sans
// rien montrer ; la liste et les annonces déjà rangées restent telles quelles.
QCoro::Task<> PortailControleur::synchroniser()
{
    QPointer<PortailControleur> garde(this);
    Store* store = Store::instance();
    const std::optional<int> restaurees = co_await store->restaurerDepuisServeur();
    if (!restaurees)
        co_return;
    GestionCompte* compte = GestionCompte::instance();
    if (!compte)
        co_return;
    const std::optional<QList<Annonce>> annonces = co_await compte->annonces();
    if (!annonces)
        co_return;
    store->setAnnonces(*annonces);
    if (garde)
        garde->decider();
}
