#include "ventes_controleur.h"

#include "archive_ventes.h"

#include "app/argent.h"
#include "app/tache.h"
#include "export_ventes.h"
#include "hotspot/formats.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_client.h"
#include "sites/donnees.h"

#include <QCoroFuture>
#include <QHash>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QList<QByteArray> rolesVentes = {"cle", "utilisateur", "forfait", "quand",
                                       "mac", "adresse",     "prix",    "cellules"};

QString prixCourt(qint64 prix) { return argent(double(prix)) + QStringLiteral(" F"); }

// Une vue qui n'est plus montrée ni gardée part sur un fil de travail : l'année d'une grosse zone
// porte 100 000 ventes, dont la libération prendrait plus d'une image au fil de l'interface.
void libererAilleurs(VentesControleur::Vue vue)
{
    if (vue.ventes.isEmpty())
        return;
    QThreadPool::globalInstance()->start([vue = std::move(vue)]() mutable { vue = {}; });
}

} // namespace

VentesControleur::VentesControleur(QObject* parent)
    : QObject(parent)
    , m_modele(rolesVentes)
{
}

void VentesControleur::setDonnees(Donnees* donnees)
{
    if (m_donnees == donnees)
        return;
    if (m_donnees)
        disconnect(m_donnees, nullptr, this, nullptr);
    m_donnees = donnees;
    m_cachePeriode = {};
    m_cacheRecherche = {};
    m_lancee = {};
    // Le compteur des calculs dit seul si les ventes ont changé : une relecture des utilisateurs
    // passe par le même signal sans toucher aux ventes, et ne refait rien.
    if (donnees) {
        connect(donnees, &Donnees::compteursChanged, this, [this] {
            if (m_complet && cleCourante() != m_montree) {
                emit pretChanged();
                majVue();
            }
        });
    }
    emit donneesChanged();
    if (m_complet)
        majVue();
}

void VentesControleur::setPeriode(int periode)
{
    const auto p = Periode(qBound(0, periode, int(Periode::annee)));
    if (p == m_periode)
        return;
    m_periode = p;
    emit periodeChanged();
    emit pretChanged();
    if (m_complet)
        majVue();
}

void VentesControleur::setDetail(bool detail)
{
    if (detail == m_detail)
        return;
    m_detail = detail;
    emit detailChanged();
    montrerRangees();
    emit vueChanged();
}

void VentesControleur::setRecherche(const QString& texte)
{
    if (texte == m_recherche)
        return;
    m_recherche = texte;
    emit rechercheChanged();
    emit pretChanged();
    if (m_complet)
        majVue();
}

void VentesControleur::componentComplete()
{
    m_complet = true;
    majVue();
}

VentesControleur::Cle VentesControleur::cleCourante() const
{
    Cle cle;
    cle.compteur = m_donnees ? m_donnees->ventesCalculees() : -1;
    cle.recherche = rechercheNormalisee(m_recherche);
    // La période ne compte pas pour une recherche, qui couvre tout l'historique.
    cle.periode = cle.recherche.isEmpty() ? m_periode : Periode::semaine;
    return cle;
}

QDateTime VentesControleur::maintenant() const
{
    return m_horloge ? m_horloge() : QDateTime::currentDateTime();
}

void VentesControleur::majVue()
{
    if (!m_donnees)
        return;
    const Cle cle = cleCourante();
    const Cache& cache = cle.recherche.isEmpty() ? m_cachePeriode : m_cacheRecherche;
    if (cache.cle == cle) {
        if (m_montree != cle)
            montrer(cle, cache.vue);
        return;
    }
    // Déjà en route : la même clé ne repart pas.
    if (cle != m_lancee)
        lancerTache(calculer());
}

VentesControleur::Vue VentesControleur::calculerVue(const QList<Vente>& ventes, Periode periode,
                                                    const QString& recherche,
                                                    const QDateTime& maintenant)
{
    Vue vue;
    if (recherche.isEmpty()) {
        vue.ventes = ventesDeLaPeriode(ventes, periode, maintenant);
        vue.barres = calculerBarres(ventes, periode, maintenant);
    } else {
        vue.ventes = chercherVentes(ventes, recherche);
    }
    vue.chiffres = chiffresVentes(vue.ventes);
    vue.parts = repartitionParForfait(vue.ventes);
    if (vue.parts.size() > forfaitsMontres)
        vue.parts.resize(forfaitsMontres);
    return vue;
}

QCoro::Task<> VentesControleur::calculer()
{
    if (!m_donnees)
        co_return;
    QPointer<VentesControleur> garde(this);
    const Cle cle = cleCourante();
    const quint64 numero = ++m_numero;
    m_lancee = cle;
    // Nommées hors du co_await (g++ 12), comme ses arguments ; la liste partagée se copie sans
    // frais et n'est que lue sur le fil de travail.
    const auto calcul = [](const QList<Vente>& ventes, Periode periode, const QString& recherche,
                           const QDateTime& instant) {
        return calculerVue(ventes, periode, recherche, instant);
    };
    const QList<Vente> ventes = m_donnees->ventes();
    const QDateTime instant = maintenant();
    Vue vue = co_await QtConcurrent::run(calcul, ventes, cle.periode, cle.recherche, instant);
    if (!garde || numero != m_numero)
        co_return;
    Cache& cache = cle.recherche.isEmpty() ? m_cachePeriode : m_cacheRecherche;
    cache.cle = cle;
    libererAilleurs(std::exchange(cache.vue, std::move(vue)));
    ++m_calculs;
    if (cle == cleCourante())
        montrer(cle, cache.vue);
}

