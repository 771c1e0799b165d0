#include "tickets_controleur.h"

#include "affichage_code.h"
#include "app/store.h"
#include "app/tache.h"
#include "impression_lot.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_commands.h"
#include "sites/donnees.h"
#include "vouchers/nom_fichier.h"
#include "vouchers/pdf_tickets.h"

#include <QCoroFuture>
#include <QQmlEngine>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QList<QByteArray> rolesGroupes = {"cle",       "genre",   "couleur", "icone",
                                        "nombre",    "enStock", "vendus",  "resteAFaire",
                                        "sousTitre", "ouvert",  "autres"};
const QList<QByteArray> rolesCodes = {"cle",         "code",   "forfait",  "detail",  "etat",
                                      "couleurEtat", "occupe", "cellules", "couleurs"};
const QString menuUtilisateurs = QStringLiteral("/ip/hotspot/user");

// Le client de la zone, repris après chaque attente : il part quand on quitte la zone.
RouterOsClient* clientDe(const QPointer<Donnees>& donnees)
{
    return exigerClient(donnees ? donnees->client() : nullptr);
}

} // namespace

TicketsControleur::TicketsControleur(QObject* parent)
    : QObject(parent)
    , m_modeleGroupes(rolesGroupes)
{
}

void TicketsControleur::setDonnees(Donnees* donnees)
{
    if (m_donnees == donnees)
        return;
    if (m_donnees)
        disconnect(m_donnees, nullptr, this, nullptr);
    m_donnees = donnees;
    m_cle = {};
    m_cleLancee = {};
    // Le compteur des lectures dit seul si les utilisateurs ont été relus : une lecture
    // identique à la précédente n'émet pas utilisateursChanged, mais compte. Les ventes
    // calculées passent par le même signal : elles ne relancent pas un regroupement déjà parti.
    if (donnees) {
        connect(donnees, &Donnees::compteursChanged, this, [this] {
            if (m_complet && cleCourante() != m_cleLancee)
                lancerTache(regrouper());
        });
    }
    emit donneesChanged();
    if (m_complet)
        lancerTache(regrouper());
}

void TicketsControleur::setRecherche(const QString& texte)
{
    if (m_recherche == texte)
        return;
    m_recherche = texte;
    emit rechercheChanged();
    if (m_complet)
        lancerTache(regrouper());
}

void TicketsControleur::componentComplete()
{
    m_complet = true;
    lancerTache(regrouper());
}

TicketsControleur::Cle TicketsControleur::cleCourante() const
{
    return {m_donnees->utilisateursCharges(), rechercheNormalisee(m_recherche)};
}

QDateTime TicketsControleur::maintenant() const
{
    return m_horloge ? m_horloge() : QDateTime::currentDateTime();
}

QCoro::Task<> TicketsControleur::regrouper()
{
    if (!m_donnees)
        co_return;
    const Cle cle = cleCourante();
    if (cle == m_cle)
        co_return;
    QPointer<TicketsControleur> garde(this);
    const quint64 numero = ++m_numero;
    m_cleLancee = cle;
    // Nommée hors du co_await (g++ 12) ; les listes partagées se copient sans frais et ne sont
    // que lues sur le fil de travail.
    const auto calcul = [](const Resultat& utilisateurs, const QMap<QString, Forfait>& profils,
                           const QString& recherche, const QDateTime& instant) {
        return grouper(utilisateurs, profils, recherche, instant);
    };
    // Les arguments aussi : rien de temporaire dans l'expression d'un co_await.
    const QDateTime instant = maintenant();
    QList<Groupe> groupes = co_await QtConcurrent::run(
        calcul, m_donnees->utilisateurs(), m_donnees->profils(), cle.recherche, instant);
    if (!garde || numero != m_numero)
        co_return;
    m_groupes = std::move(groupes);
    m_cle = cle;
    ++m_regroupements;
    montrerGroupes();
}

const Groupe* TicketsControleur::groupe(const QString& nom) const
{
    for (const Groupe& g : m_groupes) {
        if (g.nom == nom)
            return &g;
    }
    return nullptr;
}

