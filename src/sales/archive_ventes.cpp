#include "archive_ventes.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <span>
#include <stdexcept>
#include <variant>
#include <vector>

namespace {

// Les étapes du schéma, dans l'ordre : l'étape i mène une base de la version i à la version i + 1,
// en une transaction. Une étape publiée ne change plus jamais ; une évolution en ajoute une.
const char* const versionUn[] = {
    "CREATE TABLE ventes ("
    " id INTEGER PRIMARY KEY,"
    " zone TEXT NOT NULL,"
    " identite TEXT NOT NULL,"
    " date TEXT NOT NULL,"
    " utilisateur TEXT NOT NULL,"
    " prix INTEGER NOT NULL,"
    " adresse TEXT NOT NULL,"
    " mac TEXT NOT NULL,"
    " validite TEXT NOT NULL,"
    " forfait TEXT NOT NULL,"
    " commentaire TEXT NOT NULL,"
    " UNIQUE (zone, identite, date, utilisateur, prix))",
};

// Toute zone de l'archive a sa ligne dans « lectures » (celles d'avant n'ont pas d'heure) : la
// liste des zones se lit là, sans parcourir les ventes. L'index couvre les totaux : les ventes
// d'une zone entre deux dates se lisent d'un seul parcours, sans toucher la table. La zone en
// tête plutôt que la date : un import dans une zone n'écrit que dans la part de l'index de
// cette zone, quand ses dates s'étalent sur tout l'historique.
const char* const versionDeux[] = {
    "CREATE TABLE lectures (zone TEXT PRIMARY KEY, derniere_lecture TEXT) WITHOUT ROWID",
    "INSERT INTO lectures (zone) SELECT DISTINCT zone FROM ventes",
    "CREATE INDEX ventes_par_zone ON ventes (zone, date, prix)",
};

const std::span<const char* const> etapes[] = {versionUn, versionDeux};
static_assert(std::size(etapes) == ArchiveVentes::versionSchema);

const QString pilote = QStringLiteral("QSQLITE");

// Une panne de la base, dite en français, sur le fil de travail.
class ErreurArchive : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void echouer(const QString& quoi, const QSqlError& erreur)
{
    throw ErreurArchive((quoi + QStringLiteral(" : ") + erreur.text()).toStdString());
}

QSqlQuery preparer(const QSqlDatabase& base, const QString& texte)
{
    QSqlQuery requete(base);
    requete.setForwardOnly(true);
    if (!requete.prepare(texte))
        echouer(QStringLiteral("Requête de l'archive refusée"), requete.lastError());
    return requete;
}

void executer(QSqlQuery& requete, const char* quoi)
{
    if (!requete.exec())
        echouer(QString::fromUtf8(quoi), requete.lastError());
}

void executer(const QSqlDatabase& base, const QString& texte, const char* quoi)
{
    QSqlQuery requete = preparer(base, texte);
    executer(requete, quoi);
}

// Une transaction annulée si elle n'est pas validée : une exception en route ne laisse rien.
class Transaction {
public:
    explicit Transaction(QSqlDatabase& base)
        : m_base(base)
    {
        if (!m_base.transaction())
            echouer(QStringLiteral("L'archive des ventes ne commence pas d'écriture"),
                    m_base.lastError());
    }
    ~Transaction()
    {
        if (!m_validee)
            m_base.rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void valider()
    {
        if (!m_base.commit())
            echouer(QStringLiteral("L'archive des ventes n'a pas enregistré"), m_base.lastError());
        m_validee = true;
    }

private:
    QSqlDatabase& m_base;
    bool m_validee = false;
};

int versionDe(const QSqlDatabase& base)
{
    QSqlQuery requete = preparer(base, QStringLiteral("PRAGMA user_version"));
    executer(requete, "Version de l'archive illisible");
    requete.next();
    return requete.value(0).toInt();
}

void ouvrirBase(const QString& connexion, const QString& chemin)
{
    QSqlDatabase base = QSqlDatabase::contains(connexion)
                            ? QSqlDatabase::database(connexion, false)
                            : QSqlDatabase::addDatabase(pilote, connexion);
    if (!base.isValid())
        throw ErreurArchive("Le pilote SQLite de Qt manque (paquet libqt6sql6-sqlite).");
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    base.setDatabaseName(chemin);
    if (!base.open())
        echouer(QStringLiteral("L'archive des ventes ne s'ouvre pas"), base.lastError());
    try {
        // La version se lit avant toute écriture : une base plus récente reste telle quelle.
        const int version = versionDe(base);
        if (version > ArchiveVentes::versionSchema)
            throw ErreurArchive("Cette archive vient d'une version plus récente de Vantrel.");
        // Le journal à part (WAL) écrit chaque transaction d'un seul ajout en fin de fichier, et
        // « NORMAL » ne force le disque qu'au report dans la base : un arrêt brutal du processus
        // ne perd rien, une coupure de courant peut perdre les dernières lectures, jamais la
        // cohérence de la base, et ces ventes sont encore sur le routeur à la lecture suivante.
        // Le journal revient à 16 Mio après chaque report, quelle qu'ait été la taille d'un import.
        // Les pages se lisent par projection du fichier (gardées par le cache du système, pas
        // par le tas) ; le cache de SQLite, 16 Mio au plus, tient les pages qu'un gros import
        // modifie plusieurs fois, et il est vidé après chaque rangement (voir rangerSurLeFil).
        executer(base, QStringLiteral("PRAGMA journal_mode = WAL"), "Journal de l'archive");
        for (const char* reglage :
             {"PRAGMA synchronous = NORMAL", "PRAGMA journal_size_limit = 16777216",
              "PRAGMA mmap_size = 1073741824", "PRAGMA cache_size = -16384"})
            executer(base, QString::fromUtf8(reglage), "Réglage de l'archive refusé");
        for (int v = version; v < ArchiveVentes::versionSchema; ++v) {
            Transaction transaction(base);
            for (const char* ordre : etapes[v])
                executer(base, QString::fromUtf8(ordre), "Mise à jour de l'archive");
            executer(base, QStringLiteral("PRAGMA user_version = %1").arg(v + 1),
                     "Mise à jour de l'archive");
            transaction.valider();
        }
    } catch (...) {
        base.close();
        throw;
    }
}

// Le travail d'une opération sur le fil de l'archive, avec sa connexion. Une panne revient en
// texte : QFuture ne transporte que les QException, et la coroutine la relève chez l'appelant.
template <typename T>
QCoro::Task<T> surLeFil(QThreadPool* fil, QString connexion,
                        std::function<T(QSqlDatabase&)> travail)
{
    using Issue = std::variant<T, QString>;
    const auto execution = [](const QString& nom,
                              const std::function<T(QSqlDatabase&)>& fonction) -> Issue {
        QSqlDatabase base = QSqlDatabase::database(nom, false);
        try {
            return fonction(base);
        } catch (const ErreurArchive& e) {
            return QString::fromUtf8(e.what());
        }
    };
    Issue issue = co_await QtConcurrent::run(fil, execution, connexion, std::move(travail));
    if (const QString* erreur = std::get_if<QString>(&issue))
        throw std::runtime_error(erreur->toStdString());
    co_return std::get<T>(std::move(issue));
}

// L'instant en UTC, à la milliseconde ; NULL quand il n'y en a pas.
QVariant texteLecture(const QDateTime& lecture)
{
    return lecture.isValid() ? QVariant(lecture.toUTC().toString(Qt::ISODateWithMs)) : QVariant();
}

QDateTime lectureDe(const QVariant& valeur)
{
    if (valeur.isNull())
        return {};
    return QDateTime::fromString(valeur.toString(), Qt::ISODateWithMs).toLocalTime();
}

HeureMurale heureDe(const QString& texte)
{
    return {QDate::fromString(texte.left(10), Qt::ISODate),
            QTime::fromString(texte.mid(11), Qt::ISODate)};
}

QString jourIso(const QDate& jour) { return jour.toString(Qt::ISODate); }

// Un texte nul de Qt partirait en NULL, que la table refuse : il part en texte vide.
QString nonNul(const QString& texte) { return texte.isNull() ? QString(QLatin1String("")) : texte; }

int rangerSurLeFil(QSqlDatabase& base, const QString& zone, const QString& identite,
                   const QList<Vente>& ventes, const QDateTime& lecture)
{
    Transaction transaction(base);
    // Les ventes gardées avant que le numéro de série du routeur soit connu (sa lecture a échoué
    // la première fois) sont les siennes : elles le prennent, et celles qu'il tient déjà sous ce
    // numéro ne restent pas en double, ce qui compterait deux fois leur prix dans les totaux.
    if (!identite.isEmpty()) {
        QSqlQuery adoption = preparer(base, QStringLiteral("UPDATE OR IGNORE ventes SET identite = ? "
                                                           "WHERE zone = ? AND identite = ''"));
        adoption.bindValue(0, identite);
        adoption.bindValue(1, nonNul(zone));
        executer(adoption, "Ventes de l'archive non rattachées à leur routeur");
        QSqlQuery doubles = preparer(
            base, QStringLiteral("DELETE FROM ventes WHERE zone = ? AND identite = ''"));
        doubles.bindValue(0, nonNul(zone));
        executer(doubles, "Ventes de l'archive non rattachées à leur routeur");
    }
    // Seule une vente déjà là est écartée (« ON CONFLICT » ne porte que sur l'unicité) : toute
    // autre contrainte qui refuserait une vente fait échouer la lecture au lieu de la perdre,
    // ce que ferait « INSERT OR IGNORE ».
    QSqlQuery ajout = preparer(
        base, QStringLiteral("INSERT INTO ventes (zone, identite, date, utilisateur, prix, "
                             "adresse, mac, validite, forfait, commentaire) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"));
    ajout.bindValue(0, nonNul(zone));
    ajout.bindValue(1, nonNul(identite));
    // Dans l'ordre des dates, les ajouts tombent côte à côte dans les index au lieu d'en toucher
    // une page au hasard chacun ; à date égale, l'ordre du routeur, que les relectures rendent.
    std::vector<const Vente*> ordre;
    ordre.reserve(size_t(ventes.size()));
    for (const Vente& v : ventes)
        ordre.push_back(&v);
    std::stable_sort(ordre.begin(), ordre.end(),
                     [](const Vente* a, const Vente* b) { return a->date.cle() < b->date.cle(); });
    int nouvelles = 0;
    for (const Vente* vente : ordre) {
        const Vente& v = *vente;
        ajout.bindValue(2, nonNul(v.date.texteIso()));
        ajout.bindValue(3, nonNul(v.utilisateur));
        ajout.bindValue(4, v.prix);
        ajout.bindValue(5, nonNul(v.adresse));
        ajout.bindValue(6, nonNul(v.mac));
        ajout.bindValue(7, nonNul(v.validite));
        ajout.bindValue(8, nonNul(v.forfait));
        ajout.bindValue(9, nonNul(v.commentaire));
        executer(ajout, "Vente non rangée dans l'archive");
        // Une vente déjà là ne change aucune ligne.
        nouvelles += ajout.numRowsAffected();
    }
    QSqlQuery lectureZone =
        preparer(base, QStringLiteral("INSERT INTO lectures (zone, derniere_lecture) VALUES (?, ?) "
                                      "ON CONFLICT (zone) DO UPDATE SET "
                                      "derniere_lecture = excluded.derniere_lecture"));
    lectureZone.bindValue(0, nonNul(zone));
    lectureZone.bindValue(1, texteLecture(lecture));
    executer(lectureZone, "Lecture de la zone non rangée dans l'archive");
    transaction.valider();
    // Les pages gardées pour l'import retournent au système : l'archive au repos ne tient
    // presque rien en mémoire.
    executer(base, QStringLiteral("PRAGMA shrink_memory"), "Mémoire de l'archive");
    return nouvelles;
}

QList<Vente> ventesSurLeFil(const QSqlDatabase& base, const QString& zone,
                            const std::optional<QDate>& depuis)
{
    // À date égale, l'ordre d'arrivée : celui du routeur, qui les a lues dans son ordre.
    QSqlQuery lecture = preparer(
        base, QStringLiteral("SELECT date, utilisateur, prix, adresse, mac, validite, forfait, "
                             "commentaire FROM ventes WHERE zone = ?%1 ORDER BY date DESC, id")
                  .arg(depuis ? QLatin1String(" AND date >= ?") : QLatin1String()));
    lecture.bindValue(0, zone);
    if (depuis)
        lecture.bindValue(1, jourIso(*depuis));
    executer(lecture, "Ventes de l'archive illisibles");
    QList<Vente> ventes;
    while (lecture.next()) {
        Vente v;
        v.date = heureDe(lecture.value(0).toString());
        v.utilisateur = lecture.value(1).toString();
        v.prix = lecture.value(2).toInt();
        v.adresse = lecture.value(3).toString();
        v.mac = lecture.value(4).toString();
        v.validite = lecture.value(5).toString();
        v.forfait = lecture.value(6).toString();
        v.commentaire = lecture.value(7).toString();
        ventes.append(std::move(v));
    }
    return ventes;
}

TotauxArchive totauxSurLeFil(const QSqlDatabase& base, const QDate& aujourdhui)
{
    // Les bornes en texte ISO : la date d'une vente est son heure murale, qu'on compare telle
    // quelle, sans la faire passer par le fuseau. « 2025-05-15T08:00:00 » >= « 2025-05-15 ».
    const QDate premierDuMois(aujourdhui.year(), aujourdhui.month(), 1);
    const QString jour = jourIso(aujourdhui);
    const QString demain = jourIso(aujourdhui.addDays(1));
    const QString mois = jourIso(premierDuMois);
    const QString moisSuivant = jourIso(premierDuMois.addMonths(1));
    const QString septJours = jourIso(aujourdhui.addDays(-6));
    // Chaque somme est un parcours de l'index (zone, date, prix) entre deux dates : rien d'autre
    // que les ventes comptées n'est lu, quelle que soit la taille de l'archive.
    const QString somme = QStringLiteral("(SELECT coalesce(sum(prix), 0) FROM ventes AS v "
                                         "WHERE v.zone = l.zone AND v.date >= ? AND v.date < ?)");
    QSqlQuery requete =
        preparer(base, QStringLiteral("SELECT zone, derniere_lecture, %1, %1, %1 FROM lectures "
                                      "AS l ORDER BY zone")
                           .arg(somme));
    const QString valeurs[] = {jour, demain, mois, moisSuivant, septJours, demain};
    for (int i = 0; i < int(std::size(valeurs)); ++i)
        requete.bindValue(i, valeurs[i]);
    executer(requete, "Totaux de l'archive illisibles");
    TotauxArchive totaux;
    while (requete.next()) {
        TotauxZoneArchive z;
        z.zone = requete.value(0).toString();
        z.derniereLecture = lectureDe(requete.value(1));
        z.aujourdhui = requete.value(2).toLongLong();
        z.mois = requete.value(3).toLongLong();
        z.septJours = requete.value(4).toLongLong();
        totaux.aujourdhui += z.aujourdhui;
        totaux.mois += z.mois;
        totaux.septJours += z.septJours;
        totaux.zones.append(std::move(z));
    }
    return totaux;
}

qint64 nombreSurLeFil(const QSqlDatabase& base, const QString& zone)
{
    QSqlQuery compte = preparer(base, QStringLiteral("SELECT count(*) FROM ventes WHERE zone = ?"));
    compte.bindValue(0, zone);
    executer(compte, "Ventes de l'archive illisibles");
    return compte.next() ? compte.value(0).toLongLong() : 0;
}

// Le résultat d'une opération qui ne rend rien (QCoro 0.8 garde déjà std::monostate pour lui).
struct Fait {};

Fait oublierSurLeFil(QSqlDatabase& base, const QString& zone)
{
    Transaction transaction(base);
    for (const char* table : {"ventes", "lectures"}) {
        QSqlQuery effacement = preparer(
            base, QStringLiteral("DELETE FROM %1 WHERE zone = ?").arg(QLatin1String(table)));
        effacement.bindValue(0, zone);
        executer(effacement, "Zone non effacée de l'archive");
    }
    transaction.valider();
    return {};
}

// Deux ventes sont la même pour la fusion quand leur date, leur code et leur prix le sont.
struct CleFusion {
    qint64 date;
    QString utilisateur;
    int prix;

