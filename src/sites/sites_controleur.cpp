#include "sites_controleur.h"

#include "app/store.h"
#include "routeros/routeros_client.h"

#include <QColor>
#include <QPointer>

namespace {

SitesControleur::OuvertureParRelais s_ouvertureParRelais;

constexpr QRgb couleurs[] = {0xFF2E7CF6, 0xFF12B76A, 0xFF7A5AF8,
                             0xFFF79009, 0xFF06AED4, 0xFFF63D68};

QVariantMap carte(const Routeur& zone, qsizetype position)
{
    QString adresse = zone.hote + u':' + QString::number(zone.port);
    if (zone.tls)
        adresse += QStringLiteral("  ·  TLS");
    return {{QStringLiteral("id"), zone.id},
            {QStringLiteral("titre"), zone.nom.isEmpty() ? zone.hote : zone.nom},
            {QStringLiteral("adresse"), adresse},
            {QStringLiteral("couleur"), SitesControleur::couleurCarte(position)},
            {QStringLiteral("distant"), zone.distant.has_value() && !zone.distant->isEmpty()}};
}

} // namespace

void SitesControleur::definirOuvertureParRelais(OuvertureParRelais ouverture)
{
    s_ouvertureParRelais = std::move(ouverture);
}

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
    for (qsizetype i = 0; i < routeurs.size(); ++i)
        zones.append(carte(routeurs[i], i));
    m_zones = zones;
    emit zonesChanged();
}

void SitesControleur::ouvrir(const QString& id)
{
    if (m_enOuverture.isEmpty())
        ouvrirZone(id);
}

void SitesControleur::zoneFermee() { setEnOuverture({}); }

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
    const Routeur zone = *trouve;
    QPointer<SitesControleur> garde(this);
    setEnOuverture(id);

    auto client = std::make_unique<RouterOsClient>(zone.hote, zone.port, zone.tls, store);
    bool connecte = false;
    try {
        co_await client->connect(zone.utilisateur, zone.motDePasse);
        connecte = true;
    } catch (const std::exception&) {
        // L'erreur de la connexion directe n'est pas montrée : le relais vient ensuite, ou le
        // message qui dit comment joindre la zone de loin.
        connecte = false;
    }
    if (!connecte) {
        co_await client->close();
        client.reset();
        const bool distant = zone.distant.has_value() && !zone.distant->isEmpty();
        if (distant && s_ouvertureParRelais) {
            const OuvertureParRelais ouverture = s_ouvertureParRelais;
            client = co_await ouverture(zone);
        }
    }
    if (!garde)
        co_return;
    if (!client) {
        emit message(QStringLiteral("Routeur injoignable. Activez l'accès à distance depuis les "
                                    "réglages, en étant sur place."));
        setEnOuverture({});
        co_return;
    }
    emit zoneOuverte(client.release(), id);
}

void SitesControleur::setEnOuverture(const QString& id)
{
    if (id == m_enOuverture)
        return;
    m_enOuverture = id;
    emit enOuvertureChanged();
}