void TicketsControleur::montrerGroupes()
{
    QList<ModeleLignes::Rangee> rangees;
    rangees.reserve(m_groupes.size());
    for (const Groupe& g : std::as_const(m_groupes)) {
        const StatsLot& s = g.stats;
        const QString sousTitre = g.genre == GenreLot::administrateurs
                                      ? QString::number(s.nombre()) + QStringLiteral(" compte(s)")
                                      : QString::number(s.enStock()) + QStringLiteral(" en stock");
        rangees.append({g.nom,
                        {g.nom, texteGenre(g.genre), couleurGenre(g.genre), iconeGenre(g.genre),
                         s.nombre(), s.enStock(), s.vendus, double(s.resteAFaire()), sousTitre,
                         m_ouverts.contains(g.nom), qMax(0, s.nombre() - codesMontres)}});
    }
    m_modeleGroupes.remplacer(std::move(rangees));
    for (auto it = m_codes.cbegin(); it != m_codes.cend(); ++it)
        montrerCodes(it.key());
    emit groupesChanged();
}

void TicketsControleur::montrerCodes(const QString& nom)
{
    ModeleLignes* modele = m_codes.value(nom);
    if (!modele)
        return;
    QList<ModeleLignes::Rangee> rangees;
    const Groupe* g = groupe(nom);
    if (g && m_donnees) {
        const QDateTime instant = maintenant();
        const QMap<QString, Forfait>& profils = m_donnees->profils();
        const Resultat& utilisateurs = g->stats.utilisateurs;
        const qsizetype n = qMin<qsizetype>(utilisateurs.size(), codesMontres);
        rangees.reserve(n);
        for (qsizetype i = 0; i < n; ++i) {
            const Ligne& u = utilisateurs[i];
            const QString id = u.valeur(u".id");
            const QString code = u.contient(u"name") ? u.valeur(u"name") : QStringLiteral("?");
            const QString forfait = u.valeur(u"profile");
            const QString detail = detailCode(u, profils);
            const EtatCode etat = etatCode(u, instant);
            rangees.append(
                {id,
                 {id, code, forfait, detail, etat.texte, etat.couleur, m_enSuppression.contains(id),
                  QStringList{code, forfait, detail, etat.texte},
                  QStringList{QString(), QString(), QString(), etat.couleur}}});
        }
    }
    modele->remplacer(std::move(rangees));
}

ModeleLignes* TicketsControleur::codes(const QString& nom) const { return m_codes.value(nom); }

void TicketsControleur::basculer(const QString& nom)
{
    if (m_ouverts.remove(nom)) {
        ModeleLignes* modele = m_codes.take(nom);
        montrerGroupes();
        // La vue lâche le modèle en relisant « ouvert » : il part ensuite.
        modele->deleteLater();
        return;
    }
    m_ouverts.insert(nom);
    auto* modele = new ModeleLignes(rolesCodes, this);
    QQmlEngine::setObjectOwnership(modele, QQmlEngine::CppOwnership);
    m_codes.insert(nom, modele);
    montrerGroupes();
}

void TicketsControleur::poserEnSuppression(const QString& id, bool enCours)
{
    if (enCours)
        m_enSuppression.insert(id);
    else
        m_enSuppression.remove(id);
    for (auto it = m_codes.cbegin(); it != m_codes.cend(); ++it)
        montrerCodes(it.key());
}

void TicketsControleur::supprimerCode(const QString& id) { lancerTache(effacerCode(id)); }

QCoro::Task<> TicketsControleur::effacerCode(QString id)
{
    QPointer<TicketsControleur> garde(this);
    QPointer<Donnees> donnees = m_donnees;
    if (!donnees || m_enSuppression.contains(id))
        co_return;
    poserEnSuppression(id, true);
    QString texte = QStringLiteral("Ticket supprimé");
    try {
        RouterOsClient* client = clientDe(donnees);
        co_await RouterOsCommands::removeById(client, menuUtilisateurs, id);
        if (donnees)
            co_await donnees->rafraichirTout();
    } catch (const std::exception& e) {
        texte = lisible(e);
    }
    if (!garde)
        co_return;
    emit message(texte);
    poserEnSuppression(id, false);
}

void TicketsControleur::supprimerLot(const QString& nom) { lancerTache(effacerLot(nom)); }

