#include "vendeurs_controleur.h"

#include "account/gestion_compte.h"
#include "app/argent.h"
#include "app/tache.h"
#include "sites/donnees.h"

#include <QCoroFuture>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

QString enFrancs(qint64 montant) { return argent(double(montant)) + QStringLiteral(" F"); }

double fraction(int partie, int tout) { return tout > 0 ? double(partie) / tout : 0.0; }

QVariantMap bloc(const QString& montant, int remis, int actives, qint64 valeur, bool sansTarif)
{
    return {{QStringLiteral("montant"), montant},
            {QStringLiteral("remis"), remis},
            {QStringLiteral("actives"), actives},
            {QStringLiteral("restants"), remis - actives},
            {QStringLiteral("valeur"), enFrancs(valeur)},
            {QStringLiteral("fraction"), fraction(actives, remis)},
            {QStringLiteral("sansTarif"), sansTarif}};
}

} // namespace

VendeursControleur::VendeursControleur(QObject* parent)
    : QObject(parent)
{
}

void VendeursControleur::setDonnees(Donnees* donnees)
{
    if (m_donnees == donnees)
        return;
    if (m_donnees)
        disconnect(m_donnees, nullptr, this, nullptr);
    m_donnees = donnees;
    m_cle = {};
    m_cleLancee = {};
    // Chaque rafraîchissement complet finit par le calcul des ventes : les tickets et les forfaits
    // lus avant lui sont rangés. Les autres compteurs ne relancent rien.
    if (donnees) {
        connect(donnees, &Donnees::compteursChanged, this, [this] {
            if (m_complet && cleCourante() != m_cleLancee)
                lancerTache(calculer());
        });
    }
    emit donneesChanged();
    if (m_complet)
        lancerTache(charger());
}

void VendeursControleur::setNouveauVendeur(const QString& texte)
{
    const QString majuscules = texte.toUpper();
    if (m_nouveauVendeur == majuscules)
        return;
    m_nouveauVendeur = majuscules;
    emit nouveauVendeurChanged();
}

void VendeursControleur::componentComplete()
{
    m_complet = true;
    lancerTache(charger());
}

VendeursControleur::Cle VendeursControleur::cleCourante() const
{
    return {m_donnees ? m_donnees->ventesCalculees() : -1, m_listeRecue};
}

QCoro::Task<> VendeursControleur::charger()
{
    GestionCompte* compte = GestionCompte::instance();
    if (!m_donnees || !compte)
        co_return;
    QPointer<VendeursControleur> garde(this);
    const quint64 numero = ++m_chargement;
    const QString reference = m_donnees->zone().id;
    // Un refus ou un service injoignable rend une liste vide : l'onglet le montre tel quel.
    const QList<Vendeur> vendeurs = co_await compte->vendeurs(reference);
    if (!garde || numero != m_chargement)
        co_return;
    m_noms.clear();
    for (const Vendeur& v : vendeurs)
        m_noms.append(v.value(QStringLiteral("nom")));
    ++m_listeRecue;
    proposerEnvoi();
    co_await calculer();
}

void VendeursControleur::proposerEnvoi()
{
    GestionCompte* compte = GestionCompte::instance();
    if (m_envoiPropose || !compte || !m_donnees)
        return;
    const QStringList locaux = compte->vendeursLocauxAProposer(m_donnees->zone().id);
    if (locaux.isEmpty())
        return;
    m_envoiPropose = true;
    emit envoiPropose(static_cast<int>(locaux.size()));
}

void VendeursControleur::repondreEnvoi(bool oui) { lancerTache(repondre(oui)); }

QCoro::Task<> VendeursControleur::repondre(bool oui)
{
    GestionCompte* compte = GestionCompte::instance();
    if (!compte || !m_donnees)
        co_return;
    QPointer<VendeursControleur> garde(this);
    const QString reference = m_donnees->zone().id;
    compte->retenirPropositionVendeurs(reference);
    if (!oui)
        co_return;
    const bool envoye = co_await compte->envoyerVendeursLocaux(reference);
    if (!garde)
        co_return;
    emit message(envoye ? QStringLiteral("Les vendeurs gardés sur cet ordinateur sont maintenant "
                                         "sur votre compte.")
                        : QStringLiteral("L'envoi des vendeurs a échoué : ils restent gardés sur "
                                         "cet ordinateur."));
    co_await charger();
}

