#include "generer_controleur.h"

#include "account/gestion_compte.h"
#include "app/store.h"
#include "app/tache.h"
#include "hotspot/commentaires.h"
#include "hotspot/formats.h"
#include "lien_connexion.h"
#include "modele_ticket.h"
#include "nom_fichier.h"
#include "pdf_tickets.h"
#include "reglages_generation.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_commands.h"
#include "sites/donnees.h"

#include <QCoroFuture>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <limits>

namespace {

const QByteArrayList rolesResultat = {"code", "forfait", "detail"};

QString detailTicket(const TicketImprime& ticket)
{
    QStringList morceaux;
    if (!ticket.duree.isEmpty())
        morceaux.append(ticket.duree);
    if (ticket.prix > 0)
        morceaux.append(QString::number(ticket.prix) + QStringLiteral(" F"));
    return morceaux.join(QStringLiteral("  ·  "));
}

// Ce qu'il faut pour tirer les codes d'un lot et écrire ses phrases, copié pour un fil de
// travail.
struct DemandeLot {
    Resultat utilisateurs;
    Forfait forfait;
    Routeur zone;
    QString lot;
    QString prefixe;
    int longueur = 0;
    GenererControleur::TypeCode type = GenererControleur::TypeCode::chiffres;
    int nombre = 0;
};

// Les phrases d'ajout, les tickets et leurs commentaires, dans le même ordre ; incomplet quand
// un code libre n'a pas pu être tiré.
struct LotPrepare {
    bool complet = false;
    QList<QStringList> phrases;
    QList<TicketImprime> tickets;
    QStringList commentaires;
};

LotPrepare preparerLot(const DemandeLot& demande)
{
    QSet<QString> pris;
    for (const Ligne& utilisateur : demande.utilisateurs)
        pris.insert(utilisateur.valeur(u"name"));
    const Forfait& forfait = demande.forfait;
    const QString octets = volumeEnOctets(forfait.volumeMax);
    const Routeur& zone = demande.zone;
    QRandomGenerator& aleas = *QRandomGenerator::system();

    LotPrepare lot;
    for (int i = 0; i < demande.nombre; ++i) {
        QString code;
        int tirages = 0;
        do {
            code = GenererControleur::genererCode(demande.prefixe, demande.longueur, demande.type,
                                                  aleas);
        } while (pris.contains(code) && ++tirages < GenererControleur::tiragesMax);
        // Un code déjà pris serait refusé par le routeur au milieu du lot : rien ne part.
        if (pris.contains(code))
            return {};
        pris.insert(code);

        QStringList phrase = {QStringLiteral("/ip/hotspot/user/add"),
                              QStringLiteral("=name=") + code, QStringLiteral("=password=") + code,
                              QStringLiteral("=profile=") + forfait.nom};
        if (!forfait.dureeMax.isEmpty())
            phrase.append(QStringLiteral("=limit-uptime=") + forfait.dureeMax);
        if (!octets.isEmpty())
            phrase.append(QStringLiteral("=limit-bytes-total=") + octets);
        lot.commentaires.append(commentaireNeuf(demande.lot, aleas));
        phrase.append(QStringLiteral("=comment=") + lot.commentaires.last());
        lot.phrases.append(phrase);

        lot.tickets.append({code, zone.nom.isEmpty() ? zone.hote : zone.nom, forfait.nom,
                            dureeLisible(forfait.dureeMax), volumeLisible(forfait.volumeMax),
                            dureeLisible(forfait.validite), forfait.prix, zone.telephone,
                            QString()});
    }
    lot.complet = true;
    return lot;
}

} // namespace

GenererControleur::GenererControleur(QObject* parent)
    : QObject(parent)
    , m_horloge([] { return QDateTime::currentDateTime(); })
    , m_resultat(rolesResultat)
{
    connect(this, &GenererControleur::donneesChanged, this, &GenererControleur::relireForfaits);
}

void GenererControleur::setDonnees(Donnees* donnees)
{
    if (m_donnees == donnees)
        return;
    if (m_donnees)
        disconnect(m_donnees, nullptr, this, nullptr);
    m_donnees = donnees;
    if (m_donnees)
        connect(m_donnees, &Donnees::forfaitsChanged, this, &GenererControleur::relireForfaits);
    emit donneesChanged();
}