QCoro::Task<> TicketsControleur::effacerLot(QString nom)
{
    QPointer<TicketsControleur> garde(this);
    QPointer<Donnees> donnees = m_donnees;
    const Groupe* g = groupe(nom);
    if (!donnees || !g || g->genre == GenreLot::administrateurs)
        co_return;
    QList<QStringList> phrases;
    QStringList ids;
    phrases.reserve(g->stats.utilisateurs.size());
    for (const Ligne& u : g->stats.utilisateurs) {
        ids.append(u.valeur(u".id"));
        phrases.append(
            {QStringLiteral("/ip/hotspot/user/remove"), QStringLiteral("=.id=") + ids.last()});
    }
    BilanLot bilan = BilanLot::nonEnvoye(phrases.size());
    try {
        RouterOsClient* client = clientDe(donnees);
        const QString titre = QStringLiteral("Suppression de \"") + nom + u'"';
        bilan = co_await m_progression.executerAvecProgres(client, std::move(phrases), titre);
    } catch (const std::exception& e) {
        bilan.coupure = texteErreur(e);
    }
    if (garde && !bilan.toutFait())
        emit message(bilan.raison());
    // Même après un échec : les groupes montrent ce que le routeur garde vraiment.
    if (donnees)
        co_await donnees->rafraichirTout();
    if (!garde)
        co_return;
    // Une suppression partie sans réponse est faite quand le ticket manque au routeur relu.
    QSet<QString> restants;
    if (donnees)
        for (const Ligne& u : donnees->utilisateurs())
            restants.insert(u.valeur(u".id"));
    const auto absent = [&](qsizetype i) { return donnees && !restants.contains(ids[i]); };
    const qsizetype supprimes = bilan.nombrePassees(absent);
    emit message(QString::number(supprimes) + QStringLiteral(" ticket(s) supprimé(s)"));
}

void TicketsControleur::imprimerLot(const QString& nom) { lancerTache(reimprimerLot(nom)); }

QCoro::Task<> TicketsControleur::reimprimerLot(QString nom)
{
    QPointer<TicketsControleur> garde(this);
    const Groupe* g = groupe(nom);
    const Store* store = Store::instance();
    if (!m_donnees || !g || g->genre != GenreLot::lot || !store)
        co_return;
    QList<TicketImprime> tickets;
    tickets.reserve(g->stats.utilisateurs.size());
    for (const Ligne& u : g->stats.utilisateurs)
        tickets.append(versTicket(u, m_donnees->profils(), m_donnees->zone()));
    const QString zone = m_donnees->zone().id;
    const int nombre = static_cast<int>(tickets.size());
    // Des centaines de tickets : le document se bâtit hors du fil de l'interface. Un échec de
    // libharu (mémoire épuisée) rend un document vide.
    const auto construction = [](const QList<TicketImprime>& liste,
                                 const std::optional<QString>& logo, const OptionsTicket& options) {
        try {
            return construirePdfTickets(liste, logo, options);
        } catch (const std::runtime_error&) {
            return QByteArray();
        }
    };
    const std::optional<QString> logo = store->logoTicket(zone);
    const OptionsTicket options = store->optionsTicket(zone);
    const QByteArray document =
        co_await QtConcurrent::run(construction, std::move(tickets), logo, options);
    if (!garde)
        co_return;
    if (document.isEmpty()) {
        emit message(QStringLiteral("Impossible de préparer le document des tickets."));
        co_return;
    }
    emit documentPret(document, nomFichierLot(nom), nombre);
}

void TicketsControleur::creerCompteAdmin(const QString& nom, const QString& motDePasse)
{
    lancerTache(ajouterAdministrateur(nom, motDePasse));
}

QCoro::Task<> TicketsControleur::ajouterAdministrateur(QString nom, QString motDePasse)
{
    QPointer<TicketsControleur> garde(this);
    QPointer<Donnees> donnees = m_donnees;
    nom = nom.trimmed();
    motDePasse = motDePasse.trimmed();
    if (!donnees || nom.isEmpty() || motDePasse.isEmpty())
        co_return;
    QString texte = QStringLiteral("Compte créé");
    try {
        RouterOsClient* client = clientDe(donnees);
        co_await RouterOsCommands::addHotspotUser(client, nom, motDePasse);
        if (donnees)
            co_await donnees->rafraichirTout();
    } catch (const std::exception& e) {
        texte = lisible(e);
    }
    if (garde)
        emit message(texte);
}

void TicketsControleur::rafraichir() { lancerTache(rafraichirTout()); }

QCoro::Task<> TicketsControleur::rafraichirTout()
{
    if (!m_donnees || m_enRafraichissement)
        co_return;
    QPointer<TicketsControleur> garde(this);
    m_enRafraichissement = true;
    emit rafraichissementChanged();
    co_await m_donnees->rafraichirTout();
    if (!garde)
        co_return;
    m_enRafraichissement = false;
    emit rafraichissementChanged();
}
