#include "relais_simule.h"

#include "cles_wireguard.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_client.h"

#include <QJsonArray>
#include <QPointer>

const QString RelaisSimule::adresseServeur = QStringLiteral("10.66.0.1");

namespace {

QJsonObject refus(const QString& message)
{
    return {{QStringLiteral("ok"), false}, {QStringLiteral("message"), message}};
}

QJsonObject horsLigne()
{
    return {{QStringLiteral("ok"), false},
            {QStringLiteral("hors_ligne"), true},
            {QStringLiteral("message"), QStringLiteral("Routeur hors ligne")}};
}

QJsonArray lignesJson(const Resultat& resultat)
{
    QJsonArray lignes;
    for (const Ligne& ligne : resultat) {
        QJsonObject objet;
        for (const auto& [nom, valeur] : ligne.attributs())
            objet.insert(nom, valeur);
        lignes.append(objet);
    }
    return lignes;
}

// Une phrase reçue : un tableau de mots, tous des textes.
std::optional<QStringList> phraseDe(const QJsonValue& valeur)
{
    if (!valeur.isArray() || valeur.toArray().isEmpty())
        return std::nullopt;
    QStringList mots;
    for (const QJsonValue& mot : valeur.toArray()) {
        if (!mot.isString())
            return std::nullopt;
        mots.append(mot.toString());
    }
    return mots;
}

} // namespace

QCoro::Task<QJsonObject> RelaisSimule::traiter(QString email, QString action, QJsonObject corps)
{
    const QString reference = corps.value(QStringLiteral("reference")).toString();
    if (action == u"proprietaire")
        co_return proprietaire(email, reference);
    if (action == u"enroler")
        co_return enroler(email, corps);
    if (action == u"retirer")
        co_return retirer(email, reference);
    if (action == u"etat")
        co_return co_await etat(email, reference);
    if (action == u"commande") {
        const std::optional<QStringList> phrase = phraseDe(corps.value(QStringLiteral("phrase")));
        if (!phrase)
            co_return refus(QStringLiteral("Phrase illisible."));
        co_return co_await commande(email, reference, *phrase);
    }
    if (action == u"commandes") {
        QList<QStringList> phrases;
        for (const QJsonValue& valeur : corps.value(QStringLiteral("phrases")).toArray()) {
            const std::optional<QStringList> phrase = phraseDe(valeur);
            if (!phrase)
                co_return refus(QStringLiteral("Phrase illisible."));
            phrases.append(*phrase);
        }
        co_return co_await commandes(email, reference, phrases);
    }
    co_return refus(QStringLiteral("Action inconnue."));
}

RelaisSimule::RelaisSimule(QString hote)
    : m_hote(std::move(hote))
    , m_clePubliqueServeur(clePublique(nouvelleClePrivee()).value_or(QString()))
{
}

RelaisSimule::~RelaisSimule() = default;

QString RelaisSimule::endpoint() const { return m_hote + QStringLiteral(":13231"); }

const RelaisSimule::Inscrit* RelaisSimule::inscrit(const QString& reference) const
{
    const auto it = m_inscrits.constFind(reference);
    return it == m_inscrits.cend() ? nullptr : &it.value();
}

QJsonObject RelaisSimule::proprietaire(const QString& email, const QString& reference) const
{
    const Inscrit* routeur = inscrit(reference);
    QJsonObject reponse{{QStringLiteral("ok"), true},
                        {QStringLiteral("libre"), routeur == nullptr},
                        {QStringLiteral("a_moi"), routeur && routeur->proprietaire == email}};
    if (routeur)
        reponse.insert(QStringLiteral("email"), routeur->proprietaire);
    return reponse;
}