    explicit CleFusion(const Vente& v)
        : date(v.date.cle())
        , utilisateur(v.utilisateur)
        , prix(v.prix)
    {
    }
    bool operator==(const CleFusion&) const = default;
};

size_t qHash(const CleFusion& c, size_t graine = 0)
{
    return qHashMulti(graine, c.date, c.utilisateur, c.prix);
}

// Chaque archive a sa connexion, sous un nom à elle.
std::atomic<int> numeroConnexion = 0;

} // namespace

ArchiveVentes::ArchiveVentes(QString chemin)
    : m_chemin(chemin.isEmpty()
                   ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                         QStringLiteral("/ventes.sqlite")
                   : std::move(chemin))
    , m_connexion(QStringLiteral("archive-ventes-%1").arg(++numeroConnexion))
    , m_fil(std::make_unique<QThreadPool>())
{
    // Une connexion SQLite de Qt ne sert que sur le fil qui l'a ouverte : un seul fil, qui ne
    // s'arrête jamais, la garde du début à la fin.
    m_fil->setMaxThreadCount(1);
    m_fil->setExpiryTimeout(-1);
}

ArchiveVentes::~ArchiveVentes()
{
    m_fil->start([connexion = m_connexion] { QSqlDatabase::removeDatabase(connexion); });
    m_fil->waitForDone();
}

QCoro::Task<bool> ArchiveVentes::ouvrir()
{
    if (m_ouverte)
        co_return true;
    const auto ouverture = [](const QString& connexion, const QString& chemin) -> QString {
        try {
            ouvrirBase(connexion, chemin);
            return {};
        } catch (const ErreurArchive& e) {
            return QString::fromUtf8(e.what());
        }
    };
    m_erreur = co_await QtConcurrent::run(m_fil.get(), ouverture, m_connexion, m_chemin);
    m_ouverte = m_erreur.isEmpty();
    co_return m_ouverte;
}

QCoro::Task<int> ArchiveVentes::ranger(QString zone, QString identite, QList<Vente> ventes,
                                       QDateTime lecture)
{
    if (!m_ouverte)
        co_return 0;
    std::function<int(QSqlDatabase&)> travail =
        [zone = std::move(zone), identite = std::move(identite), ventes = std::move(ventes),
         lecture](QSqlDatabase& base) {
            return rangerSurLeFil(base, zone, identite, ventes, lecture);
        };
    co_return co_await surLeFil(m_fil.get(), m_connexion, std::move(travail));
}

QCoro::Task<QList<Vente>> ArchiveVentes::ventes(QString zone, std::optional<QDate> depuis)
{
    if (!m_ouverte)
        co_return {};
    std::function<QList<Vente>(QSqlDatabase&)> travail = [zone = std::move(zone),
                                                          depuis](QSqlDatabase& base) {
        return ventesSurLeFil(base, zone, depuis);
    };
    co_return co_await surLeFil(m_fil.get(), m_connexion, std::move(travail));
}

QCoro::Task<TotauxArchive> ArchiveVentes::totaux(QDateTime maintenant)
{
    if (!m_ouverte)
        co_return {};
    std::function<TotauxArchive(QSqlDatabase&)> travail =
        [aujourdhui = HeureMurale(maintenant).jour](QSqlDatabase& base) {
            return totauxSurLeFil(base, aujourdhui);
        };
    co_return co_await surLeFil(m_fil.get(), m_connexion, std::move(travail));
}

QCoro::Task<qint64> ArchiveVentes::nombreVentes(QString zone)
{
    if (!m_ouverte)
        co_return 0;
    std::function<qint64(QSqlDatabase&)> travail = [zone = std::move(zone)](QSqlDatabase& base) {
        return nombreSurLeFil(base, zone);
    };
    co_return co_await surLeFil(m_fil.get(), m_connexion, std::move(travail));
}

QCoro::Task<> ArchiveVentes::oublierZone(QString zone)
{
    if (!m_ouverte)
        co_return;
    std::function<Fait(QSqlDatabase&)> travail = [zone = std::move(zone)](QSqlDatabase& base) {
        return oublierSurLeFil(base, zone);
    };
    co_await surLeFil(m_fil.get(), m_connexion, std::move(travail));
}

QList<Vente> fusionnerVentes(const QList<Vente>& routeur, const QList<Vente>& archive)
{
    QSet<CleFusion> tenues;
    tenues.reserve(routeur.size());
    for (const Vente& v : routeur)
        tenues.insert(CleFusion(v));
    QList<Vente> toutes = routeur;
    // Une vente gardée sous deux identités du routeur (son numéro de série appris entre deux
    // lectures) ne compte qu'une fois, elle aussi.
    for (const Vente& v : archive) {
        CleFusion cle(v);
        if (tenues.contains(cle))
            continue;
        tenues.insert(std::move(cle));
        toutes.append(v);
    }
    // Stable : à date égale, les entrées du routeur d'abord, chacune dans son ordre.
    std::stable_sort(toutes.begin(), toutes.end(),
                     [](const Vente& a, const Vente& b) { return a.date.cle() > b.date.cle(); });
    return toutes;
}