QCoro::Task<> VendeursControleur::calculer()
{
    if (!m_donnees)
        co_return;
    const Cle cle = cleCourante();
    if (cle == m_cle)
        co_return;
    QPointer<VendeursControleur> garde(this);
    const quint64 numero = ++m_calcul;
    m_cleLancee = cle;
    // Nommée hors du co_await (g++ 12), ses arguments aussi ; les listes partagées se copient sans
    // frais et ne sont que lues sur le fil de travail.
    const auto calcul = [](const Resultat& utilisateurs, const QMap<QString, Forfait>& profils,
                           const QStringList& noms) {
        QList<FicheVendeur> liste = fiches(utilisateurs, profils, noms);
        std::stable_sort(
            liste.begin(), liste.end(),
            [](const FicheVendeur& a, const FicheVendeur& b) { return a.remis() > b.remis(); });
        return liste;
    };
    const QStringList noms = m_noms;
    QList<FicheVendeur> resultat =
        co_await QtConcurrent::run(calcul, m_donnees->utilisateurs(), m_donnees->profils(), noms);
    if (!garde || numero != m_calcul)
        co_return;
    m_fiches = std::move(resultat);
    m_cle = cle;
    ++m_calculs;
    montrer();
}

void VendeursControleur::ajouter() { lancerTache(ajouterVendeur()); }

QCoro::Task<> VendeursControleur::ajouterVendeur()
{
    GestionCompte* compte = GestionCompte::instance();
    const QString nom = m_nouveauVendeur.trimmed();
    if (nom.size() < 2 || !compte || !m_donnees)
        co_return;
    QPointer<VendeursControleur> garde(this);
    setNouveauVendeur(QString());
    // Le oui ou le non du service ne dit rien de plus que la liste relue.
    co_await compte->ajouterVendeur(m_donnees->zone().id, nom);
    if (garde)
        co_await charger();
}

void VendeursControleur::retirer(const QString& nom) { lancerTache(retirerVendeur(nom)); }

QCoro::Task<> VendeursControleur::retirerVendeur(QString nom)
{
    GestionCompte* compte = GestionCompte::instance();
    if (nom.isEmpty() || !compte || !m_donnees)
        co_return;
    QPointer<VendeursControleur> garde(this);
    // Les tickets restent sur le routeur : leurs lots ne sont simplement plus à personne.
    co_await compte->retirerVendeur(m_donnees->zone().id, nom);
    if (garde)
        co_await charger();
}

void VendeursControleur::rafraichir() { lancerTache(rafraichirTout()); }

QCoro::Task<> VendeursControleur::rafraichirTout()
{
    if (!m_donnees || m_enRafraichissement)
        co_return;
    QPointer<VendeursControleur> garde(this);
    m_enRafraichissement = true;
    emit rafraichissementChanged();
    co_await m_donnees->rafraichirTout();
    if (!garde)
        co_return;
    co_await charger();
    if (!garde)
        co_return;
    m_enRafraichissement = false;
    emit rafraichissementChanged();
}

void VendeursControleur::montrer()
{
    m_vendeurs.clear();
    m_lignes.clear();
    m_totalRemis = 0;
    qint64 montantTotal = 0;
    for (const FicheVendeur& f : std::as_const(m_fiches)) {
        QVariantList blocs;
        for (const LigneVendeur& l : f.lignesParRemis())
            blocs.append(bloc(l.montant, l.remis, l.actives, l.valeur, false));
        if (f.remisSansTarif > 0)
            blocs.append(
                bloc(QStringLiteral("Autres"), f.remisSansTarif, f.activesSansTarif, 0, true));
        const QString resume = f.remis() != 0
                                   ? QString::number(f.actives()) + QStringLiteral(" vendus sur ") +
                                         QString::number(f.remis()) + QStringLiteral("  ·  ") +
                                         enFrancs(f.montant())
                                   : QStringLiteral("Aucun ticket confié");
        m_vendeurs.append(QVariantMap{
            {QStringLiteral("nom"), f.nom},
            {QStringLiteral("initiale"), f.nom.isEmpty() ? QStringLiteral("?") : f.nom.first(1)},
            {QStringLiteral("remis"), f.remis()},
            {QStringLiteral("actives"), f.actives()},
            {QStringLiteral("restants"), f.restants()},
            {QStringLiteral("montant"), enFrancs(f.montant())},
            {QStringLiteral("resume"), resume},
            {QStringLiteral("vide"), f.vide()},
            {QStringLiteral("blocs"), blocs}});
        m_lignes.append(QStringList{f.nom, QString::number(f.remis()), QString::number(f.actives()),
                                    QString::number(f.restants()), enFrancs(f.montant())});
        m_totalRemis += f.remis();
        montantTotal += f.montant();
    }
    m_totalMontant = argent(double(montantTotal));
    emit fichesChanged();
}
