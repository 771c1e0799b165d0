#include "donnees.h"

#include "app/store.h"
#include "app/tache.h"
#include "avertissement_appareil.h"
#include "hotspot/cles_mois.h"
#include "routeros/erreurs.h"
#include "routeros/infos_routeur.h"
#include "routeros/routeros_commands.h"
#include "sales/totaux.h"

#include <algorithm>

namespace {

// Les ventes lues d'ordinaire, et une fois l'onglet des ventes ouvert.
constexpr int moisRecents = 2;
constexpr int moisHistorique = 12;

const QList<ModeleResultat::Role> rolesSessions = {
    {"cle", QStringLiteral(".id")},         {"utilisateur", QStringLiteral("user")},
    {"adresse", QStringLiteral("address")}, {"mac", QStringLiteral("mac-address")},
    {"duree", QStringLiteral("uptime")},
};

// Range une valeur qui a changé ; vrai quand elle a changé.
template <typename T>
bool changer(T& rangee, const T& lue)
{
    if (rangee == lue)
        return false;
    rangee = lue;
    return true;
}

// Une lecture partie avant celle qui a déjà rangé son sujet arrive trop tard : elle est laissée
// de côté. Sinon, elle devient la dernière rangée.
bool plusRecente(quint64 lecture, quint64& derniere)
{
    if (lecture < derniere)
        return false;
    derniere = lecture;
    return true;
}

} // namespace

Donnees::Donnees(RouterOsClient* client, Routeur zone, Store* store, QObject* parent)
    : QObject(parent)
    , m_client(client)
    , m_zone(std::move(zone))
    , m_store(store)
    , m_sessions(rolesSessions, this)
{
    if (m_store)
        connect(m_store, &Store::revisionChanged, this, &Donnees::relireZone);
}

void Donnees::relireZone()
{
    const QList<Routeur> routeurs = m_store->routeurs();
    const auto trouve = std::find_if(routeurs.begin(), routeurs.end(),
                                     [this](const Routeur& r) { return r.id == m_zone.id; });
    if (trouve == routeurs.end() || *trouve == m_zone)
        return;
    m_zone = *trouve;
    emit zoneChanged();
}

QString Donnees::nomZone() const { return m_zone.nom.isEmpty() ? m_zone.hote : m_zone.nom; }

int Donnees::moisALire() const { return m_historiqueComplet ? moisHistorique : moisRecents; }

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
            poserErreur(lisible(e));
    }
}

// La ressource puis les sessions, chacune montrée dès qu'elle arrive. Faux quand l'objet a disparu
// pendant l'attente.
QCoro::Task<bool> Donnees::lireRessourceEtActifs()
{
    QPointer<Donnees> garde(this);
    RouterOsClient* client = m_client;
    const quint64 lectureRessource = numeroterLecture();
    const Ligne ressource = co_await RouterOsCommands::systemResource(client);
    if (!garde)
        co_return false;
    rangerRessource(lectureRessource, ressource);
    const quint64 lectureActifs = numeroterLecture();
    const Resultat actifs = co_await RouterOsCommands::hotspotActive(client);
    if (!garde)
        co_return false;
    rangerActifs(lectureActifs, actifs);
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

    // Le mode d'appareil non plus : avant RouterOS 7.13 le menu n'existe pas, et un refus ou un
    // délai dépassé n'apprennent rien à l'exploitant.
    if (premiereLectureModeAppareil()) {
        std::optional<Ligne> modeAppareil;
        try {
            modeAppareil = co_await RouterOsCommands::modeAppareil(client);
        } catch (const std::exception&) {
            modeAppareil.reset();
        }
        if (!garde)
            co_return;
        if (modeAppareil)
            retenirModeAppareil(*modeAppareil);
    }

    const quint64 lectureForfaits = numeroterLecture();
    const Resultat profils = co_await RouterOsCommands::hotspotProfilesRaw(client);
    if (!garde)
        co_return;
    rangerForfaits(lectureForfaits, profils);
    const quint64 lectureUtilisateurs = numeroterLecture();
    const Resultat utilisateurs = co_await RouterOsCommands::hotspotUsers(client);
    if (!garde)
        co_return;
    rangerUtilisateurs(lectureUtilisateurs, utilisateurs);

    const int nombreMois = moisALire();
    const quint64 lectureVentes = numeroterLecture();
    Resultat scripts = co_await RouterOsCommands::salesScripts(client, clesMoisRecents(nombreMois));
    if (!garde)
        co_return;
    co_await calculerEtRangerTotaux(lectureVentes, nombreMois, std::move(scripts));
}

// À travers le relais : une seule requête lit tout.
QCoro::Task<> Donnees::rafraichirGroupe()
{
    QPointer<Donnees> garde(this);
    const int nombreMois = moisALire();
    const quint64 lecture = numeroterLecture();
    InfosOuverture infos = co_await RouterOsCommands::ouvertureZone(
        m_client, clesMoisRecents(nombreMois), premiereLectureModeAppareil());
    if (!garde)
        co_return;
    if (infos.modeAppareil)
        retenirModeAppareil(*infos.modeAppareil);
    rangerRessource(lecture, infos.ressource);
    rangerActifs(lecture, infos.actifs);
    retenirSerie(infos.serie);
    rangerForfaits(lecture, infos.profils);
    rangerUtilisateurs(lecture, infos.utilisateurs);
    co_await calculerEtRangerTotaux(lecture, nombreMois, std::move(infos.ventes));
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
            poserErreur(lisible(e));
    }
}

