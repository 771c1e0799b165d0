#include "routeur_simule.h"

#include "connexion_api.h"
#include "ecoute_api.h"

RouteurSimule::RouteurSimule(OptionsRouteur options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_routeros(m_options)
{
}

// Les connexions servent des réponses qui lisent le RouterOS en mémoire : elles partent avant.
RouteurSimule::~RouteurSimule() { qDeleteAll(m_connexions); }

quint16 RouteurSimule::ecouter(quint16 port, const QHostAddress& adresse)
{
    return ecouterSur(new EcouteApi(std::nullopt, this), port, adresse);
}

quint16 RouteurSimule::ecouterTls(const std::optional<IdentiteTls>& identite, quint16 port,
                                  const QHostAddress& adresse)
{
    return ecouterSur(new EcouteApi(configurationServeurTls(identite), this), port, adresse);
}

quint16 RouteurSimule::ecouterSur(EcouteApi* ecoute, quint16 port, const QHostAddress& adresse)
{
    if (!ecoute->listen(adresse, port)) {
        delete ecoute;
        return 0;
    }
    connect(ecoute, &QTcpServer::newConnection, this, [this, ecoute] { accepter(ecoute); });
    m_ecoutes.append(ecoute);
    return ecoute->serverPort();
}

void RouteurSimule::changerIdentiteTls(const std::optional<IdentiteTls>& identite)
{
    const QSslConfiguration configuration = configurationServeurTls(identite);
    for (EcouteApi* ecoute : std::as_const(m_ecoutes)) {
        if (ecoute->estTls())
            ecoute->changerTls(configuration);
    }
}

void RouteurSimule::arreter()
{
    qDeleteAll(m_ecoutes);
    m_ecoutes.clear();
    couperConnexions();
}

void RouteurSimule::couperConnexions()
{
    // Une connexion qui se ferme se retire de la liste : on parcourt une copie.
    const QList<ConnexionApi*> connexions = m_connexions;
    for (ConnexionApi* connexion : connexions)
        connexion->fermer();
}

void RouteurSimule::accepter(EcouteApi* ecoute)
{
    while (QTcpSocket* socket = ecoute->nextPendingConnection()) {
        auto* connexion = new ConnexionApi(++m_connexionsAcceptees, socket, *this);
        m_connexions.append(connexion);
        connect(connexion, &ConnexionApi::fermee, this, [this, connexion](int numero) {
            m_connexions.removeOne(connexion);
            connexion->deleteLater();
            emit connexionFermee(numero);
        });
    }
}

void RouteurSimule::couperApres(int phrases, int executesSansReponse)
{
    m_pannes.couperApres = phrases;
    m_pannes.executesSansReponse = executesSansReponse;
}

void RouteurSimule::couperAuProchainOrdre() { m_pannes.couperAuProchainOrdre = true; }

void RouteurSimule::rendreMuet(bool muet) { m_pannes.muet = muet; }

void RouteurSimule::repondreFatal(const QString& raison) { m_pannes.fatale = raison; }

void RouteurSimule::refuserConnexions(bool refuser) { m_pannes.refuserConnexions = refuser; }

void RouteurSimule::refuserCommande(const QString& commande, const QString& message)
{
    m_pannes.commandesRefusees.insert(commande, message);
}

void RouteurSimule::accepterCommande(const QString& commande)
{
    m_pannes.commandesRefusees.remove(commande);
}

void RouteurSimule::rendreHostile(quint64 graine) { m_pannes.hostilite.emplace(graine); }

void RouteurSimule::calmer() { m_pannes.hostilite.reset(); }

QList<Casse> RouteurSimule::cassesTirees() const
{
    return m_pannes.hostilite ? m_pannes.hostilite->journal() : QList<Casse>();
}

QList<QStringList> RouteurSimule::phrasesRecues(int connexion) const
{
    QList<QStringList> phrases;
    for (const PhraseRecue& phrase : m_phrases) {
        if (phrase.connexion == connexion)
            phrases.append(phrase.mots);
    }
    return phrases;
}

void RouteurSimule::noterPhrase(int connexion, const QStringList& mots)
{
    m_phrases.append({connexion, mots});
    emit phraseRecue(connexion, mots);
}

bool RouteurSimule::phraseEnvoyee()
{
    if (m_pannes.couperApres <= 0)
        return false;
    return --m_pannes.couperApres == 0;
}