QJsonObject RelaisSimule::enroler(const QString& email, const QJsonObject& champs)
{
    const QString reference = champs.value(QStringLiteral("reference")).toString();
    const QString cle = champs.value(QStringLiteral("cle_publique")).toString();
    if (reference.size() < 12 || !reference.startsWith(u'r'))
        return refus(QStringLiteral("Référence du routeur invalide."));
    if (!estCleWireguard(cle))
        return refus(QStringLiteral("Clé publique WireGuard invalide."));
    const QJsonValue port = champs.value(QStringLiteral("api_port"));
    if (!port.isDouble() || port.toInt() <= 0 || port.toInt() > 65535)
        return refus(QStringLiteral("Port de l'API invalide."));
    const Inscrit* existant = inscrit(reference);
    if (existant && existant->proprietaire != email &&
        !champs.value(QStringLiteral("reprendre")).toBool())
        return refus(
            QStringLiteral("Ce routeur est déjà lié au compte %1.").arg(existant->proprietaire));

    Inscrit routeur;
    routeur.proprietaire = email;
    routeur.nom = champs.value(QStringLiteral("nom")).toString();
    routeur.clePublique = cle;
    routeur.port = port.toInt();
    routeur.utilisateur = champs.value(QStringLiteral("api_user")).toString();
    routeur.motDePasse = champs.value(QStringLiteral("api_passe")).toString();
    if (existant) {
        routeur.adresseVpn = existant->adresseVpn;
    } else {
        const int n = m_prochaineAdresse++;
        routeur.adresseVpn = QStringLiteral("10.66.%1.%2").arg(n / 254).arg(n % 254 + 1);
    }
    m_inscrits.insert(reference, routeur);
    oublierConnexion(reference);
    return {{QStringLiteral("ok"), true},
            {QStringLiteral("adresse_vpn"), routeur.adresseVpn},
            {QStringLiteral("serveur"), adresseServeur},
            {QStringLiteral("endpoint"), endpoint()},
            {QStringLiteral("cle_serveur"), m_clePubliqueServeur}};
}

std::optional<QJsonObject> RelaisSimule::refusAcces(const QString& email,
                                                    const QString& reference) const
{
    const Inscrit* routeur = inscrit(reference);
    if (!routeur)
        return refus(QStringLiteral("Routeur inconnu du service."));
    if (routeur->proprietaire != email)
        return refus(QStringLiteral("Ce routeur est lié à un autre compte."));
    return std::nullopt;
}

QJsonObject RelaisSimule::retirer(const QString& email, const QString& reference)
{
    if (const auto refuse = refusAcces(email, reference))
        return *refuse;
    oublierConnexion(reference);
    m_inscrits.remove(reference);
    return {{QStringLiteral("ok"), true}};
}

void RelaisSimule::oublierConnexion(const QString& reference) { m_connexions.erase(reference); }

QCoro::Task<bool> RelaisSimule::tunnelMonte(RouterOsClient* client, QString clePublique)
{
    RouterOsClient::Requete interface;
    interface.where = {{QStringLiteral("name"), QStringLiteral("vantrel")}};
    RouterOsClient::Requete pair;
    pair.where = {{QStringLiteral("interface"), QStringLiteral("vantrel")},
                  {QStringLiteral("public-key"), m_clePubliqueServeur}};
    const Resultat interfaces =
        co_await client->query(QStringLiteral("/interface/wireguard/print"), interface);
    const Resultat pairs =
        co_await client->query(QStringLiteral("/interface/wireguard/peers/print"), pair);
    co_return !interfaces.isEmpty() && interfaces.first().valeur(u"public-key") == clePublique &&
        interfaces.first().valeur(u"disabled") != u"true" && !pairs.isEmpty();
}