void GenererControleur::componentComplete()
{
    setNombre(m_nombre);
    if (!m_forfaits.isEmpty())
        choisirForfait(m_forfaits.first().nom);
    else
        proposerLot();
    lancerTache(chargerVendeurs());
}

void GenererControleur::relireForfaits()
{
    m_forfaits = m_donnees ? m_donnees->forfaitsEnVente() : QList<Forfait>();
    // Le forfait choisi suit ce que le routeur en dit maintenant (prix, limites).
    if (m_forfait) {
        const auto trouve = std::find_if(m_forfaits.cbegin(), m_forfaits.cend(),
                                         [&](const Forfait& f) { return f.nom == m_forfait->nom; });
        if (trouve != m_forfaits.cend())
            m_forfait = *trouve;
    }
    emit forfaitsChanged();
}

QVariantList GenererControleur::forfaitsQml() const
{
    QVariantList liste;
    for (const Forfait& forfait : m_forfaits)
        liste.append(QVariantMap{{QStringLiteral("nom"), forfait.nom},
                                 {QStringLiteral("validite"), dureeLisible(forfait.validite)},
                                 {QStringLiteral("prix"), forfait.prix}});
    return liste;
}

void GenererControleur::choisirForfait(const QString& nom)
{
    const auto trouve = std::find_if(m_forfaits.cbegin(), m_forfaits.cend(),
                                     [&](const Forfait& f) { return f.nom == nom; });
    if (trouve == m_forfaits.cend())
        return;
    m_forfait = *trouve;
    emit formulaireChanged();
    proposerLot();
    restaurer();
}

int GenererControleur::nombreMax() const
{
    const GestionCompte* compte = GestionCompte::instance();
    return compte ? compte->ticketsMax() : 600;
}

void GenererControleur::setNombre(int nombre)
{
    m_nombre = std::clamp(nombre, 1, std::max(1, nombreMax()));
    emit formulaireChanged();
}

ModeleTicket GenererControleur::modele() const
{
    const QString zone = m_donnees ? m_donnees->zone().id : QString();
    return Store::instance()->optionsTicket(zone).modele;
}

bool GenererControleur::enRouleau() const { return ::enRouleau(modele()); }

int GenererControleur::feuillesPour(int tickets) const
{
    const int parFeuille = ticketsParFeuille(modele());
    return (tickets + parFeuille - 1) / parFeuille;
}

void GenererControleur::choisirVendeur(const QString& nom)
{
    m_vendeur = nom;
    emit formulaireChanged();
    proposerLot();
}

void GenererControleur::setNouveauVendeur(const QString& texte)
{
    m_nouveauVendeur = texte;
    emit formulaireChanged();
}

void GenererControleur::setNomLot(const QString& texte)
{
    m_nomLot = texte;
    // Revenir mot pour mot à la proposition la fait suivre de nouveau.
    m_nomLotEditeMain = texte != nomLotPropose();
    emit formulaireChanged();
}

void GenererControleur::poserNomLot(const QString& texte)
{
    m_nomLot = texte;
    emit formulaireChanged();
}

void GenererControleur::setLongueur(int longueur)
{
    m_longueur =
        std::clamp(longueur, ReglagesGeneration::longueurMin, ReglagesGeneration::longueurMax);
    emit formulaireChanged();
}

void GenererControleur::setTypeCode(int indice)
{
    m_typeCode = static_cast<TypeCode>(std::clamp(indice, 0, ReglagesGeneration::typeMax));
    emit formulaireChanged();
}

void GenererControleur::setPrefixe(const QString& texte)
{
    m_prefixe = texte;
    emit formulaireChanged();
}

QString GenererControleur::nomLotPropose() const
{
    if (!m_forfait)
        return {};
    QString nom;
    if (!m_vendeur.isEmpty())
        nom += m_vendeur + u'-';
    nom += QString::number(m_forfait->prix) + QStringLiteral("F-");
    const QString validite = validiteCourte(m_forfait->validite);
    if (!validite.isEmpty())
        nom += validite + u'-';
    return nom + m_horloge().toString(QStringLiteral("MM-dd hh'h'mm"));
}

