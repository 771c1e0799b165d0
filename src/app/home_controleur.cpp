#include "home_controleur.h"

#include "app/store.h"
#include "app/tache.h"
#include "sites/donnees.h"

#include <QColor>

namespace {

struct Onglet {
    const char* libelle;
    const char* icone;
    QRgb couleur;
};

constexpr Onglet tableOnglets[] = {
    {"Accueil", "dashboard", 0xFF2E7CF6},           {"Connectés", "wifi", 0xFF06AED4},
    {"Tickets", "confirmation_number", 0xFFF79009}, {"Forfaits", "sell", 0xFF7A5AF8},
    {"Ventes", "insert_chart", 0xFF12B76A},         {"Vendeurs", "people", 0xFFF63D68},
};

} // namespace

HomeControleur::HomeControleur(QObject* parent)
    : QObject(parent)
{
}

HomeControleur::~HomeControleur()
{
    delete m_donnees;
    if (m_client && m_client->parent() == this)
        libererClient(m_client);
}

void HomeControleur::setClient(RouterOsClient* client)
{
    m_client = client;
    emit entreesChanged();
}

void HomeControleur::setZone(const Routeur& zone)
{
    m_zone = zone;
    emit entreesChanged();
}

void HomeControleur::setZoneQml(const QVariant& zone)
{
    if (zone.canConvert<Routeur>())
        setZone(zone.value<Routeur>());
}

QVariantList HomeControleur::onglets() const
{
    QVariantList liste;
    for (const Onglet& o : tableOnglets)
        liste.append(QVariantMap{{QStringLiteral("libelle"), QString::fromUtf8(o.libelle)},
                                 {QStringLiteral("icone"), QString::fromLatin1(o.icone)},
                                 {QStringLiteral("couleur"), QColor::fromRgb(o.couleur)}});
    return liste;
}

void HomeControleur::componentComplete()
{
    Store* store = Store::instance();
    // Un client n'a qu'un propriétaire : la liste des zones le garde jusqu'à ce qu'un accueil le
    // prenne, et un accueil ne le prend pas à un autre. Sans la zone, pas de données : une zone
    // vide finirait rangée dans la liste par la mise à jour de sa série.
    if (!m_client || !store || m_donnees || m_zone.id.isEmpty() ||
        qobject_cast<HomeControleur*>(m_client->parent()))
        return;
    m_client->setParent(this);
    m_donnees = new Donnees(m_client, m_zone, store, this);
    emit donneesChanged();
    lancerTache(m_donnees->rafraichirTout());
}

void HomeControleur::aller(int index)
{
    if (index < 0 || index >= int(std::size(tableOnglets)))
        return;
    m_historique.append(index);
    while (m_historique.size() > historiqueMax)
        m_historique.removeFirst();
    emit ongletChanged();
    if (index == ongletVentes && m_donnees)
        m_donnees->chargerHistoriqueVentesComplet();
}

bool HomeControleur::retour()
{
    if (m_historique.size() < 2)
        return false;
    m_historique.removeLast();
    emit ongletChanged();
    return true;
}
