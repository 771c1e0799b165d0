#include "client_relais.h"

#include "distant.h"
#include "routeros/routeros_client.h"
#include "routeros/routeros_commands.h"

namespace {

// Le lot n'a pas besoin des réponses ; un refus de tout le lot ou un routeur hors ligne l'arrête.
QCoro::Task<> lotRelais(QString reference, QList<QStringList> phrases)
{
    co_await Distant::commandes(std::move(reference), std::move(phrases));
}

} // namespace

// Les fonctions ne sont pas elles-mêmes des coroutines : chaque appel copie la référence dans
// la coroutine qu'il lance, qui ne dépend plus du client ni de la fonction.
std::unique_ptr<RouterOsClient> clientRelais(const QString& reference)
{
    const auto commande = [reference](QStringList mots) {
        return Distant::commande(reference, std::move(mots));
    };
    const auto lot = [reference](QList<QStringList> phrases) {
        return lotRelais(reference, std::move(phrases));
    };
    const auto groupe = [reference](QList<QStringList> phrases) {
        return Distant::commandes(reference, std::move(phrases));
    };
    std::unique_ptr<RouterOsClient> client = RouterOsClient::parRelais(commande);
    client->setRelaisLot(lot);
    client->setRelaisGroupe(groupe);
    return client;
}

QCoro::Task<std::unique_ptr<RouterOsClient>> ouvrirParRelais(Routeur zone)
{
    std::unique_ptr<RouterOsClient> client = clientRelais(zone.distant.value_or(QString()));
    co_await client->connect(zone.utilisateur, zone.motDePasse);
    co_await RouterOsCommands::identity(client.get());
    co_return client;
}
