#include "distant.h"

#include "account/appel_service.h"
#include "account/gestion_compte.h"
#include "reponses_relais.h"
#include "routeros/erreurs.h"

namespace {

using Json = Distant::Json;
using relais::texte;
using relais::vrai;

std::string utf8(const QString& texte) { return texte.toStdString(); }

Json phraseJson(const QStringList& mots)
{
    Json phrase = Json::array();
    for (const QString& mot : mots)
        phrase.push_back(utf8(mot));
    return phrase;
}

// Un refus d'une commande relayée, levé comme le ferait une connexion directe.
[[noreturn]] void leverRefus(const Json& reponse, const char* parDefaut)
{
    if (vrai(reponse, "hors_ligne"))
        throw ErreurTransport(QStringLiteral("Routeur hors ligne"));
    const QString message = texte(reponse, "message");
    throw RouterOsException(message.isEmpty() ? QString::fromUtf8(parDefaut) : message);
}

} // namespace

RefusDistant::RefusDistant(QString message)
    : m_message(std::move(message))
    , m_quoi(m_message.toUtf8())
{
}

QCoro::Task<Json> Distant::appel(QString action, Json champs)
{
    GestionCompte* compte = GestionCompte::instance();
    const QString jeton = compte ? compte->jeton() : QString();
    if (jeton.isEmpty())
        co_return Json{
            {"ok", false},
            {"message", "Connectez-vous à votre compte pour utiliser l'accès à distance."}};
    Json corps{{"jeton", utf8(jeton)}};
    for (auto& [nom, valeur] : champs.items())
        corps[nom] = std::move(valeur);
    co_return co_await appelService(compte->acces(), QStringLiteral("distant.php"),
                                    std::move(action), std::move(corps));
}

QCoro::Task<Json> Distant::proprietaire(QString reference)
{
    Json champs{{"reference", utf8(reference)}};
    co_return co_await appel(QStringLiteral("proprietaire"), std::move(champs));
}

QCoro::Task<Enrolement> Distant::enroler(QString reference, QString nom, QString clePublique,
                                         int portApi, QString utilisateurApi, QString motDePasseApi,
                                         bool reprendre)
{
    Json champs{{"reference", utf8(reference)},      {"nom", utf8(nom)},
                {"cle_publique", utf8(clePublique)}, {"api_port", portApi},
                {"api_user", utf8(utilisateurApi)},  {"api_passe", utf8(motDePasseApi)}};
    // Absent, et non faux, quand on ne reprend pas le routeur à un autre compte.
    if (reprendre)
        champs["reprendre"] = true;
    const Json reponse = co_await appel(QStringLiteral("enroler"), std::move(champs));
    const QString message = texte(reponse, "message");
    if (!estAccepte(reponse))
        throw RefusDistant(message.isEmpty() ? QStringLiteral("Enrôlement refusé.") : message);
    // Les quatre sont requis : sans eux, l'installation écrirait « /16 » et une clé vide sur le
    // routeur.
    const Enrolement enrolement{texte(reponse, "adresse_vpn"), texte(reponse, "serveur"),
                                texte(reponse, "endpoint"), texte(reponse, "cle_serveur")};
    for (const QString* membre : {&enrolement.adresseVpn, &enrolement.serveur, &enrolement.endpoint,
                                  &enrolement.cleServeur}) {
        if (membre->isEmpty())
            throw RefusDistant(message.isEmpty() ? QStringLiteral("Réponse du serveur illisible.")
                                                 : message);
    }
    co_return enrolement;
}

QCoro::Task<std::optional<EtatDistant>> Distant::etat(QString reference)
{
    Json champs{{"reference", utf8(reference)}};
    const Json reponse = co_await appel(QStringLiteral("etat"), std::move(champs));
    if (!estAccepte(reponse))
        co_return std::nullopt;
    co_return relais::etatDe(reponse);
}

QCoro::Task<> Distant::retirer(QString reference)
{
    Json champs{{"reference", utf8(reference)}};
    const Json reponse = co_await appel(QStringLiteral("retirer"), std::move(champs));
    if (!estAccepte(reponse)) {
        const QString message = texte(reponse, "message");
        throw RefusDistant(message.isEmpty() ? QStringLiteral("Retrait impossible.") : message);
    }
}

QCoro::Task<Resultat> Distant::commande(QString reference, QStringList phrase)
{
    Json champs{{"reference", utf8(reference)}, {"phrase", phraseJson(phrase)}};
    const Json reponse = co_await appel(QStringLiteral("commande"), std::move(champs));
    if (!estAccepte(reponse))
        leverRefus(reponse, "Commande refusée");
    co_return relais::lignesDe(reponse);
}

QCoro::Task<QList<ReponsePhrase>> Distant::commandes(QString reference, QList<QStringList> phrases)
{
    Json liste = Json::array();
    for (const QStringList& phrase : phrases)
        liste.push_back(phraseJson(phrase));
    Json champs{{"reference", utf8(reference)}, {"phrases", std::move(liste)}};
    const Json reponse = co_await appel(QStringLiteral("commandes"), std::move(champs));
    if (!estAccepte(reponse))
        leverRefus(reponse, "Commandes refusées");
    co_return relais::reponsesDe(reponse);
}
