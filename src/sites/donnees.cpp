#include "donnees.h"

#include "app/store.h"
#include "hotspot/cles_mois.h"
#include "routeros/erreurs.h"
#include "routeros/infos_routeur.h"
#include "routeros/routeros_commands.h"
#include "sales/totaux.h"

Donnees::Donnees(RouterOsClient* client, Routeur zone, Store* store, QObject* parent)
    : QObject(parent)
    , m_client(client)
    , m_zone(std::move(zone))
    , m_store(store)
{
}

QString Donnees::nomZone() const { return m_zone.nom.isEmpty() ? m_zone.hote : m_zone.nom; }

QStringList Donnees::clesVentes() const { return clesMoisRecents(m_historiqueComplet ? 12 : 2); }

QCoro::Task<> Donnees::rafraichirTout()
{
    QPointer<Donnees> garde(this);
    if (!m_client)
        co_return;
    const bool groupe = m_client->estRelais();
    try {
        if (groupe)
            co_await rafraichirGroupe();
        else
            co_await rafraichirSequentiel();
    } catch (const std::exception& e) {
        if (garde)
            echec(e);
    }
}

// La ressource puis les sessions, chacune montrée dès qu'elle arrive. Faux quand l'objet a disparu
// pendant l'attente.
QCoro::Task<bool> Donnees::lireRessourceEtActifs()
{
    QPointer<Donnees> garde(this);
    RouterOsClient* client = m_client;
    const Ligne ressource = co_await RouterOsCommands::systemResource(client);
    if (!garde)
        co_return false;
    m_ressource = ressource;
    emit changed();
    const Resultat actifs = co_await RouterOsCommands::hotspotActive(client);
    if (!garde)
        co_return false;
    m_actifs = actifs;
    m_erreur.reset();
    emit changed();
    co_return true;
}

// Connexion directe : chaque lecture attend la précédente, et chacune se montre dès qu'elle arrive.
QCoro::Task<> Donnees::rafraichirSequentiel()
{
    QPointer<Donnees> garde(this);
    RouterOsClient* client = m_client;
    if (!co_await lireRessourceEtActifs())
        co_return;

    // Le numéro de série ne fait jamais échouer le rafraîchissement.
    std::optional<InfosRouteur> infos;
    try {
        infos = co_await lireInfos(client);
    } catch (const std::exception&) {
        infos.reset();
    }
    if (!garde)
        co_return;
    if (infos)
        retenirSerie(infos->serie);

    const Resultat profils = co_await RouterOsCommands::hotspotProfilesRaw(client);
    if (!garde)
        co_return;
    rangerForfaits(profils);
    const Resultat utilisateurs = co_await RouterOsCommands::hotspotUsers(client);
    if (!garde)
        co_return;
    m_utilisateurs = utilisateurs;
    ++m_utilisateursCharges;
    emit changed();

    const Resultat scripts = co_await RouterOsCommands::salesScripts(client, clesVentes());
    if (!garde)
        co_return;
    EntreeTotaux entree{m_utilisateurs, scripts};
    const ResultatTotaux totaux = co_await calculerTotauxEnArrierePlan(std::move(entree));
    if (!garde)
        co_return;
    rangerTotaux(totaux);
    m_erreur.reset();
    emit changed();
}

// À travers le relais : une seule requête lit tout.
QCoro::Task<> Donnees::rafraichirGroupe()
{
    QPointer<Donnees> garde(this);
    const InfosOuverture infos = co_await RouterOsCommands::ouvertureZone(m_client, clesVentes());
    if (!garde)
        co_return;
    m_ressource = infos.ressource;
    m_actifs = infos.actifs;
    retenirSerie(infos.serie);
    rangerForfaits(infos.profils);
    m_utilisateurs = infos.utilisateurs;
    ++m_utilisateursCharges;

    EntreeTotaux entree{m_utilisateurs, infos.ventes};
    const ResultatTotaux totaux = co_await calculerTotauxEnArrierePlan(std::move(entree));
    if (!garde)
        co_return;
    rangerTotaux(totaux);
    m_erreur.reset();
    emit changed();
}

QCoro::Task<> Donnees::rafraichirLeger()
{
    QPointer<Donnees> garde(this);
    if (!m_client)
        co_return;
    try {
        co_await lireRessourceEtActifs();
    } catch (const std::exception& e) {
        if (garde)
            echec(e);
    }
}

QCoro::Task<> Donnees::rafraichirVentes()
{
    QPointer<Donnees> garde(this);
    if (!m_client)
        co_return;
    m_chargementVentes = true;
    emit changed();
    try {
        const Resultat scripts =
            co_await RouterOsCommands::salesScripts(m_client, clesMoisRecents(12));
        if (!garde)
            co_return;
        EntreeTotaux entree{m_utilisateurs, scripts};
        const ResultatTotaux totaux = co_await calculerTotauxEnArrierePlan(std::move(entree));
        if (!garde)
            co_return;
        rangerTotaux(totaux);
        m_historiqueComplet = true;
        m_erreur.reset();
    } catch (const std::exception& e) {
        if (!garde)
            co_return;
        m_erreur = lisible(e);
    }
    m_chargementVentes = false;
    emit changed();
}

void Donnees::chargerHistoriqueVentesComplet()
{
    if (m_historiqueComplet || m_chargementVentes)
        return;
    rafraichirVentes();
}

void Donnees::retenirSerie(const QString& serie)
{
    if (serie.isEmpty() || serie == m_zone.serie)
        return;
    m_zone.serie = serie;
    // Rangée sans attendre ; un échec de l'enregistrement est sans conséquence ici.
    if (m_store)
        m_store->ajouterOuMettreAJour(m_zone);
}

void Donnees::rangerForfaits(const Resultat& lignes)
{
    QMap<QString, Forfait> profils;
    for (const Ligne& ligne : lignes)
        profils.insert(ligne.valeur(u"name"), Forfait::depuisRouteur(ligne));
    m_profils = std::move(profils);
}

void Donnees::rangerTotaux(const ResultatTotaux& totaux)
{
    m_ventes = totaux.ventes;
    m_jamaisUtilises = totaux.jamaisUtilises;
    m_aujourdhui = totaux.aujourdhui;
    m_mois = totaux.mois;
    m_septJours = totaux.septJours;
    ++m_ventesCalculees;
}

void Donnees::echec(const std::exception& erreur)
{
    m_erreur = lisible(erreur);
    emit changed();
}

QVariantMap Donnees::ressourceQml() const
{
    QVariantMap carte;
    for (const auto& [nom, valeur] : m_ressource.attributs())
        carte.insert(nom, valeur);
    return carte;
}

QVariantList Donnees::septJoursQml() const
{
    QVariantList jours;
    for (const qint64 montant : m_septJours)
        jours.append(double(montant));
    return jours;
}
