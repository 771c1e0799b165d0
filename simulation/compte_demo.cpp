#include "compte_demo.h"

#include "account/gestion_compte.h"
#include "app/store.h"
#include "app/tache.h"
#include "service_simule.h"

#include <QPointer>

namespace {

const QString email = QStringLiteral("demo@vantrel.test");
const QString motDePasse = QStringLiteral("vantrel-demo");
const QString reference = QStringLiteral("zone-demo");

} // namespace

CompteDemo::CompteDemo(QObject* parent)
    : QObject(parent)
    , m_service(std::make_unique<ServiceSimule>())
{
    m_service->ecouter();
    m_service->comptes().creerCompte(email, motDePasse);
    m_service->comptes().ajouterZone(email, nlohmann::ordered_json{{"reference", "zone-demo"}});
}

CompteDemo::~CompteDemo() = default;

void CompteDemo::ouvrir(const QStringList& vendeurs) { lancerTache(ouvrirCompte(vendeurs)); }

QCoro::Task<> CompteDemo::ouvrirCompte(QStringList vendeurs)
{
    Store* store = Store::instance();
    if (!store || (GestionCompte::instance() && GestionCompte::instance() != m_compte.get()))
        co_return;
    if (!m_compte) {
        AccesService acces;
        acces.adresse = m_service->adresse();
        m_compte = std::make_unique<GestionCompte>(*store, acces);
        GestionCompte::definirInstance(m_compte.get());
    }
    QPointer<CompteDemo> garde(this);
    co_await m_compte->connexion(email, motDePasse);
    for (const QString& nom : vendeurs) {
        if (!garde)
            co_return;
        co_await m_compte->ajouterVendeur(reference, nom);
    }
    if (!garde)
        co_return;
    m_pret = true;
    emit pretChanged();
}

void CompteDemo::fermer() { lancerTache(fermerCompte()); }

QCoro::Task<> CompteDemo::fermerCompte()
{
    if (!m_compte)
        co_return;
    QPointer<CompteDemo> garde(this);
    co_await m_compte->effacer();
    if (!garde)
        co_return;
    m_pret = false;
    emit pretChanged();
}

QStringList CompteDemo::vendeurs() const { return m_service->comptes().vendeursDe(reference); }

void CompteDemo::garderVendeursLocaux(const QStringList& noms)
{
    Store* store = Store::instance();
    if (!store)
        return;
    store->setVendeursLocaux(reference, noms);
    store->setEnvoiVendeursPropose(reference, false);
}
