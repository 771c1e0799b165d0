#include "connexion_controleur.h"

#include "app/store.h"
#include "app/tache.h"
#include "gestion_compte.h"
#include "refus_compte.h"

#include <QPointer>

ConnexionControleur::ConnexionControleur(QObject* parent)
    : ConnexionControleur(*GestionCompte::instance(), *Store::instance(), parent)
{
}

ConnexionControleur::ConnexionControleur(GestionCompte& compte, Store& store, QObject* parent)
    : ControleurCompte(compte, parent)
    , m_store(store)
{
}

QString ConnexionControleur::zonesRecuperees(int nombre)
{
    const QString s = nombre >= 2 ? QStringLiteral("s") : QString();
    return QString::number(nombre) + QStringLiteral(" zone") + s + QStringLiteral(" récupérée") + s;
}

void ConnexionControleur::entrer(const QString& email, const QString& motDePasse)
{
    if (!occupe())
        lancerTache(seConnecter(email, motDePasse));
}

QCoro::Task<> ConnexionControleur::seConnecter(QString email, QString motDePasse)
{
    const QPointer<ConnexionControleur> garde(this);
    setOccupe(true);
    setErreur({});
    const nlohmann::ordered_json reponse =
        co_await m_compte.connexion(std::move(email), std::move(motDePasse));
    if (!garde)
        co_return;
    // Une réponse acceptée sans jeton n'ouvre pas de session : c'est un refus.
    if (!estAccepte(reponse) || !m_compte.sessionOuverte()) {
        setOccupe(false);
        setErreur(messageOu(reponse, QStringLiteral("Connexion refusée.")));
        co_return;
    }
    // La session est ouverte : une restauration manquée le dit, sans retenir l'opérateur ici.
    const std::optional<int> ajoutees = co_await m_store.restaurerDepuisServeur();
    if (!garde)
        co_return;
    if (!ajoutees)
        emit toast(QStringLiteral("Vos zones n'ont pas pu être récupérées pour l'instant."));
    else if (*ajoutees >= 1)
        emit toast(zonesRecuperees(*ajoutees));
    emit connecte();
}
