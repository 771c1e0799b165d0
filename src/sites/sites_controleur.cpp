#include "sites_controleur.h"

#include "app/store.h"
#include "app/tache.h"
#include "client_zone.h"
#include "remote/client_relais.h"
#include "remote/distant.h"
#include "routeur_demonstration.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_client.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>

namespace {

bool aDistant(const Routeur& zone) { return zone.distant.has_value() && !zone.distant->isEmpty(); }

constexpr QRgb couleurs[] = {0xFF2E7CF6, 0xFF12B76A, 0xFF7A5AF8,
                             0xFFF79009, 0xFF06AED4, 0xFFF63D68};

QVariantMap carte(const Routeur& zone, qsizetype position)
{
    // Son port change à chaque lancement : il ne dirait rien.
    QString adresse = zone.demonstration ? QStringLiteral("Routeur de démonstration")
                                         : zone.hote + u':' + QString::number(zone.port);
    if (zone.tls)
        adresse += QStringLiteral("  ·  TLS");
    return {{QStringLiteral("id"), zone.id},
            {QStringLiteral("titre"), zone.nom.isEmpty() ? zone.hote : zone.nom},
            {QStringLiteral("adresse"), adresse},
            {QStringLiteral("couleur"), SitesControleur::couleurCarte(position)},
            {QStringLiteral("distant"), aDistant(zone)},
            {QStringLiteral("demonstration"), zone.demonstration}};
}

} // namespace

SitesControleur::SitesControleur(QObject* parent)
    : QObject(parent)
{
    if (Store* store = Store::instance()) {
        connect(store, &Store::revisionChanged, this, &SitesControleur::recharger);
        connect(store, &Store::routeursProtegesChanged, this, &SitesControleur::protegeChanged);
    }
    recharger();
}

QColor SitesControleur::couleurCarte(qsizetype position)
{
    return QColor::fromRgb(couleurs[position % std::size(couleurs)]);
}

bool SitesControleur::protege() const
{
    const Store* store = Store::instance();
    return !store || store->routeursProteges();
}

void SitesControleur::recharger()
{
    const Store* store = Store::instance();
    const QList<Routeur> routeurs = store ? store->routeurs() : QList<Routeur>();
    QVariantList zones;
    m_zonesDistantes.clear();
    for (qsizetype i = 0; i < routeurs.size(); ++i) {
        zones.append(carte(routeurs[i], i));
        if (aDistant(routeurs[i]))
            m_zonesDistantes.append(routeurs[i].id);
    }
    m_zones = zones;
    emit zonesChanged();
    emit etatsChanged();
    lancerTache(interrogerEtats());
}

QVariantMap SitesControleur::etats() const
{
    // Les états restent connus toute la vie de l'écran, mais une zone qui a perdu son accès à
    // distance n'en a plus : son point redevient gris.
    QVariantMap etats;
    for (const QString& id : m_zonesDistantes) {
        if (m_etats.contains(id))
            etats.insert(id, m_etats.value(id));
    }
    return etats;
}

QCoro::Task<> SitesControleur::interrogerEtats()
{
    const Store* store = Store::instance();
    if (!store)
        co_return;
    const quint64 tournee = ++m_tournee;
    QPointer<SitesControleur> garde(this);
    for (const Routeur& zone : store->routeurs()) {
        if (!aDistant(zone))
            continue;
        const std::optional<EtatDistant> etat = co_await Distant::etat(*zone.distant);
        // L'écran est parti, ou la liste a été rechargée : une autre tournée a pris la suite.
        if (!garde || tournee != m_tournee)
            co_return;
        if (etat)
            m_etats.insert(zone.id, etat->enLigne ? QStringLiteral("en_ligne")
                                                  : QStringLiteral("hors_ligne"));
        else
            m_etats.remove(zone.id);
        emit etatsChanged();
    }
}

void SitesControleur::ouvrir(const QString& id)
{
    if (m_enOuverture.isEmpty())
        lancerTache(ouvrirZone(id));
}

void SitesControleur::zoneFermee() { setEnOuverture({}); }

void SitesControleur::essayerDemonstration()
{
    if (m_enOuverture.isEmpty())
        lancerTache(ouvrirDemonstration());
}

