#include "home_controleur.h"

#include "app/store.h"
#include "donnees.h"
#include "routeros/routeros_client.h"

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
    if (m_client) {
        // La fermeture finit d'elle-même ; le client part ensuite par la boucle d'événements.
        m_client->close();
        m_client->deleteLater();
    }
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

void HomeControleur::demarrer(QObject* client, const QString& zoneId)
{
    auto* routeur = qobject_cast<RouterOsClient*>(client);
    Store* store = Store::instance();
    if (!routeur || m_donnees || !store)
        return;
    routeur->setParent(this);
    m_client = routeur;
    Routeur zone;
    for (const Routeur& r : store->routeurs()) {
        if (r.id == zoneId)
            zone = r;
    }
    m_donnees = new Donnees(routeur, zone, store, this);
    emit donneesChanged();
    m_donnees->rafraichirTout();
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
