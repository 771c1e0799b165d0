// Les opérations du Store qui passent par le compte : sauvegarde, restauration, oubli d'une zone
// et départ du compte.
#include "app/store.h"
#include "app/tache.h"
#include "gestion_compte.h"
#include "reglages_zone.h"
#include "zone_serveur.h"

#include <QSet>

// Un nouveau compte remplace le précédent (les tests d'écrans en branchent un par ouverture) :
// une demande ne part qu'une fois.
void Store::brancherCompte(GestionCompte& compte)
{
    m_compte = &compte;
    disconnect(this, &Store::sauvegardeServeurDemandee, this, nullptr);
    disconnect(this, &Store::effacementServeurDemande, this, nullptr);
    connect(this, &Store::sauvegardeServeurDemandee, this,
            [this] { lancerTache(sauvegarderSurServeur()); });
    connect(this, &Store::effacementServeurDemande, this,
            [this](const QString& id) { lancerTache(oublierSurServeur(id)); });
}

nlohmann::ordered_json Store::zonesPourServeur() const
{
    nlohmann::ordered_json zones = nlohmann::ordered_json::array();
    for (const Routeur& zone : routeurs()) {
        // Son adresse n'a de sens que sur cet ordinateur, le temps d'un lancement.
        if (!zone.demonstration)
            zones.push_back(versServeur(zone, reglagesPourServeur(*this, zone.id)));
    }
    return zones;
}

// La liste est lue quand le tour vient, pas à la demande : c'est la dernière qui part.
QCoro::Task<bool> Store::sauvegarderSurServeur()
{
    const auto tour = co_await m_fileCompte.attendreSonTour();
    if (!tour)
        co_return false;
    const nlohmann::ordered_json zones = zonesPourServeur();
    if (zones.empty())
        co_return true;
    if (!m_compte)
        co_return false;
    co_return co_await m_compte->envoyerZones(zones);
}

QCoro::Task<std::optional<int>> Store::restaurerDepuisServeur()
{
    const auto tour = co_await m_fileCompte.attendreSonTour();
    if (!tour || !m_compte)
        co_return 0;
    QPointer<Store> garde(this);
    const std::optional<QList<nlohmann::ordered_json>> objets = co_await m_compte->zonesDuServeur();
    // Service injoignable ou refus : un échec, que la connexion signale, pas « rien à ajouter ».
    if (!garde || !objets)
        co_return std::nullopt;

    // Tout est lu avant que rien ne soit écrit : une zone mal formée n'en laisse aucune trace.
    // Une zone supprimée ici pendant ce lancement peut être encore sur le serveur (son oubli
    // attend son tour derrière nous, ou a échoué) : elle compte comme connue et ne revient pas.
    QList<Routeur> liste = routeurs();
    QSet<QString> connues = m_zonesSupprimees;
    for (const Routeur& zone : liste)
        connues.insert(zone.id);
    QList<ZoneServeur> ajouts;
    for (const nlohmann::ordered_json& objet : *objets) {
        if (!objet.is_object())
            co_return std::nullopt;
        const auto reference = objet.find("reference");
        if (reference == objet.end() || reference->is_null())
            continue;
        // Une zone locale n'est jamais écrasée ; une référence reçue deux fois compte une fois.
        if (reference->is_string() &&
            connues.contains(QString::fromStdString(reference->get<std::string>())))
            continue;
        std::optional<ZoneServeur> lue = depuisServeur(objet);
        if (!lue)
            co_return std::nullopt;
        connues.insert(lue->zone.id);
        ajouts.append(std::move(*lue));
    }
    if (ajouts.isEmpty())
        co_return 0;

    for (const ZoneServeur& ajout : std::as_const(ajouts)) {
        if (ajout.reglages && !ajout.reglages->isEmpty())
            rangerReglagesDuServeur(*this, ajout.zone.id, *ajout.reglages);
        liste.append(ajout.zone);
    }
    co_await enregistrerRouteurs(std::move(liste));
    co_return static_cast<int>(ajouts.size());
}

// Un oubli passe après les sauvegardes lancées avant lui : une sauvegarde en retard ne fait pas
// revenir sur le serveur une zone supprimée.
QCoro::Task<> Store::oublierSurServeur(QString id)
{
    const auto tour = co_await m_fileCompte.attendreSonTour();
    if (tour && m_compte)
        co_await m_compte->effacerZoneServeur(std::move(id));
}

// Une zone enregistrée pendant l'envoi n'y était pas : la sauvegarde repart tant que la liste a
// changé, pour que rien ne disparaisse avec la liste vidée.
QCoro::Task<bool> Store::quitterCompte()
{
    const auto tour = co_await m_fileCompte.attendreSonTour();
    if (!tour || !m_compte)
        co_return false;
    QPointer<Store> garde(this);
    for (;;) {
        const nlohmann::ordered_json zones = zonesPourServeur();
        if (!zones.empty() && !co_await m_compte->envoyerZones(zones))
            co_return false;
        if (!garde || !m_compte)
            co_return false;
        if (zonesPourServeur() == zones)
            break;
    }
    co_await enregistrerRouteurs({});
    if (!garde || !m_compte)
        co_return false;
    co_await m_compte->effacer();
    co_return true;
}
