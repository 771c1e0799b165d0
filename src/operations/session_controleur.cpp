#include "session_controleur.h"

#include "app/argent.h"
#include "app/tache.h"
#include "hotspot/formats.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_commands.h"

namespace {

const QString menuUtilisateurs = QStringLiteral("/ip/hotspot/user");
const QString menuActifs = QStringLiteral("/ip/hotspot/active");

QString ouTiret(const QString& texte) { return texte.isEmpty() ? QStringLiteral("-") : texte; }

QVariantMap info(const QString& libelle, const QString& valeur)
{
    return {{QStringLiteral("libelle"), libelle}, {QStringLiteral("valeur"), valeur}};
}

// Toutes les sessions de ce code, lues sur le routeur à l'instant (celles des données peuvent
// dater de huit secondes), retirées l'une après l'autre : un ticket partagé entre plusieurs
// appareils les perd tous. Ne touche à aucun écran : l'écran fermé en route, le client reste
// déconnecté.
QCoro::Task<> deconnecterCode(QPointer<RouterOsClient> client, QString code)
{
    const Resultat actives = co_await RouterOsCommands::hotspotActive(exigerClient(client));
    for (const Ligne& session : actives) {
        if (session.valeur(u"user") == code)
            co_await RouterOsCommands::removeById(exigerClient(client), menuActifs,
                                                  session.valeur(u".id"));
    }
}

} // namespace

SessionControleur::SessionControleur(QObject* parent)
    : QObject(parent)
{
}

void SessionControleur::setDonnees(Donnees* donnees)
{
    if (m_donnees == donnees)
        return;
    if (m_donnees)
        disconnect(m_donnees, nullptr, this, nullptr);
    m_donnees = donnees;
    if (donnees)
        connect(donnees, &Donnees::forfaitsChanged, this, &SessionControleur::forfaitsChanged);
    emit ficheChanged();
    emit forfaitsChanged();
}

void SessionControleur::setSession(const QVariantMap& session)
{
    if (m_session == session)
        return;
    m_session = session;
    emit ficheChanged();
}

void SessionControleur::componentComplete()
{
    m_utilisateur = chercherTicket(nom());
    emit ficheChanged();
}

QString SessionControleur::nom() const
{
    return m_session.value(QStringLiteral("user")).toString();
}

QString SessionControleur::enLigneDepuis() const
{
    return ouTiret(m_session.value(QStringLiteral("uptime")).toString());
}

QString SessionControleur::code() const
{
    return m_utilisateur ? m_utilisateur->valeur(u"name") : nom();
}

QVariantList SessionControleur::infos() const
{
    const Ligne ticket = m_utilisateur.value_or(Ligne());
    const QString limite = ticket.valeur(u"limit-uptime");
    QVariantList lignes{
        info(QStringLiteral("Adresse IP"),
             ouTiret(m_session.value(QStringLiteral("address")).toString())),
        info(QStringLiteral("Appareil (MAC)"),
             ouTiret(m_session.value(QStringLiteral("mac-address")).toString())),
        info(QStringLiteral("Forfait"), ouTiret(ticket.valeur(u"profile"))),
        info(QStringLiteral("Temps autorise"),
             limite.isEmpty() ? QStringLiteral("illimite") : ouTiret(dureeLisible(limite))),
        info(QStringLiteral("Temps consommé"), ouTiret(dureeLisible(ticket.valeur(u"uptime")))),
    };
    if (const auto expiration = expirationDe(ticket.valeur(u"comment")))
        lignes.append(info(QStringLiteral("Expiré le"),
                           expiration->toString(QStringLiteral("d/M/yyyy 'a' H'h'mm"))));
    return lignes;
}

QVariantList SessionControleur::prolongations()
{
    const auto choix = [](const QString& libelle, int secondes) {
        return QVariantMap{{QStringLiteral("libelle"), libelle},
                           {QStringLiteral("secondes"), secondes}};
    };
    return {choix(QStringLiteral("+ 30 min"), 1800), choix(QStringLiteral("+ 1 h"), 3600),
            choix(QStringLiteral("+ 3 h"), 10800), choix(QStringLiteral("+ 1 jour"), 86400)};
}

QVariantList SessionControleur::forfaits() const
{
    QVariantList liste;
    if (!m_donnees)
        return liste;
    for (const Forfait& f : m_donnees->forfaitsEnVente())
        liste.append(QVariantMap{{QStringLiteral("nom"), f.nom},
                                 {QStringLiteral("validite"), f.validiteLisible()},
                                 {QStringLiteral("prix"), argent(f.prix) + QStringLiteral(" F")}});
    return liste;
}

RouterOsClient* SessionControleur::client() const
{
    return m_donnees ? m_donnees->client() : nullptr;
}

std::optional<Ligne> SessionControleur::chercherTicket(const QString& code) const
{
    if (!m_donnees || code.isEmpty())
        return std::nullopt;
    for (const Ligne& u : m_donnees->utilisateurs()) {
        if (u.valeur(u"name") == code)
            return u;
    }
    return std::nullopt;
}

void SessionControleur::poserEtat(bool occupe, QString erreur, QString succes)
{
    m_occupe = occupe;
    m_erreur = std::move(erreur);
    m_succes = std::move(succes);
    emit etatChanged();
}

