#include "proposition_acces.h"

#include "app/store.h"
#include "app/tache.h"
#include "routeros/routeros_client.h"
#include "routeros/routeros_commands.h"
#include "sites/client_zone.h"
#include "sites/donnees.h"

#include <QPointer>

PropositionAcces::PropositionAcces(QObject* parent)
    : QObject(parent)
{
}

PropositionAcces::~PropositionAcces() { fermer(); }

void PropositionAcces::joindre(const QString& zoneId) { lancerTache(joindreZone(zoneId)); }

QCoro::Task<> PropositionAcces::joindreZone(QString zoneId)
{
    Store* store = Store::instance();
    if (!store || m_client)
        co_return;
    Routeur zone;
    for (const Routeur& r : store->routeurs())
        if (r.id == zoneId)
            zone = r;
    if (zone.id.isEmpty())
        co_return;
    QPointer<PropositionAcces> garde(this);
    m_client = std::make_unique<RouterOsClient>(zone.hote, zone.port, zone.tls, store);
    QPointer<RouterOsClient> client = m_client.get();
    bool joignable = false;
    try {
        co_await client->connect(zone.utilisateur, zone.motDePasse);
        co_await RouterOsCommands::systemResource(exigerClient(client));
        joignable = true;
    } catch (const std::exception&) {
        joignable = false;
    }
    if (!garde || !client)
        co_return;
    m_donnees = std::make_unique<Donnees>(client, zone, store);
    emit pretes(joignable);
}

void PropositionAcces::fermer()
{
    m_donnees.reset();
    if (m_client)
        libererClient(m_client.release());
}
