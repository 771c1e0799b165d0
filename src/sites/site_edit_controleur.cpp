#include "site_edit_controleur.h"

#include "app/store.h"
#include "app/tache.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_client.h"
#include "routeros/routeros_commands.h"
#include "sales/archive_ventes.h"

#include <QPointer>

#include <chrono>

SiteEditControleur::SiteEditControleur(QObject* parent)
    : QObject(parent)
{
    setZoneId({});
}

void SiteEditControleur::setZoneId(const QString& id)
{
    m_zoneId = id;
    m_zone.reset();
    if (!id.isEmpty() && Store::instance()) {
        for (const Routeur& r : Store::instance()->routeurs()) {
            if (r.id == id) {
                m_zone = r;
                break;
            }
        }
    }
    const Routeur zone = m_zone.value_or(Routeur());
    m_nom = zone.nom;
    m_hote = zone.hote;
    m_port = QString::number(zone.port);
    m_utilisateur = zone.utilisateur;
    m_motDePasse = zone.motDePasse;
    m_telephone = zone.telephone;
    m_tls = zone.tls;
    m_message.clear();
    m_empreinteProposee.reset();
    m_ventesGardees = 0;
    emit zoneChanged();
    emit champsChanged();
    emit etatChanged();
    emit ventesGardeesChanged();
    if (m_zone)
        lancerTache(compterVentesGardees());
}

QCoro::Task<> SiteEditControleur::compterVentesGardees()
{
    ArchiveVentes* archive = ArchiveVentes::instance();
    if (!archive || !archive->ouverte() || !m_zone)
        co_return;
    QPointer<SiteEditControleur> garde(this);
    const QString id = m_zone->id;
    qint64 nombre = 0;
    try {
        nombre = co_await archive->nombreVentes(id);
    } catch (const std::exception& e) {
        qWarning("Archive des ventes illisible : %s", e.what());
        co_return;
    }
    if (!garde || !m_zone || m_zone->id != id || nombre == m_ventesGardees)
        co_return;
    m_ventesGardees = nombre;
    emit ventesGardeesChanged();
}

void SiteEditControleur::setTls(bool tls)
{
    m_tls = tls;
    m_port = tls ? QStringLiteral("8729") : QStringLiteral("8728");
    emit champsChanged();
}

int SiteEditControleur::portLu() const
{
    bool ok = false;
    const int port = m_port.trimmed().toInt(&ok);
    if (ok && port > 0 && port <= 65535)
        return port;
    return m_tls ? 8729 : 8728;
}

void SiteEditControleur::setMessage(const QString& message, bool ok)
{
    m_message = message;
    m_messageOk = ok;
    emit etatChanged();
}

void SiteEditControleur::componentComplete()
{
    if (m_testerAuDebut)
        tester();
}

void SiteEditControleur::tester() { lancerTache(testerConnexion()); }

void SiteEditControleur::enregistrer() { lancerTache(enregistrerZone()); }

void SiteEditControleur::supprimer() { lancerTache(supprimerZone()); }

void SiteEditControleur::accepterCertificat()
{
    if (!m_empreinteProposee || !Store::instance())
        return;
    Store::instance()->setEmpreinteCertificat(m_empreinteProposee->first,
                                              m_empreinteProposee->second);
    m_empreinteProposee.reset();
    tester();
}

QCoro::Task<> SiteEditControleur::testerConnexion()
{
    if (m_enTest)
        co_return;
    QPointer<SiteEditControleur> garde(this);
    m_enTest = true;
    m_empreinteProposee.reset();
    setMessage({}, false);

    // La zone à distance n'entre pas dans le test : il essaie le routeur lui-même.
    RouterOsClient client(m_hote.trimmed(), portLu(), m_tls, Store::instance());
    QString message;
    bool ok = false;
    try {
        co_await client.connect(m_utilisateur.trimmed(), m_motDePasse);
        const QString identite = co_await RouterOsCommands::identity(&client);
        const Ligne ressource = co_await RouterOsCommands::systemResource(&client);
        message = QStringLiteral("Connecte a \"") + identite + QStringLiteral("\" — ") +
                  ressource.valeur(u"board-name") + QStringLiteral(" RouterOS ") +
                  ressource.valeur(u"version");
        ok = true;
    } catch (const CertificatChange& e) {
        message = QStringLiteral("Le certificat du routeur a changé depuis la dernière connexion. "
                                 "Si vous l'avez remplacé vous-même, faites-lui confiance ; sinon, "
                                 "quelqu'un se fait peut-être passer pour votre routeur.");
        if (garde)
            m_empreinteProposee = std::pair{e.cle(), e.empreinte()};
    } catch (const std::exception& e) {
        message = lisible(e);
    }
    co_await client.close();
    if (!garde)
        co_return;
    m_enTest = false;
    setMessage(message, ok);
}

QCoro::Task<> SiteEditControleur::enregistrerZone()
{
    Store* store = Store::instance();
    if (!store || m_enEnregistrement)
        co_return;
    if (m_hote.trimmed().isEmpty()) {
        setMessage(QStringLiteral("L'adresse IP est obligatoire."), false);
        co_return;
    }
    QPointer<SiteEditControleur> garde(this);
    Routeur zone;
    // Une nouvelle zone prend l'instant présent, en microsecondes, pour identifiant.
    const auto microsecondes = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    zone.id = m_zone ? m_zone->id : QString::number(microsecondes.count());
    zone.nom = m_nom.trimmed();
    zone.hote = m_hote.trimmed();
    zone.port = portLu();
    zone.tls = m_tls;
    zone.utilisateur = m_utilisateur.trimmed();
    zone.motDePasse = m_motDePasse;
    zone.telephone = m_telephone.trimmed();
    if (m_zone) {
        zone.distant = m_zone->distant;
        zone.serie = m_zone->serie;
        zone.demonstration = m_zone->demonstration;
    }
    const QString id = zone.id;
    const bool nouvelle = !m_zone;
    m_enEnregistrement = true;
    emit etatChanged();
    co_await store->ajouterOuMettreAJour(std::move(zone));
    if (!garde)
        co_return;
    m_enEnregistrement = false;
    emit etatChanged();
    if (nouvelle)
        emit nouvelleEnregistree(id);
    else
        emit ferme(true);
}

QCoro::Task<> SiteEditControleur::supprimerZone()
{
    Store* store = Store::instance();
    if (!store || !m_zone)
        co_return;
    QPointer<SiteEditControleur> garde(this);
    const QString id = m_zone->id;
    // Ses ventes d'abord : la liste des zones relit les recettes dès que la zone disparaît.
    ArchiveVentes* archive = ArchiveVentes::instance();
    if (archive && archive->ouverte()) {
        try {
            co_await archive->oublierZone(id);
        } catch (const std::exception& e) {
            if (garde)
                setMessage(QStringLiteral("Les ventes gardées de cette zone n'ont pas pu être "
                                          "effacées : ") +
                               QString::fromUtf8(e.what()),
                           false);
            co_return;
        }
    }
    co_await store->supprimerRouteur(id);
    if (garde)
        emit ferme(true);
}