void VentesControleur::montrer(const Cle& cle, const Vue& vue)
{
    m_montree = cle;
    libererAilleurs(std::exchange(m_vue, vue));
    montrerRangees();
    emit vueChanged();
    // Les graphiques ne changent qu'avec la période : leurs répéteurs refont tous leurs éléments
    // à chaque nouvelle liste.
    if (cle.recherche.isEmpty()) {
        QVariantList barres;
        for (const Barre& b : m_vue.barres)
            barres.append(QVariantMap{{QStringLiteral("libelle"), b.libelle},
                                      {QStringLiteral("valeur"), double(b.valeur)}});
        QVariantList parts;
        const qint64 total = m_vue.chiffres.encaisse;
        for (qsizetype i = 0; i < m_vue.parts.size(); ++i) {
            const PartForfait& p = m_vue.parts[i];
            parts.append(QVariantMap{
                {QStringLiteral("libelle"), p.forfait},
                {QStringLiteral("valeur"), prixCourt(p.montant)},
                {QStringLiteral("fraction"), total > 0 ? double(p.montant) / double(total) : 0.0},
                {QStringLiteral("couleur"), couleurPart(int(i))}});
        }
        if (barres != m_barres || parts != m_parts) {
            m_barres = std::move(barres);
            m_parts = std::move(parts);
            emit graphiquesChanged();
        }
    }
    emit pretChanged();
}

void VentesControleur::montrerRangees()
{
    const qsizetype n = modeRecherche() ? qMin<qsizetype>(m_vue.ventes.size(), rangeesRecherche)
                        : m_detail      ? qMin<qsizetype>(m_vue.ventes.size(), rangeesDetail)
                                        : 0;
    QList<ModeleLignes::Rangee> rangees;
    rangees.reserve(n);
    // Une vente sans « .id » (entrée d'un autre outil) prend une clé tirée de ce qu'elle dit ;
    // deux pareilles se distinguent par leur rang.
    QHash<QString, int> sansId;
    for (qsizetype i = 0; i < n; ++i) {
        const Vente& v = m_vue.ventes[i];
        QString cle = v.id;
        if (cle.isEmpty()) {
            const QString base = QStringLiteral("~") + v.date.texteIso() + u'~' + v.utilisateur;
            cle = base + u'~' + QString::number(sansId[base]++);
        }
        const QString date = quand(v.date);
        const QString prix = prixCourt(v.prix);
        rangees.append({cle,
                        {cle, v.utilisateur, v.forfait, date, v.mac, v.adresse, prix,
                         QStringList{v.utilisateur, v.forfait, date, v.mac, v.adresse, prix}}});
    }
    m_nombreMontrees = int(n);
    m_modele.remplacer(std::move(rangees));
}

QVariantMap VentesControleur::fiche(int indice) const
{
    if (indice < 0 || indice >= m_nombreMontrees || indice >= m_vue.ventes.size())
        return {};
    const Vente& v = m_vue.ventes[indice];
    return {{QStringLiteral("code"), v.utilisateur},
            {QStringLiteral("quandLong"), quandLong(v.date)},
            {QStringLiteral("forfait"), v.forfait},
            {QStringLiteral("prix"), argent(v.prix) + QStringLiteral(" FCFA")},
            {QStringLiteral("validite"), dureeLisible(v.validite)},
            {QStringLiteral("mac"), v.mac},
            {QStringLiteral("adresse"), v.adresse},
            {QStringLiteral("commentaire"), v.commentaire}};
}

void VentesControleur::ouvrirNettoyage() { m_instantMenu = maintenant(); }

int VentesControleur::preparerNettoyage(int choix)
{
    const auto c = Nettoyage(qBound(0, choix, int(Nettoyage::tout)));
    if (!m_instantMenu.isValid())
        m_instantMenu = maintenant();
    m_aNettoyer =
        m_donnees ? ventesANettoyer(m_donnees->ventes(), c, m_instantMenu) : QList<Vente>();
    m_libelleNettoyage = ::libelleNettoyage(c);
    return int(m_aNettoyer.size());
}

QString VentesControleur::libelleNettoyage(int choix) const
{
    return ::libelleNettoyage(Nettoyage(qBound(0, choix, int(Nettoyage::tout))));
}

void VentesControleur::nettoyer()
{
    lancerTache(supprimer(std::exchange(m_aNettoyer, {}), m_libelleNettoyage));
}

void VentesControleur::poserOccupe(bool occupe)
{
    if (occupe == m_occupe)
        return;
    m_occupe = occupe;
    emit occupeChanged();
}