void SessionControleur::deconnecterMaintenant() { lancerTache(deconnecterEtRafraichir()); }
void SessionControleur::prolonger(int secondes) { lancerTache(ajouterTemps(secondes)); }
void SessionControleur::changerCode(const QString& nouveau) { lancerTache(renommer(nouveau)); }
void SessionControleur::choisirForfait(const QString& forfait)
{
    lancerTache(changerForfait(forfait));
}
void SessionControleur::terminer() { lancerTache(epuiser()); }
void SessionControleur::effacer() { lancerTache(supprimer()); }

QCoro::Task<> SessionControleur::deconnecter(bool silencieux)
{
    QPointer<SessionControleur> garde(this);
    co_await deconnecterCode(client(), nom());
    if (!silencieux && garde)
        poserEtat(m_occupe, m_erreur, QStringLiteral("Client déconnecté"));
}

QCoro::Task<> SessionControleur::deconnecterEtRafraichir()
{
    // Le bouton ne passe pas l'écran en « occupé » ; une seconde pression pendant la première
    // retirerait des sessions déjà parties.
    if (m_deconnexionEnCours)
        co_return;
    QPointer<SessionControleur> garde(this);
    QPointer<Donnees> donnees = m_donnees;
    m_deconnexionEnCours = true;
    poserEtat(m_occupe, {}, {});
    // Rien ne l'attrape d'ordinaire : l'échec va dans le texte d'erreur, comme celui des autres
    // actions, plutôt que de se perdre.
    QString echec;
    try {
        co_await deconnecter();
    } catch (const std::exception& e) {
        echec = lisible(e);
    }
    if (donnees)
        co_await donnees->rafraichirLeger();
    if (!garde)
        co_return;
    m_deconnexionEnCours = false;
    if (!echec.isEmpty())
        poserEtat(m_occupe, echec, {});
}

QCoro::Task<> SessionControleur::action(Attributs changement, QString message, QString codeApres)
{
    if (!m_utilisateur || m_occupe)
        co_return;
    QPointer<SessionControleur> garde(this);
    QPointer<Donnees> donnees = m_donnees;
    const QPointer<RouterOsClient> routeur = client();
    const QString id = m_utilisateur->valeur(u".id");
    const QString code = nom();
    poserEtat(true, {}, {});
    QString echec;
    try {
        co_await RouterOsCommands::setById(exigerClient(routeur), menuUtilisateurs, id, changement);
        co_await deconnecterCode(routeur, code);
        if (donnees)
            co_await donnees->rafraichirTout();
    } catch (const std::exception& e) {
        echec = lisible(e);
    }
    if (!garde)
        co_return;
    if (!echec.isEmpty()) {
        poserEtat(false, echec, {});
        co_return;
    }
    m_utilisateur = chercherTicket(codeApres);
    emit ficheChanged();
    poserEtat(false, {}, message + QStringLiteral(" — client déconnecté"));
}

QCoro::Task<> SessionControleur::ajouterTemps(qint64 secondes)
{
    if (!m_utilisateur)
        co_return;
    // Un ticket sans limite en reçoit une : le temps déjà passé plus la prolongation.
    qint64 base = dureeEnSecondes(m_utilisateur->valeur(u"limit-uptime"));
    if (base <= 0)
        base = dureeEnSecondes(m_utilisateur->valeur(u"uptime"));
    const Attributs changement{{QStringLiteral("limit-uptime"), secondesEnDuree(base + secondes)}};
    co_await action(changement, QStringLiteral("Temps prolongé"), code());
}

QCoro::Task<> SessionControleur::renommer(QString nouveau)
{
    nouveau = nouveau.trimmed();
    if (!m_utilisateur || m_occupe || nouveau.isEmpty() || nouveau == code())
        co_return;
    if (chercherTicket(nouveau)) {
        poserEtat(false, QStringLiteral("Ce code existe déjà."), {});
        co_return;
    }
    // Le mot de passe d'un ticket est son code.
    const Attributs changement{{QStringLiteral("name"), nouveau},
                               {QStringLiteral("password"), nouveau}};
    co_await action(changement, QStringLiteral("Code changé"), nouveau);
}

QCoro::Task<> SessionControleur::changerForfait(QString forfait)
{
    if (forfait.isEmpty())
        co_return;
    const Attributs changement{{QStringLiteral("profile"), forfait}};
    co_await action(changement, QStringLiteral("Forfait change"), code());
}

QCoro::Task<> SessionControleur::epuiser()
{
    const Attributs changement{{QStringLiteral("limit-uptime"), QStringLiteral("1s")}};
    co_await action(changement, QStringLiteral("Ticket terminé"), code());
}

QCoro::Task<> SessionControleur::supprimer()
{
    if (!m_utilisateur || m_occupe)
        co_return;
    QPointer<SessionControleur> garde(this);
    QPointer<Donnees> donnees = m_donnees;
    const QPointer<RouterOsClient> routeur = client();
    const QString id = m_utilisateur->valeur(u".id");
    const QString code = nom();
    poserEtat(true, m_erreur, m_succes);
    QString echec;
    try {
        co_await deconnecterCode(routeur, code);
        co_await RouterOsCommands::removeById(exigerClient(routeur), menuUtilisateurs, id);
        if (donnees)
            co_await donnees->rafraichirTout();
    } catch (const std::exception& e) {
        echec = lisible(e);
    }
    if (!garde)
        co_return;
    if (echec.isEmpty())
        emit ferme();
    else
        poserEtat(false, echec, {});
}
