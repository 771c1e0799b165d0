#include "mon_compte_controleur.h"

#include "app/store.h"
#include "app/tache.h"
#include "gestion_compte.h"

#include <QPointer>

namespace {

const QString injoignable = QStringLiteral("Serveur injoignable.");

} // namespace

MonCompteControleur::MonCompteControleur(QObject* parent)
    : MonCompteControleur(*GestionCompte::instance(), *Store::instance(), parent)
{
}

MonCompteControleur::MonCompteControleur(GestionCompte& compte, Store& store, QObject* parent)
    : QObject(parent)
    , m_compte(compte)
    , m_store(store)
{
    connect(&m_store, &Store::revisionChanged, this, &MonCompteControleur::etatChanged);
}

QString MonCompteControleur::email() const { return m_compte.email().value_or(QString()); }

int MonCompteControleur::nombreZones() const { return int(m_store.routeurs().size()); }

void MonCompteControleur::actualiser()
{
    if (!m_occupe)
        lancerTache(rafraichir());
}

void MonCompteControleur::seDeconnecter()
{
    if (!m_occupe)
        lancerTache(quitter());
}

void MonCompteControleur::setEtat(bool occupe, const QString& resultat)
{
    m_occupe = occupe;
    m_resultat = resultat;
    emit etatChanged();
}

QCoro::Task<> MonCompteControleur::rafraichir()
{
    const QPointer<MonCompteControleur> garde(this);
    setEtat(true, {});
    const bool sauvegardees = co_await m_store.sauvegarderSurServeur();
    if (!garde)
        co_return;
    setEtat(false, sauvegardees ? QStringLiteral("Vos zones sont sauvegardées sur votre compte.")
                                : injoignable);
}

// La confirmation promet que les zones restent sur le compte : tant qu'elles n'y sont pas
// parties, elles restent ici, avec la session.
QCoro::Task<> MonCompteControleur::quitter()
{
    const QPointer<MonCompteControleur> garde(this);
    setEtat(true, {});
    const bool parti = co_await m_store.quitterCompte();
    if (!garde)
        co_return;
    if (!parti) {
        setEtat(false, injoignable);
        co_return;
    }
    emit deconnecte();
}