QCoro::Task<> Donnees::rafraichirVentes()
{
    QPointer<Donnees> garde(this);
    if (!m_client)
        co_return;
    setChargementVentes(true);
    try {
        const quint64 lecture = numeroterLecture();
        Resultat scripts =
            co_await RouterOsCommands::salesScripts(m_client, clesMoisRecents(moisHistorique));
        if (!garde)
            co_return;
        const bool present =
            co_await calculerEtRangerTotaux(lecture, moisHistorique, std::move(scripts));
        if (!present)
            co_return;
    } catch (const std::exception& e) {
        if (!garde)
            co_return;
        poserErreur(lisible(e));
    }
    setChargementVentes(false);
}

void Donnees::chargerHistoriqueVentesComplet()
{
    if (m_historiqueComplet || m_chargementVentes)
        return;
    lancerTache(rafraichirVentes());
}

QCoro::Task<bool> Donnees::calculerEtRangerTotaux(quint64 lecture, int nombreMois, Resultat scripts)
{
    QPointer<Donnees> garde(this);
    EntreeTotaux entree{m_utilisateurs, std::move(scripts)};
    const ResultatTotaux totaux = co_await calculerTotauxEnArrierePlan(std::move(entree));
    if (!garde)
        co_return false;
    rangerTotaux(lecture, nombreMois, totaux);
    co_return true;
}

void Donnees::retenirModeAppareil(const Ligne& modeAppareil)
{
    if (changer(m_avertissementAppareil, avertissementModeAppareil(modeAppareil)))
        emit avertissementAppareilChanged();
}

void Donnees::retenirSerie(const QString& serie)
{
    if (serie.isEmpty() || serie == m_zone.serie)
        return;
    m_zone.serie = serie;
    if (m_store)
        lancerTache(m_store->majSerie(m_zone.id, serie));
}

void Donnees::rangerRessource(quint64 lecture, const Ligne& ressource)
{
    if (!plusRecente(lecture, m_lectureRessource))
        return;
    if (changer(m_ressource, ressource))
        emit ressourceChanged();
}

void Donnees::rangerActifs(quint64 lecture, const Resultat& actifs)
{
    if (!plusRecente(lecture, m_lectureActifs))
        return;
    if (changer(m_actifs, actifs)) {
        m_sessions.remplacer(m_actifs);
        emit actifsChanged();
    }
    poserErreur(std::nullopt);
}

void Donnees::rangerForfaits(quint64 lecture, const Resultat& lignes)
{
    if (!plusRecente(lecture, m_lectureForfaits))
        return;
    QMap<QString, Forfait> profils;
    QStringList ordre;
    for (const Ligne& ligne : lignes) {
        const QString nom = ligne.valeur(u"name");
        if (!profils.contains(nom))
            ordre.append(nom);
        profils.insert(nom, Forfait::depuisRouteur(ligne));
    }
    const bool ordreChange = changer(m_ordreForfaits, ordre);
    if (changer(m_profils, profils) || ordreChange)
        emit forfaitsChanged();
}

QList<Forfait> Donnees::forfaitsEnVente() const
{
    QList<Forfait> liste;
    for (const QString& nom : m_ordreForfaits) {
        if (nom != u"default")
            liste.append(m_profils.value(nom));
    }
    return liste;
}

void Donnees::rangerUtilisateurs(quint64 lecture, const Resultat& utilisateurs)
{
    if (!plusRecente(lecture, m_lectureUtilisateurs))
        return;
    const bool change = changer(m_utilisateurs, utilisateurs);
    ++m_utilisateursCharges;
    if (change)
        emit utilisateursChanged();
    emit compteursChanged();
}

// Plus large d'abord, puis plus récente : douze mois rangés ne cèdent jamais la place à deux.
void Donnees::rangerTotaux(quint64 lecture, int nombreMois, const ResultatTotaux& totaux)
{
    if (std::pair(nombreMois, lecture) < std::pair(m_moisVentes, m_lectureVentes))
        return;
    m_moisVentes = nombreMois;
    m_lectureVentes = lecture;
    bool change = changer(m_ventes, totaux.ventes);
    change |= changer(m_jamaisUtilises, totaux.jamaisUtilises);
    change |= changer(m_aujourdhui, totaux.aujourdhui);
    change |= changer(m_mois, totaux.mois);
    change |= changer(m_septJours, totaux.septJours);
    ++m_ventesCalculees;
    if (change)
        emit ventesChanged();
    emit compteursChanged();
    if (nombreMois == moisHistorique && changer(m_historiqueComplet, true))
        emit historiqueChanged();
    poserErreur(std::nullopt);
}

void Donnees::poserErreur(std::optional<QString> erreur)
{
    if (changer(m_erreur, erreur))
        emit erreurChanged();
}

void Donnees::setChargementVentes(bool enCours)
{
    if (changer(m_chargementVentes, enCours))
        emit historiqueChanged();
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
