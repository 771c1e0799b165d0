#include "client_relais.h"

#include "distant.h"
#include "routeros/routeros_client.h"
#include "routeros/routeros_commands.h"

namespace {

// Une phrase dont le relais ne dit rien n'est pas réputée faite : le routeur a pu la passer ou
// non. Un refus de tout le paquet ou un routeur hors ligne lève son erreur.
QCoro::Task<BilanLot> lotRelais(QString reference, QList<QStringList> phrases)
{
    const qsizetype nombre = phrases.size();
    const QList<ReponsePhrase> reponses =
        co_await Distant::commandes(std::move(reference), std::move(phrases));
    BilanLot bilan = BilanLot::nonEnvoye(nombre);
    for (qsizetype i = 0; i < nombre; ++i) {
        if (i >= reponses.size()) {
            bilan.etats[i] = EtatPhrase::inconnue;
        } else if (reponses[i].lignes) {
            bilan.etats[i] = EtatPhrase::faite;
        } else {
            bilan.etats[i] = EtatPhrase::refusee;
            if (!bilan.premierRefus)
                bilan.premierRefus = reponses[i].message.isEmpty()
                                         ? QStringLiteral("Commande refusée")
                                         : reponses[i].message;
        }
    }
    co_return bilan;
}

// Les lignes de chaque phrase, ou rien pour une phrase refusée.
QCoro::Task<QList<std::optional<Resultat>>> groupeRelais(QString reference,
                                                         QList<QStringList> phrases)
{
    const QList<ReponsePhrase> reponses =
        co_await Distant::commandes(std::move(reference), std::move(phrases));
    QList<std::optional<Resultat>> entrees;
    entrees.reserve(reponses.size());
    for (const ReponsePhrase& reponse : reponses)
        entrees.append(reponse.lignes);
    co_return entrees;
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
        return groupeRelais(reference, std::move(phrases));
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
