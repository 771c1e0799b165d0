#include "reglages_site_controleur.h"

#include "app/store.h"
#include "app/tache.h"
#include "app/theme_controleur.h"
#include "lien_connexion.h"
#include "nom_fichier.h"
#include "pdf_tickets.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_commands.h"
#include "selecteur_image.h"
#include "sites/zone_qml.h"
#include "tickets_exemple.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <stdexcept>

namespace {

struct CarteModele {
    ModeleTicket modele;
    const char* description;
    int rangees;
    int colonnes;
};

// L'ordre de l'écran : le modèle par défaut d'abord. La vignette esquisse la feuille, ou le
// bout de rouleau d'un ticket de caisse (sans grille).
constexpr CarteModele cartesModeles[] = {
    {ModeleTicket::classique, "45 par feuille — noir et blanc, à découper", 3, 2},
    {ModeleTicket::simple, "45 par feuille — le code en grand", 3, 3},
    {ModeleTicket::elegant, "32 par feuille — bandeau coloré", 3, 2},
    {ModeleTicket::compact, "72 par feuille — code et prix seulement", 4, 4},
    {ModeleTicket::detaille, "18 par feuille — avec mode d'emploi", 2, 2},
    {ModeleTicket::ticket58, "1 ticket par page — imprimante de caisse 58 mm", 0, 0},
    {ModeleTicket::ticket80, "1 ticket par page — imprimante de caisse 80 mm", 0, 0},
};

QString texteImageIllisible() { return QStringLiteral("Impossible de lire cette image."); }

} // namespace

ReglagesSiteControleur::ReglagesSiteControleur(QObject* parent)
    : QObject(parent)
{
}

void ReglagesSiteControleur::setZone(const Routeur& zone)
{
    m_zone = zone;
    emit zoneChanged();
}

void ReglagesSiteControleur::setZoneQml(const QVariant& zone)
{
    if (const std::optional<Routeur> lue = zoneDepuisQml(zone))
        setZone(*lue);
}

QString ReglagesSiteControleur::adresse() const
{
    return m_zone.hote + u':' + QString::number(m_zone.port);
}

void ReglagesSiteControleur::setDonnees(Donnees* donnees)
{
    if (m_donnees == donnees)
        return;
    m_donnees = donnees;
    emit donneesChanged();
}

void ReglagesSiteControleur::componentComplete()
{
    Store* store = Store::instance();
    if (!store || m_zone.id.isEmpty() || m_charge)
        return;
    m_charge = true;
    m_options = store->optionsTicket(m_zone.id);
    m_logo = store->logoTicket(m_zone.id);
    // La fiche de la zone s'ouvre d'ici : son adresse, son nom et son téléphone (ceux de la
    // feuille d'exemple) suivent ce qu'elle enregistre, même quand l'accueil, qui a gardé la zone
    // de son ouverture, rouvre les réglages.
    connect(store, &Store::revisionChanged, this, &ReglagesSiteControleur::relireZone);
    relireZone();
    emit optionsChanged();
    emit logoChanged();
    // Un code QR déjà allumé redit à chaque ouverture ce qui manque au routeur.
    if (m_options.codeQr && m_donnees)
        lancerTache(verifierPortail());
}

void ReglagesSiteControleur::relireZone()
{
    const QList<Routeur> routeurs = Store::instance()->routeurs();
    const auto trouve = std::find_if(routeurs.begin(), routeurs.end(),
                                     [this](const Routeur& r) { return r.id == m_zone.id; });
    if (trouve != routeurs.end() && *trouve != m_zone)
        setZone(*trouve);
}

void ReglagesSiteControleur::changer(const ChangementsOptions& changements)
{
    const OptionsTicket nouvelles = m_options.copie(changements);
    if (nouvelles == m_options || !m_charge)
        return;
    m_options = nouvelles;
    Store::instance()->setOptionsTicket(m_zone.id, m_options);
    emit optionsChanged();
}

void ReglagesSiteControleur::setModele(int indice)
{
    changer({.modele = modeleDepuisIndex(indice)});
}

void ReglagesSiteControleur::setImpressionCouleur(bool oui) { changer({.impressionCouleur = oui}); }

int ReglagesSiteControleur::couleur() const
{
    return std::clamp(m_options.couleurIndex, 0, int(paletteTicket.size()) - 1);
}

void ReglagesSiteControleur::setCouleur(int indice) { changer({.couleurIndex = indice}); }

void ReglagesSiteControleur::setAfficherLogo(bool oui) { changer({.afficherLogo = oui}); }

void ReglagesSiteControleur::setAfficherZone(bool oui) { changer({.afficherZone = oui}); }

void ReglagesSiteControleur::setAfficherForfait(bool oui) { changer({.afficherForfait = oui}); }

