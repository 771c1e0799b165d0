#include "reglages_site_controleur.h"

#include "app/store.h"
#include "app/theme_controleur.h"
#include "lien_connexion.h"
#include "nom_fichier.h"
#include "pdf_tickets.h"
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

// L'ordre de l'écran : le modèle par défaut d'abord. La vignette esquisse la feuille.
constexpr CarteModele cartesModeles[] = {
    {ModeleTicket::classique, "45 par feuille — noir et blanc, à découper", 3, 2},
    {ModeleTicket::simple, "45 par feuille — le code en grand", 3, 3},
    {ModeleTicket::elegant, "32 par feuille — bandeau coloré", 3, 2},
    {ModeleTicket::compact, "72 par feuille — code et prix seulement", 4, 4},
    {ModeleTicket::detaille, "18 par feuille — avec mode d'emploi", 2, 2},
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
                                 {QStringLiteral("colonnes"), c.colonnes}});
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