QCoro::Task<> VentesControleur::supprimer(QList<Vente> ventes, QString libelle)
{
    QPointer<VentesControleur> garde(this);
    QPointer<Donnees> donnees = m_donnees;
    if (ventes.isEmpty()) {
        emit message(QStringLiteral("Rien a supprimer"));
        co_return;
    }
    if (!donnees || m_occupe)
        co_return;
    poserOccupe(true);
    // Gardées sur cet ordinateur d'abord : le routeur n'efface que ce que l'archive a pris.
    const bool gardees = co_await donnees->archiver(ventes);
    if (!garde)
        co_return;
    if (!gardees) {
        emit message(QStringLiteral("L'historique n'a pas pu être gardé sur cet ordinateur : rien "
                                    "n'a été effacé du routeur."));
        poserOccupe(false);
        co_return;
    }
    QList<QStringList> phrases;
    QStringList ids;
    phrases.reserve(ventes.size());
    for (const Vente& v : std::as_const(ventes)) {
        if (!v.id.isEmpty()) {
            ids.append(v.id);
            phrases.append(
                {QStringLiteral("/system/script/remove"), QStringLiteral("=.id=") + v.id});
        }
    }
    BilanLot bilan = BilanLot::nonEnvoye(phrases.size());
    try {
        RouterOsClient* client = exigerClient(donnees ? donnees->client() : nullptr);
        const QString titre = QStringLiteral("Suppression de ") + libelle;
        bilan = co_await m_progression.executerAvecProgres(client, std::move(phrases), titre);
    } catch (const std::exception& e) {
        bilan.coupure = texteErreur(e);
    }
    // Même après un échec : ce qui est parti avant lui ne doit plus être montré.
    if (donnees)
        co_await donnees->rafraichirTout();
    if (!garde)
        co_return;
    // Un enregistrement parti sans réponse est supprimé quand il manque au routeur relu.
    QSet<QString> restants;
    if (donnees)
        for (const Vente& v : donnees->ventes())
            restants.insert(v.id);
    const auto absent = [&](qsizetype i) { return donnees && !restants.contains(ids[i]); };
    const qsizetype supprimes = bilan.nombrePassees(absent);
    QString texte = QString::number(supprimes) + QStringLiteral(" enregistrement(s) supprimé(s)");
    if (!bilan.toutFait())
        texte += QStringLiteral(" sur %1. %2").arg(ids.size()).arg(bilan.raison());
    emit message(texte);
    poserOccupe(false);
}

void VentesControleur::exporter()
{
    const QString nom =
        nomFichierVentes(m_donnees ? m_donnees->nomZone() : QString(), maintenant().date());
    QPointer<VentesControleur> garde(this);
    const auto suite = [garde](const QString& chemin) {
        if (garde)
            garde->exporterVers(chemin);
    };
    if (!demanderFichierCsv(this, nom, suite))
        emit message(QStringLiteral("Impossible d'ouvrir le dialogue d'enregistrement."));
}

void VentesControleur::exporterHistorique() { lancerTache(exporterTout()); }

QCoro::Task<> VentesControleur::exporterTout()
{
    ArchiveVentes* archive = ArchiveVentes::instance();
    if (!m_donnees || !archive || !archive->ouverte())
        co_return;
    QPointer<VentesControleur> garde(this);
    const QString zone = m_donnees->zone().id;
    const QString nom = QStringLiteral("historique-") +
                        nomFichierVentes(m_donnees->nomZone(), maintenant().date());
    QList<Vente> gardees;
    try {
        gardees = co_await archive->ventes(zone);
    } catch (const std::exception& e) {
        if (garde)
            emit message(QStringLiteral("Historique illisible : ") + QString::fromUtf8(e.what()));
        co_return;
    }
    if (!garde || !m_donnees)
        co_return;
    const QList<Vente> ventes = fusionnerVentes(m_donnees->ventes(), gardees);
    const auto suite = [garde, ventes](const QString& chemin) {
        if (garde)
            garde->ecrireCsv(chemin, ventes);
    };
    if (!demanderFichierCsv(this, nom, suite))
        emit message(QStringLiteral("Impossible d'ouvrir le dialogue d'enregistrement."));
}

bool VentesControleur::exporterVers(const QString& chemin) { return ecrireCsv(chemin, m_vue.ventes); }

bool VentesControleur::ecrireCsv(const QString& chemin, const QList<Vente>& ventes)
{
    QSaveFile fichier(chemin);
    const QByteArray contenu = csvVentes(ventes);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(contenu) != contenu.size() ||
        !fichier.commit()) {
        emit message(QStringLiteral("Impossible d'écrire le fichier : ") + fichier.errorString());
        return false;
    }
    emit message(QString::number(ventes.size()) + QStringLiteral(" vente(s) exportée(s)"));
    return true;
}

void VentesControleur::rafraichir()
{
    if (m_donnees)
        lancerTache(m_donnees->rafraichirTout());
}

void VentesControleur::rafraichirVentes()
{
    if (m_donnees)
        lancerTache(m_donnees->rafraichirVentes());
}
