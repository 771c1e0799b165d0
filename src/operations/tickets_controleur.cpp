#include "tickets_controleur.h"

#include "affichage_code.h"
#include "app/store.h"
#include "app/tache.h"
#include "impression_lot.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_commands.h"
#include "sites/donnees.h"
#include "vouchers/lien_connexion.h"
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

// Ce qu'un regroupement rend : les groupes montrés et, quand il a fallu les compter, les tickets
// expirés de toute la zone.
struct Regroupement {
    QList<Groupe> groupes;
    std::optional<Resultat> expires;
};

// Un seul message : un second remplacerait le premier à l'écran avant qu'on ait pu le lire.
QString texteSuppression(qsizetype supprimes, const BilanLot& bilan)
{
    QString texte = QString::number(supprimes) + QStringLiteral(" ticket(s) supprimé(s)");
    if (bilan.toutFait())
        return texte;
    texte += QStringLiteral(" sur ") + QString::number(bilan.etats.size()) + QStringLiteral(". ");
    if (bilan.premierRefus)
        texte += QStringLiteral("Refusé par le routeur : ");
    return texte + bilan.raison();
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
    m_expires.clear();
    m_chargesExpires = -1;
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
    // que lues sur le fil de travail. Sans recherche, le groupe des expirés est déjà là ; avec
    // une, ils ne se recomptent sur toute la zone qu'une fois par lecture des utilisateurs, pas à
    // chaque touche.
    const auto calcul = [](const Resultat& utilisateurs, const QMap<QString, Forfait>& profils,
                           const QString& recherche, const QDateTime& instant,
                           bool compterExpires) {
        Regroupement r{grouper(utilisateurs, profils, recherche, instant), std::nullopt};
        if (recherche.isEmpty()) {
            r.expires = Resultat();
            for (const Groupe& g : std::as_const(r.groupes))
                if (g.genre == GenreLot::expires)
                    r.expires = g.stats.utilisateurs;
        } else if (compterExpires) {
            r.expires = ticketsExpires(utilisateurs, instant);
        }
        return r;
    };
    // Les arguments aussi : rien de temporaire dans l'expression d'un co_await.
    const QDateTime instant = maintenant();
    const bool compterExpires = cle.charges != m_chargesExpires;
    Regroupement resultat =
        co_await QtConcurrent::run(calcul, m_donnees->utilisateurs(), m_donnees->profils(),
                                   cle.recherche, instant, compterExpires);
    if (!garde || numero != m_numero)
        co_return;
    m_groupes = std::move(resultat.groupes);
    if (resultat.expires) {
        m_expires = std::move(*resultat.expires);
        m_chargesExpires = cle.charges;
    }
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
    const Groupe* g = groupe(nom);
    if (!m_donnees || !g || g->genre == GenreLot::administrateurs)
        co_return;
    QStringList ids;
    ids.reserve(g->stats.utilisateurs.size());
    for (const Ligne& u : g->stats.utilisateurs)
        ids.append(u.valeur(u".id"));
    co_await retirerTickets(std::move(ids), QStringLiteral("Suppression de \"") + nom + u'"');
}

QStringList TicketsControleur::idsExpires() const
{
    QStringList ids;
    ids.reserve(m_expires.size());
    for (const Ligne& u : m_expires)
        ids.append(u.valeur(u".id"));
    return ids;
}

void TicketsControleur::purgerExpires(const QStringList& ids) { lancerTache(purger(ids)); }

QCoro::Task<> TicketsControleur::purger(QStringList ids)
{
    QPointer<TicketsControleur> garde(this);
    QPointer<Donnees> donnees = m_donnees;
    if (!donnees || ids.isEmpty())
        co_return;
    // Ce qui part : les tickets comptés dans la confirmation qui sont encore expirés dans la
    // dernière lecture de la zone, à l'heure de l'envoi. Un ticket prolongé ou rendu à un lot
    // entre-temps reste, et un ticket expiré depuis attend la prochaine purge : jamais plus que
    // ce que l'opérateur a accepté. 20 000 tickets se trient hors du fil de l'interface.
    const auto trier = [](const Resultat& utilisateurs, const QDateTime& instant) {
        return ticketsExpires(utilisateurs, instant);
    };
    const QDateTime instant = maintenant();
    const Resultat expires = co_await QtConcurrent::run(trier, donnees->utilisateurs(), instant);
    if (!garde || !donnees)
        co_return;
    const QSet<QString> confirmes(ids.cbegin(), ids.cend());
    QStringList encore;
    for (const Ligne& u : expires) {
        const QString id = u.valeur(u".id");
        if (confirmes.contains(id))
            encore.append(id);
    }
    if (encore.isEmpty()) {
        emit message(
            QStringLiteral("Plus aucun de ces tickets n'est expiré : rien n'est supprimé."));
        co_return;
    }
    co_await retirerTickets(std::move(encore), QStringLiteral("Suppression des tickets expirés"));
}

QCoro::Task<> TicketsControleur::retirerTickets(QStringList ids, QString titre)
{
    QPointer<TicketsControleur> garde(this);
    QPointer<Donnees> donnees = m_donnees;
    QList<QStringList> phrases;
    phrases.reserve(ids.size());
    for (const QString& id : std::as_const(ids))
        phrases.append({QStringLiteral("/ip/hotspot/user/remove"), QStringLiteral("=.id=") + id});
    BilanLot bilan = BilanLot::nonEnvoye(phrases.size());
    try {
        RouterOsClient* client = clientDe(donnees);
        bilan = co_await m_progression.executerAvecProgres(client, std::move(phrases), titre);
    } catch (const std::exception& e) {
        bilan.coupure = texteErreur(e);
    }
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
    emit message(texteSuppression(bilan.nombrePassees(absent), bilan));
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
    tickets = avecLiensConnexion(std::move(tickets), options);
    // Le lien donne le code pour mot de passe : un ticket posé avec un autre (par un autre outil)
    // ne s'y connecterait pas, il reste sans code QR.
    for (qsizetype i = 0; i < tickets.size(); ++i) {
        if (g->stats.utilisateurs[i].valeur(u"password") != tickets[i].code)
            tickets[i].lienConnexion.clear();
    }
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
