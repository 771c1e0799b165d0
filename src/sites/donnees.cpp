#include "donnees.h"

#include "app/store.h"
#include "app/tache.h"
#include "avertissement_appareil.h"
#include "hotspot/cles_mois.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_commands.h"
#include "sales/archive_ventes.h"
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
    try {
        if (m_client->estRelais())
            co_await rafraichirGroupe();
        else
            co_await rafraichirDirect();
    } catch (const std::exception& e) {
        if (garde)
            poserErreur(lisible(e));
    }
}

// La ressource puis les sessions, chacune montrée dès qu'elle arrive.
QList<Donnees::Lecture> Donnees::lecturesRessourceEtActifs()
{
    const quint64 lectureRessource = numeroterLecture();
    const quint64 lectureActifs = numeroterLecture();
    return {
        {RouterOsCommands::phraseRessource(),
         [this, lectureRessource](const Resultat& lignes) {
             rangerRessource(lectureRessource, lignes.isEmpty() ? Ligne() : lignes.first());
         }},
        {RouterOsCommands::phraseActifs(),
         [this, lectureActifs](const Resultat& lignes) { rangerActifs(lectureActifs, lignes); }},
    };
}

QCoro::Task<std::optional<QString>> Donnees::lire(QList<Lecture> lectures)
{
    QPointer<Donnees> garde(this);
    QList<QStringList> phrases;
    phrases.reserve(lectures.size());
    for (const Lecture& lecture : std::as_const(lectures))
        phrases.append(lecture.phrase);
    std::optional<QString> echec;
    RouterOsClient::SuiteRafale suite = [&](int indice, const RouterOsClient::ReponseRafale& r) {
        if (!garde || echec)
            return;
        const Lecture& lecture = lectures[indice];
        if (r.etat == EtatPhrase::faite)
            lecture.ranger(r.lignes);
        else if (lecture.requise)
            echec = RouterOsCommands::texteEchec(r);
    };
    co_await RouterOsCommands::lireEnsemble(m_client, std::move(phrases), std::move(suite));
    co_return echec;
}

// Connexion directe : toutes les lectures partent ensemble, sur une seule attente du réseau, et
// se rangent dans l'ordre où elles sont écrites ici.
QCoro::Task<> Donnees::rafraichirDirect()
{
    QPointer<Donnees> garde(this);
    QList<Lecture> lectures = lecturesRessourceEtActifs();
    // Le numéro de série ne fait jamais échouer le rafraîchissement.
    lectures.append({RouterOsCommands::phraseCarte(),
                     [this](const Resultat& lignes) {
                         if (!lignes.isEmpty())
                             retenirSerie(lignes.first().valeur(u"serial-number"));
                     },
                     false});
    // Le mode d'appareil non plus : avant RouterOS 7.13 le menu n'existe pas, et un refus ou un
    // délai dépassé n'apprennent rien à l'exploitant.
    if (premiereLectureModeAppareil())
        lectures.append({RouterOsCommands::phraseModeAppareil(),
                         [this](const Resultat& lignes) {
                             retenirModeAppareil(lignes.isEmpty() ? Ligne() : lignes.first());
                         },
                         false});
    const quint64 lectureForfaits = numeroterLecture();
    lectures.append(
        {RouterOsCommands::phraseForfaits(), [this, lectureForfaits](const Resultat& lignes) {
             rangerForfaits(lectureForfaits, lignes);
         }});
    const quint64 lectureUtilisateurs = numeroterLecture();
    lectures.append({RouterOsCommands::phraseUtilisateurs(),
                     [this, lectureUtilisateurs](const Resultat& lignes) {
                         rangerUtilisateurs(lectureUtilisateurs, lignes);
                     }});
    const int nombreMois = moisALire();
    const quint64 lectureVentes = numeroterLecture();
    Resultat scripts;
    lectures.append({RouterOsCommands::phraseVentes(clesMoisRecents(nombreMois)),
                     [&scripts](const Resultat& lignes) { scripts = lignes; }});

    const std::optional<QString> echec = co_await lire(std::move(lectures));
    if (!garde)
        co_return;
    if (echec) {
        poserErreur(lisible(*echec));
        co_return;
    }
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
    const std::optional<QString> echec = co_await lire(lecturesRessourceEtActifs());
    if (garde && echec)
        poserErreur(lisible(*echec));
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
    if (!m_archiveLue) {
        co_await lireArchive();
        if (!garde)
            co_return false;
    }
    EntreeTotaux entree{m_utilisateurs, std::move(scripts), m_archivees};
    ResultatTotaux totaux = co_await calculerTotauxEnArrierePlan(std::move(entree));
    if (!garde)
        co_return false;
    rangerTotaux(lecture, nombreMois, totaux);
    // Le routeur les tient encore : les garder ne retient pas l'affichage.
    lancerTache(garder(std::move(totaux.lues), false));
    co_return true;
}

bool Donnees::archivee() const
{
    const ArchiveVentes* archive = ArchiveVentes::instance();
    return archive && archive->ouverte();
}

QCoro::Task<> Donnees::lireArchive()
{
    QPointer<Donnees> garde(this);
    ArchiveVentes* archive = ArchiveVentes::instance();
    if (!archive || !archive->ouverte())
        co_return;
    const QString zone = m_zone.id;
    const QDate depuis = QDate::currentDate().addDays(-366);
    try {
        QList<Vente> ventes = co_await archive->ventes(zone, depuis);
        if (!garde)
            co_return;
        m_archivees = std::move(ventes);
        m_archiveLue = true;
    } catch (const std::exception& e) {
        qWarning("Archive des ventes illisible : %s", e.what());
    }
}

QCoro::Task<bool> Donnees::archiver(QList<Vente> ventes)
{
    co_return co_await garder(std::move(ventes), true);
}

QCoro::Task<bool> Donnees::garder(QList<Vente> ventes, bool toujoursRelire)
{
    QPointer<Donnees> garde(this);
    ArchiveVentes* archive = ArchiveVentes::instance();
    if (!archive || !archive->ouverte())
        co_return true;
    const QString zone = m_zone.id;
    const QString identite = m_zone.serie.value_or(QString());
    try {
        const int nouvelles =
            co_await archive->ranger(zone, identite, std::move(ventes), QDateTime::currentDateTime());
        if (garde && (nouvelles > 0 || toujoursRelire))
            co_await lireArchive();
        co_return true;
    } catch (const std::exception& e) {
        qWarning("Ventes non gardées dans l'archive : %s", e.what());
        co_return false;
    }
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