void ReglagesSiteControleur::setAfficherDuree(bool oui) { changer({.afficherDuree = oui}); }

void ReglagesSiteControleur::setAfficherValidite(bool oui) { changer({.afficherValidite = oui}); }

void ReglagesSiteControleur::setAfficherPrix(bool oui) { changer({.afficherPrix = oui}); }

void ReglagesSiteControleur::setAfficherTelephone(bool oui) { changer({.afficherTelephone = oui}); }

void ReglagesSiteControleur::setPiedDePage(const QString& texte) { changer({.piedDePage = texte}); }

void ReglagesSiteControleur::setCodeQr(bool oui)
{
    const bool avant = m_options.codeQr;
    changer({.codeQr = oui});
    if (!avant && m_options.codeQr && m_donnees)
        lancerTache(verifierPortail());
}

void ReglagesSiteControleur::setAdressePortail(const QString& texte)
{
    const std::optional<QString> erreur = erreurAdressePortail(texte);
    if (erreur.value_or(QString()) != m_erreurAdresse) {
        m_erreurAdresse = erreur.value_or(QString());
        emit erreurAdresseChanged();
    }
    if (!erreur)
        changer({.adressePortail = texte.trimmed()});
}

QString ReglagesSiteControleur::resumeCodeQr() const
{
    if (!m_options.codeQr)
        return QStringLiteral("Désactivé");
    if (m_options.adressePortail.isEmpty())
        return QStringLiteral("Adresse de la page de connexion manquante");
    return m_options.adressePortail;
}

QCoro::Task<> ReglagesSiteControleur::verifierPortail()
{
    QPointer<ReglagesSiteControleur> garde(this);
    if (!m_donnees || !m_donnees->client() || m_occupePortail)
        co_return;
    m_occupePortail = true;
    emit portailChanged();
    const QList<QStringList> phrases{RouterOsCommands::phraseProfilsServeurs(),
                                     RouterOsCommands::phraseServeursHotspot()};
    QList<std::optional<Resultat>> lus;
    try {
        lus = co_await RouterOsCommands::lireGroupe(exigerClient(m_donnees->client()), phrases);
    } catch (const std::exception&) {
        // Plus de connexion : rien de lu, dit plus bas.
    }
    if (!garde)
        co_return;
    if (lus.size() != 2 || !lus[0] || !lus[1]) {
        finirPortail(QStringLiteral("Impossible de lire les serveurs du hotspot : vérifiez sur le "
                                    "routeur que le profil du serveur accepte http-pap."),
                     {});
        co_return;
    }
    const PortailHotspot portail = lirePortail(*lus[0], *lus[1]);
    if (m_options.adressePortail.isEmpty() && !portail.adresseProposee.isEmpty() &&
        !erreurAdressePortail(portail.adresseProposee))
        setAdressePortail(portail.adresseProposee);
    if (portail.papAccepte)
        finirPortail({}, {});
    else if (portail.sansPap.isEmpty())
        finirPortail(QStringLiteral("Ce routeur n'a pas de serveur hotspot : le lien du code QR "
                                    "ne connectera personne."),
                     {});
    else
        finirPortail(QStringLiteral("Le hotspot refuse le mot de passe en clair (http-pap) : le "
                                    "lien du code QR ouvrira la page de connexion sans connecter "
                                    "le client."),
                     portail.sansPap);
}

QCoro::Task<> ReglagesSiteControleur::ajouterPap()
{
    QPointer<ReglagesSiteControleur> garde(this);
    if (!m_donnees || m_occupePortail || m_sansPap.isEmpty())
        co_return;
    m_occupePortail = true;
    emit portailChanged();
    const QList<ProfilSansPap> profils = m_sansPap;
    const QPointer<RouterOsClient> client = m_donnees->client();
    const QString menu = QStringLiteral("/ip/hotspot/profile");
    QString erreur;
    try {
        for (const ProfilSansPap& p : profils) {
            const Attributs attributs{{QStringLiteral("login-by"), p.loginBy}};
            co_await RouterOsCommands::setById(exigerClient(client), menu, p.id, attributs);
            if (!garde)
                co_return;
        }
    } catch (const std::exception& e) {
        erreur = lisible(e);
    }
    if (!garde)
        co_return;
    m_occupePortail = false;
    emit portailChanged();
    if (!erreur.isEmpty()) {
        emit message(QStringLiteral("Impossible d'autoriser http-pap : ") + erreur);
        co_return;
    }
    QStringList noms;
    for (const ProfilSansPap& p : profils)
        noms.append(p.nom);
    emit message(QStringLiteral("http-pap autorisé (%1).").arg(noms.join(QStringLiteral(", "))));
    co_await verifierPortail();
}

void ReglagesSiteControleur::autoriserPap() { lancerTache(ajouterPap()); }

