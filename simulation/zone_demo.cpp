#include "zone_demo.h"

#include "account/gestion_compte.h"
#include "account/zone_serveur.h"
#include "app/store.h"
#include "app/tache.h"
#include "activite_demo.h"
#include "donnees_demo.h"
#include "routeros/routeros_client.h"
#include "routeur_simule.h"
#include "service_simule.h"
#include "sites/donnees.h"

#include <QPointer>

namespace {

const QString emailDemo = QStringLiteral("demo@vantrel.test");
const QString motDePasseDemo = QStringLiteral("vantrel-demo");

} // namespace

ZoneDemo::ZoneDemo(QObject* parent)
    : QObject(parent)
{
}

ZoneDemo::~ZoneDemo()
{
    if (m_compte && GestionCompte::instance() == m_compte.get())
        GestionCompte::definirInstance(nullptr);
}

void ZoneDemo::ouvrir(const QVariantMap& options) { lancerTache(ouvrirZone(options)); }

QCoro::Task<> ZoneDemo::ouvrirZone(QVariantMap options)
{
    QPointer<ZoneDemo> garde(this);
    m_ouverte = false;
    m_donnees.reset();
    m_client.reset();
    emit ouverteChanged();
    OptionsRouteur demo;
    if (options.contains(QStringLiteral("version")))
        demo.version = options.value(QStringLiteral("version")).toString();
    m_activite.reset();
    m_routeur = std::make_unique<RouteurSimule>(demo);
    chargerDemonstration(m_routeur->routeros());
    if (const int acceleration = options.value(QStringLiteral("acceleration")).toInt();
        acceleration > 0) {
        m_activite = std::make_unique<ActiviteDemo>(m_routeur->routeros(), acceleration);
        m_activite->demarrer();
    }
    const quint16 port = m_routeur->ecouter();

    Routeur zone;
    zone.id = QStringLiteral("zone-demo");
    zone.nom = QStringLiteral("Akwa Nord");
    zone.hote = QStringLiteral("127.0.0.1");
    zone.port = port;
    zone.telephone = QStringLiteral("699 00 00 00");
    if (options.value(QStringLiteral("service")).toBool() && Store::instance()) {
        if (m_compte && GestionCompte::instance() == m_compte.get())
            GestionCompte::definirInstance(nullptr);
        m_compte.reset();
        m_service = std::make_unique<ServiceSimule>();
        m_service->ecouter();
        m_service->comptes().creerCompte(emailDemo, motDePasseDemo);
        AccesService acces;
        acces.adresse = m_service->adresse();
        m_compte = std::make_unique<GestionCompte>(*Store::instance(), acces);
        GestionCompte::definirInstance(m_compte.get());
        Store::instance()->brancherCompte(*m_compte);
        if (options.value(QStringLiteral("partagee")).toBool()) {
            const QString proprietaire = QStringLiteral("proprietaire@vantrel.test");
            m_service->comptes().creerCompte(proprietaire, motDePasseDemo);
            m_service->comptes().ajouterZone(proprietaire, versServeur(zone, QString()));
            m_service->comptes().partager(zone.id, emailDemo);
        } else {
            m_service->comptes().ajouterZone(emailDemo, versServeur(zone, QString()));
        }
        if (options.value(QStringLiteral("session"), true).toBool()) {
            co_await m_compte->connexion(emailDemo, motDePasseDemo);
            if (!garde)
                co_return;
            co_await Store::instance()->ajouterOuMettreAJour(zone);
            if (!garde)
                co_return;
        }
    }
    m_client = std::make_unique<RouterOsClient>(zone.hote, port, false);
    co_await m_client->connect(zone.utilisateur, QString());
    if (!garde)
        co_return;
    m_donnees = std::make_unique<Donnees>(m_client.get(), zone, Store::instance());
    co_await m_donnees->rafraichirTout();
    if (!garde)
        co_return;
    m_ouverte = true;
    emit ouverteChanged();
}

void ZoneDemo::enregistrer()
{
    if (m_donnees && Store::instance())
        lancerTache(Store::instance()->ajouterOuMettreAJour(m_donnees->zone()));
}

void ZoneDemo::retirer()
{
    if (m_donnees && Store::instance())
        lancerTache(Store::instance()->supprimerRouteur(m_donnees->zone().id));
}

void ZoneDemo::nettoyer()
{
    Store* store = Store::instance();
    if (!store)
        return;
    lancerTache(store->enregistrerRouteurs({}));
    lancerTache(store->rangerJeton(QString()));
    // Le test suivant part sans service de comptes, comme une application qui n'en a pas.
    if (m_compte && GestionCompte::instance() == m_compte.get())
        GestionCompte::definirInstance(nullptr);
}

void ZoneDemo::refuser(const QString& commande, const QString& message)
{
    if (m_routeur)
        m_routeur->refuserCommande(commande, message);
}

void ZoneDemo::retenirTunnel(int etats)
{
    if (m_service)
        m_service->relais().retenirTunnel(etats);
}

void ZoneDemo::partagerAvec(const QString& email, bool inscrite)
{
    if (!m_service || !m_donnees)
        return;
    if (inscrite)
        m_service->comptes().creerCompte(email, motDePasseDemo);
    m_service->comptes().partager(m_donnees->zone().id, email);
}

QString ZoneDemo::dernierCode(const QString& email) const
{
    if (!m_service)
        return {};
    return m_service->comptes()
        .dernierCode(email.isEmpty() ? emailDemo : email)
        .value_or(QString());
}

void ZoneDemo::retarderService(const QString& action, int ms)
{
    if (m_service)
        m_service->retarder(action, std::chrono::milliseconds(ms));
}

void ZoneDemo::figer()
{
    if (m_routeur)
        m_routeur->rendreMuet(true);
}

QStringList ZoneDemo::utilisateurs() const
{
    QStringList noms;
    if (m_routeur)
        for (const Element& e : m_routeur->routeros().elements(QStringLiteral("/ip/hotspot/user")))
            noms.append(e.valeur(u"name"));
    return noms;
}

void ZoneDemo::poserUtilisateur(const QString& nom, const QString& forfait,
                                const QString& commentaire)
{
    if (m_routeur)
        m_routeur->routeros().ajouter(QStringLiteral("/ip/hotspot/user"),
                                      {{QStringLiteral("name"), nom},
                                       {QStringLiteral("password"), nom},
                                       {QStringLiteral("profile"), forfait},
                                       {QStringLiteral("comment"), commentaire}});
}

void ZoneDemo::annoncer(const QVariantList& annonces)
{
    Store* store = Store::instance();
    if (!store)
        return;
    QList<Annonce> rangees;
    for (const QVariant& a : annonces) {
        Annonce annonce;
        const QVariantMap carte = a.toMap();
        for (auto it = carte.begin(); it != carte.end(); ++it)
            annonce.insert(it.key(), it.value().toString());
        rangees.append(annonce);
    }
    store->setAnnonces(rangees);
}