void GenererControleur::proposerLot()
{
    if (!m_nomLotEditeMain)
        poserNomLot(nomLotPropose());
}

QString GenererControleur::cleReglages() const
{
    return (m_donnees ? m_donnees->zone().id : QString()) + u'.' + m_forfait->nom;
}

void GenererControleur::restaurer()
{
    if (!m_forfait)
        return;
    const QJsonObject objet = Store::instance()->reglages(cleReglages());
    if (objet.isEmpty())
        return;
    const ReglagesGeneration reglages = ReglagesGeneration::depuisJson(objet);
    m_longueur = reglages.longueur;
    m_prefixe = reglages.prefixe;
    m_typeCode = static_cast<TypeCode>(reglages.type);
    emit formulaireChanged();
}

void GenererControleur::memoriser()
{
    if (!m_forfait)
        return;
    const ReglagesGeneration reglages{m_longueur, typeCode(), m_prefixe.trimmed()};
    Store::instance()->setReglages(cleReglages(), reglages.versJson());
}

QString GenererControleur::alphabet(TypeCode type)
{
    switch (type) {
    case TypeCode::lettres:
        return QStringLiteral("abcdefghijkmnpqrstuvwxyz");
    case TypeCode::melange:
        return QStringLiteral("abcdefghijkmnpqrstuvwxyz23456789");
    case TypeCode::chiffres:
        break;
    }
    return QStringLiteral("0123456789");
}

QString GenererControleur::genererCode(const QString& prefixe, int longueur, TypeCode type,
                                       QRandomGenerator& aleas)
{
    const QString lettres = alphabet(type);
    QString code = prefixe.trimmed();
    for (int i = 0; i < longueur; ++i)
        code += lettres.at(int(aleas.bounded(quint32(lettres.size()))));
    return code;
}

void GenererControleur::creerVendeur() { lancerTache(ajouterVendeur()); }

QCoro::Task<> GenererControleur::chargerVendeurs()
{
    QPointer<GenererControleur> garde(this);
    GestionCompte* compte = GestionCompte::instance();
    if (!compte || !m_donnees)
        co_return;
    const QList<Vendeur> vendeurs = co_await compte->vendeurs(m_donnees->zone().id);
    if (!garde)
        co_return;
    m_vendeurs.clear();
    for (const Vendeur& vendeur : vendeurs)
        m_vendeurs.append(vendeur.value(QStringLiteral("nom")));
    emit vendeursChanged();
}

QCoro::Task<> GenererControleur::ajouterVendeur()
{
    QPointer<GenererControleur> garde(this);
    const QString nom = m_nouveauVendeur.trimmed();
    GestionCompte* compte = GestionCompte::instance();
    if (nom.size() < 2 || !compte || !m_donnees)
        co_return;
    // Un refus n'empêche pas le nom d'aller au lot : la liste relue dira s'il est connu.
    co_await compte->ajouterVendeur(m_donnees->zone().id, nom);
    if (!garde)
        co_return;
    co_await chargerVendeurs();
    if (!garde)
        co_return;
    m_nouveauVendeur.clear();
    choisirVendeur(nom);
}

QString GenererControleur::codesCopies() const
{
    QStringList codes;
    for (const TicketImprime& ticket : m_tickets)
        codes.append(ticket.code);
    return codes.join(u'\n');
}

void GenererControleur::lancer()
{
    if (!m_forfait || m_enCours || !m_donnees)
        return;
    lancerTache(executer());
}