void ReglagesSiteControleur::finirPortail(QString avis, QList<ProfilSansPap> sansPap)
{
    m_occupePortail = false;
    m_avisPortail = std::move(avis);
    m_sansPap = std::move(sansPap);
    emit portailChanged();
}

QString ReglagesSiteControleur::imageLogo() const
{
    if (!m_logo)
        return {};
    // Un fichier rangé qui n'est pas une image reste rangé (il est laissé hors des tickets) ;
    // l'écran ne le montre pas.
    QByteArray octets = QByteArray::fromBase64(m_logo->toLatin1());
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    if (!lecteur.canRead())
        return {};
    return QStringLiteral("data:image/%1;base64,%2")
        .arg(QString::fromLatin1(lecteur.format()), *m_logo);
}

QString ReglagesSiteControleur::resumeModele() const { return nomModele(m_options.modele); }

QString ReglagesSiteControleur::resumeImpression() const
{
    return m_options.impressionCouleur ? QStringLiteral("Couleur")
                                       : QStringLiteral("Noir et blanc");
}

QString ReglagesSiteControleur::resumeCouleur() const
{
    return QStringLiteral("Couleur %1 sur %2").arg(couleur() + 1).arg(paletteTicket.size());
}

QString ReglagesSiteControleur::resumeLogo() const
{
    return m_logo ? QStringLiteral("Logo actif") : QStringLiteral("Aucun logo");
}

QString ReglagesSiteControleur::resumeElements() const
{
    const int affiches = int(m_options.afficherZone) + int(m_options.afficherForfait) +
                         int(m_options.afficherDuree) + int(m_options.afficherValidite) +
                         int(m_options.afficherPrix) + int(m_options.afficherTelephone);
    return QStringLiteral("%1 sur 6 éléments affichés").arg(affiches);
}

QString ReglagesSiteControleur::resumePied() const
{
    return m_options.piedDePage.isEmpty() ? QStringLiteral("Non défini") : m_options.piedDePage;
}

QVariantList ReglagesSiteControleur::modeles()
{
    QVariantList liste;
    for (const CarteModele& c : cartesModeles)
        liste.append(QVariantMap{{QStringLiteral("indice"), static_cast<int>(c.modele)},
                                 {QStringLiteral("nom"), nomModele(c.modele)},
                                 {QStringLiteral("description"), QString::fromUtf8(c.description)},
                                 {QStringLiteral("rangees"), c.rangees},
                                 {QStringLiteral("colonnes"), c.colonnes},
                                 {QStringLiteral("rouleau"), enRouleau(c.modele)}});
    return liste;
}

QVariantList ReglagesSiteControleur::palette()
{
    QVariantList liste;
    for (const QRgb couleur : paletteTicket)
        liste.append(QColor::fromRgb(couleur));
    return liste;
}

QVariantList ReglagesSiteControleur::grainesTheme()
{
    QVariantList liste;
    for (const ThemeChoix& choix : ThemeControleur::choix)
        liste.append(QColor::fromRgb(choix.graine));
    return liste;
}

void ReglagesSiteControleur::choisirLogo()
{
    if (!demanderImage(this, [this](const QString& chemin) { choisirLogoDepuis(chemin); }))
        emit message(texteImageIllisible());
}

void ReglagesSiteControleur::choisirLogoDepuis(const QString& chemin)
{
    if (!m_charge)
        return;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        emit message(texteImageIllisible());
        return;
    }
    // Un octet de plus que la limite suffit à refuser, sans lire un fichier énorme en entier.
    const QByteArray octets = fichier.read(tailleMaxLogo + 1);
    if (fichier.error() != QFileDevice::NoError) {
        emit message(texteImageIllisible());
        return;
    }
    if (octets.size() > tailleMaxLogo) {
        emit message(QStringLiteral("Image trop lourde, choisissez-en une plus petite."));
        return;
    }
    m_logo = QString::fromLatin1(octets.toBase64());
    Store::instance()->setLogoTicket(m_zone.id, m_logo);
    emit logoChanged();
}

void ReglagesSiteControleur::retirerLogo()
{
    if (!m_charge || !m_logo)
        return;
    m_logo.reset();
    Store::instance()->setLogoTicket(m_zone.id, std::nullopt);
    emit logoChanged();
}

void ReglagesSiteControleur::apercu()
{
    const QList<TicketImprime> tickets =
        avecLiensConnexion(ticketsExemple(m_options.modele, m_zone), m_options);
    QByteArray document;
    try {
        document = construirePdfTickets(tickets, m_logo, m_options);
    } catch (const std::runtime_error&) {
        emit message(QStringLiteral("Impossible de préparer la feuille d'exemple."));
        return;
    }
    emit feuilleExemple(document, nomFichierApercu(), int(tickets.size()));
}