QCoro::Task<std::shared_ptr<RouterOsClient>> RelaisSimule::joindre(QString reference)
{
    if (const auto it = m_connexions.find(reference); it != m_connexions.end())
        co_return std::shared_ptr<RouterOsClient>(
            it->second); // QCoro 0.8 déplace ce qu'on lui rend
    const Inscrit routeur = m_inscrits.value(reference);
    // Détruite par la boucle d'événements : jamais au milieu d'un signal de son propre socket.
    const auto detruire = [](RouterOsClient* c) { c->deleteLater(); };
    std::shared_ptr<RouterOsClient> client(
        new RouterOsClient(m_hote, routeur.port, false, nullptr, std::chrono::seconds(3)),
        detruire);
    QPointer<RelaisSimule> garde(this);
    bool monte = false;
    try {
        co_await client->connect(routeur.utilisateur, routeur.motDePasse);
        monte = co_await tunnelMonte(client.get(), routeur.clePublique);
    } catch (const std::exception&) {
        monte = false;
    }
    if (!garde)
        co_return std::shared_ptr<RouterOsClient>();
    // L'inscription a pu changer pendant l'attente (retrait, nouvel enrôlement).
    if (!monte || !m_inscrits.contains(reference) ||
        m_inscrits.value(reference).clePublique != routeur.clePublique)
        co_return std::shared_ptr<RouterOsClient>();
    m_inscrits[reference].derniereLiaison = QDateTime::currentDateTimeUtc();
    m_connexions[reference] = client;
    co_return client;
}

QCoro::Task<QJsonObject> RelaisSimule::etat(QString email, QString reference)
{
    if (const auto refuse = refusAcces(email, reference))
        co_return *refuse;
    // L'état se relit chaque fois : le tunnel a pu tomber depuis la dernière phrase.
    oublierConnexion(reference);
    QPointer<RelaisSimule> garde(this);
    const bool retenu = m_etatsRetenus > 0;
    if (retenu)
        --m_etatsRetenus;
    const bool enLigne = !retenu && co_await joindre(reference) != nullptr;
    const Inscrit* routeur = garde ? inscrit(reference) : nullptr;
    if (!routeur)
        co_return refus(QStringLiteral("Routeur inconnu du service."));
    QJsonObject reponse{{QStringLiteral("ok"), true},
                        {QStringLiteral("adresse_vpn"), routeur->adresseVpn},
                        {QStringLiteral("en_ligne"), enLigne}};
    if (routeur->derniereLiaison)
        reponse.insert(QStringLiteral("derniere_liaison"),
                       routeur->derniereLiaison->toString(Qt::ISODate));
    co_return reponse;
}

QCoro::Task<QJsonObject> RelaisSimule::commande(QString email, QString reference, QStringList mots)
{
    QList<QStringList> phrases{std::move(mots)};
    QJsonObject reponse =
        co_await commandes(std::move(email), std::move(reference), std::move(phrases));
    if (!reponse.value(QStringLiteral("ok")).toBool())
        co_return reponse;
    const QJsonObject seule =
        reponse.value(QStringLiteral("resultats")).toArray().first().toObject();
    if (!seule.value(QStringLiteral("ok")).toBool())
        co_return refus(seule.value(QStringLiteral("message")).toString());
    co_return QJsonObject{{QStringLiteral("ok"), true},
                          {QStringLiteral("lignes"), seule.value(QStringLiteral("lignes"))}};
}

QCoro::Task<QJsonObject> RelaisSimule::commandes(QString email, QString reference,
                                                 QList<QStringList> phrases)
{
    if (const auto refuse = refusAcces(email, reference))
        co_return *refuse;
    QPointer<RelaisSimule> garde(this);
    const std::shared_ptr<RouterOsClient> client = co_await joindre(reference);
    if (!client)
        co_return horsLigne();
    QJsonArray resultats;
    for (const QStringList& mots : phrases) {
        QJsonObject resultat;
        bool coupe = false;
        try {
            const Resultat lignes = co_await client->talk(mots);
            resultat = {{QStringLiteral("ok"), true},
                        {QStringLiteral("lignes"), lignesJson(lignes)}};
        } catch (const RouterOsException& e) {
            resultat = refus(e.message());
        } catch (const std::exception&) {
            coupe = true;
        }
        if (!garde)
            co_return horsLigne();
        if (coupe) {
            oublierConnexion(reference);
            co_return horsLigne();
        }
        resultats.append(resultat);
    }
    if (const auto it = m_inscrits.find(reference); it != m_inscrits.end())
        it->derniereLiaison = QDateTime::currentDateTimeUtc();
    co_return QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("resultats"), resultats}};
}