QCoro::Task<> GenererControleur::executer()
{
    QPointer<GenererControleur> garde(this);
    m_enCours = true;
    m_fait = 0;
    m_erreur.clear();
    m_tickets.clear();
    m_resultat.remplacer({});
    emit lancementChanged();
    memoriser();

    DemandeLot demande{m_donnees->utilisateurs(),
                       *m_forfait,
                       m_donnees->zone(),
                       m_nomLot.trimmed(),
                       m_prefixe,
                       m_longueur,
                       m_typeCode,
                       m_nombre};
    // Des milliers de tirages du hasard du système : hors du fil de l'interface. Nommée hors du
    // co_await (g++ 12).
    const auto preparation = [](const DemandeLot& copie) { return preparerLot(copie); };
    LotPrepare prepare = co_await QtConcurrent::run(preparation, std::move(demande));
    if (!garde)
        co_return;
    if (!prepare.complet) {
        finirLancement({}, QStringLiteral("Impossible de tirer %1 codes différents de ceux de la "
                                          "zone : les codes sont trop courts pour autant de "
                                          "tickets. Allongez-les ou changez le type de "
                                          "caractères. Aucun ticket n'a été créé.")
                               .arg(m_nombre));
        co_return;
    }
    m_lot = std::move(prepare.tickets);
    m_commentaires = std::move(prepare.commentaires);
    // La zone a pu être quittée pendant les tirages.
    RouterOsClient* client = m_donnees ? m_donnees->client() : nullptr;
    if (!client) {
        finirLancement({}, QStringLiteral("Pas de connexion"));
        co_return;
    }

    const auto progres = [garde](int faites) {
        if (!garde)
            return;
        garde->m_fait = faites;
        emit garde->lancementChanged();
    };
    BilanLot bilan =
        co_await RouterOsCommands::executerLot(client, std::move(prepare.phrases), progres);
    if (!garde)
        co_return;
    // Les codes d'un prochain lot se tirent hors de ceux qui viennent d'être créés : la zone se
    // relit, sans faire attendre les tickets.
    if (m_donnees)
        lancerTache(m_donnees->rafraichirTout());
    if (bilan.toutFait())
        finirLancement(m_lot, {});
    else
        co_await garderTicketsAcceptes(std::move(bilan));
}

QCoro::Task<> GenererControleur::garderTicketsAcceptes(BilanLot bilan)
{
    QPointer<GenererControleur> garde(this);
    // Une phrase partie sans réponse (connexion perdue) a pu créer son ticket : seule une
    // relecture le dit. Un nom refusé peut être celui d'un ticket déjà là : le commentaire du lot
    // les distingue.
    QSet<std::pair<QString, QString>> presents;
    RouterOsClient* client = m_donnees ? m_donnees->client() : nullptr;
    if (client && bilan.nombre(EtatPhrase::inconnue) > 0) {
        try {
            const Resultat utilisateurs = co_await RouterOsCommands::hotspotUsers(client);
            for (const Ligne& utilisateur : utilisateurs)
                presents.insert({utilisateur.valeur(u"name"), utilisateur.valeur(u"comment")});
        } catch (const std::exception&) {
            // Sans relecture, on ne sait pas lesquelles sont passées : aucune n'est offerte.
        }
    }
    if (!garde)
        co_return;
    const auto present = [&](qsizetype i) {
        return presents.contains({m_lot[i].code, m_commentaires[i]});
    };
    QList<TicketImprime> acceptes;
    for (qsizetype i = 0; i < m_lot.size(); ++i) {
        if (bilan.estPassee(i, present))
            acceptes.append(m_lot[i]);
    }
    finirLancement(acceptes, QStringLiteral("%1 tickets créés sur %2. %3")
                                 .arg(acceptes.size())
                                 .arg(m_lot.size())
                                 .arg(bilan.raison()));
}

void GenererControleur::finirLancement(QList<TicketImprime> tickets, QString erreur)
{
    m_enCours = false;
    m_erreur = std::move(erreur);
    m_tickets = std::move(tickets);
    QList<ModeleLignes::Rangee> rangees;
    rangees.reserve(m_tickets.size());
    for (const TicketImprime& ticket : std::as_const(m_tickets))
        rangees.append({ticket.code, {ticket.code, ticket.forfait, detailTicket(ticket)}});
    m_resultat.remplacer(std::move(rangees));
    emit lancementChanged();
}

void GenererControleur::pdf()
{
    if (m_tickets.isEmpty() || !m_donnees)
        return;
    const Store* store = Store::instance();
    const QString zone = m_donnees->zone().id;
    const OptionsTicket options = store->optionsTicket(zone);
    QByteArray document;
    try {
        document = construirePdfTickets(avecLiensConnexion(m_tickets, options),
                                        store->logoTicket(zone), options);
    } catch (const std::runtime_error&) {
        m_erreur = QStringLiteral("Impossible de préparer le document des tickets.");
        emit lancementChanged();
        return;
    }
    emit documentPret(document, nomFichierLot(m_nomLot), nombreCrees());
}