QCoro::Task<> SitesControleur::ouvrirDemonstration()
{
    Store* store = Store::instance();
    if (!store)
        co_return;
    const QList<Routeur> routeurs = store->routeurs();
    const auto existante = std::find_if(routeurs.begin(), routeurs.end(),
                                        [](const Routeur& r) { return r.demonstration; });
    QString id;
    if (existante != routeurs.end()) {
        id = existante->id;
    } else {
        Routeur zone;
        zone.id = QStringLiteral("demonstration-") +
                  QString::number(QDateTime::currentMSecsSinceEpoch());
        zone.nom = QStringLiteral("Démonstration");
        zone.hote = QStringLiteral("127.0.0.1");
        zone.port = 0;
        zone.demonstration = true;
        id = zone.id;
        QPointer<SitesControleur> garde(this);
        co_await store->ajouterOuMettreAJour(std::move(zone));
        if (!garde)
            co_return;
    }
    co_await ouvrirZone(id);
}

QCoro::Task<> SitesControleur::ouvrirZone(QString id)
{
    Store* store = Store::instance();
    if (!store || !m_enOuverture.isEmpty())
        co_return;
    const QList<Routeur> routeurs = store->routeurs();
    const auto trouve = std::find_if(routeurs.begin(), routeurs.end(),
                                     [&](const Routeur& r) { return r.id == id; });
    if (trouve == routeurs.end())
        co_return;
    Routeur zone = *trouve;
    QPointer<SitesControleur> garde(this);
    setEnOuverture(id);

    if (zone.demonstration) {
        try {
            zone.port = co_await RouteurDemonstration::instance().port();
        } catch (const std::exception& e) {
            if (garde) {
                emit message(QString::fromUtf8(e.what()));
                setEnOuverture({});
            }
            co_return;
        }
        if (!garde)
            co_return;
    }

    auto client = std::make_unique<RouterOsClient>(zone.hote, zone.port, zone.tls, store);
    bool connecte = false;
    bool certificatChange = false;
    try {
        co_await client->connect(zone.utilisateur, zone.motDePasse);
        connecte = true;
    } catch (const CertificatChange&) {
        certificatChange = true;
    } catch (const std::exception&) {
        // L'erreur de la connexion directe n'est pas montrée : le relais vient ensuite, ou le
        // message qui dit comment joindre la zone de loin.
    }
    if (!garde)
        co_return;
    if (connecte) {
        remettre(std::move(client), zone);
        co_return;
    }
    co_await client->close();
    client.reset();
    if (!garde)
        co_return;
    if (certificatChange) {
        // Pas de relais non plus : le routeur qui répond n'est peut-être pas celui de la zone, et
        // seul l'opérateur peut dire s'il lui fait confiance.
        emit message(QStringLiteral("Le certificat du routeur a changé. Vérifiez-le dans la fiche "
                                    "de la zone avant de lui faire confiance."));
        setEnOuverture({});
        emit certificatAVerifier(zone.id);
        co_return;
    }
    if (!aDistant(zone)) {
        emit message(QStringLiteral("Routeur injoignable. Activez l'accès à distance depuis les "
                                    "réglages, en étant sur place."));
        setEnOuverture({});
        co_return;
    }

    QString echec;
    try {
        client = co_await ouvrirParRelais(zone);
    } catch (const std::exception& e) {
        echec = lisible(e);
    }
    if (!garde)
        co_return;
    if (!client) {
        emit message(echec);
        setEnOuverture({});
        co_return;
    }
    emit message(QStringLiteral("Connecté à distance"));
    remettre(std::move(client), zone);
}

void SitesControleur::remettre(std::unique_ptr<RouterOsClient> client, const Routeur& zone)
{
    client->setParent(this);
    const QPointer<RouterOsClient> remis = client.release();
    emit zoneOuverte(remis, zone);
    // Aucun accueil ne l'a pris (pas créé, ou détruit avant d'avoir démarré) : la zone n'est pas
    // ouverte.
    if (remis && remis->parent() == this) {
        libererClient(remis);
        setEnOuverture({});
    }
}

void SitesControleur::setEnOuverture(const QString& id)
{
    if (id == m_enOuverture)
        return;
    m_enOuverture = id;
    emit enOuvertureChanged();
}
