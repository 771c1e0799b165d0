#include "partage_controleur.h"

#include "app/tache.h"
#include "gestion_compte.h"
#include "lecture_reponses.h"
#include "refus_compte.h"
#include "sites/zone_qml.h"

#include <QPointer>
#include <QVariantMap>

PartageControleur::PartageControleur(QObject* parent)
    : QObject(parent)
{
}

void PartageControleur::setZone(const Routeur& zone)
{
    m_zone = zone;
    emit zoneChanged();
}

void PartageControleur::setZoneQml(const QVariant& zone)
{
    if (const std::optional<Routeur> lue = zoneDepuisQml(zone))
        setZone(*lue);
}

QString PartageControleur::nomZone() const
{
    return m_zone.nom.isEmpty() ? m_zone.hote : m_zone.nom;
}

void PartageControleur::setEmail(const QString& email)
{
    if (email == m_email)
        return;
    m_email = email;
    emit emailChanged();
}

void PartageControleur::componentComplete() { charger(); }

void PartageControleur::charger() { lancerTache(chargerPartages()); }

void PartageControleur::inviter() { lancerTache(inviterAdresse()); }

void PartageControleur::retirer(const QString& email) { lancerTache(retirerAcces(email)); }

void PartageControleur::finir(bool occupe, const QString& erreur)
{
    m_occupe = occupe;
    m_erreur = erreur;
    emit etatChanged();
}

QCoro::Task<> PartageControleur::chargerPartages()
{
    GestionCompte* compte = GestionCompte::instance();
    const QString lecture = QStringLiteral("Lecture impossible.");
    if (!compte) {
        m_chargement = false;
        finir(m_occupe, lecture);
        co_return;
    }
    QPointer<PartageControleur> garde(this);
    const GestionCompte::Json reponse = co_await compte->partagesDeZone(m_zone.id);
    if (!garde)
        co_return;
    m_chargement = false;
    if (!estAccepte(reponse)) {
        // La liste montrée reste : elle dit encore ce que le service tenait à la lecture d'avant.
        finir(m_occupe, messageOu(reponse, lecture));
        co_return;
    }
    const auto proprietaire = reponse.find("proprietaire");
    m_proprietaire = proprietaire != reponse.end() && *proprietaire == true;
    m_partages = compte::partagesDe(reponse);
    emit etatChanged();
}

QCoro::Task<> PartageControleur::inviterAdresse()
{
    GestionCompte* compte = GestionCompte::instance();
    if (m_occupe || !compte)
        co_return;
    // Le service reçoit l'adresse sans ses espaces et en minuscules (GestionCompte::partagerZone).
    const QString adresse = m_email.trimmed();
    if (!adresse.contains(u'@') || !adresse.contains(u'.')) {
        finir(false, QStringLiteral("Entrez une adresse email valide."));
        co_return;
    }
    QPointer<PartageControleur> garde(this);
    m_succes.clear();
    finir(true, QString());
    const GestionCompte::Json reponse = co_await compte->partagerZone(m_zone.id, adresse);
    if (!garde)
        co_return;
    if (!estAccepte(reponse)) {
        finir(false, messageOu(reponse, QStringLiteral("Invitation refusée.")));
        co_return;
    }
    setEmail(QString());
    co_await chargerPartages();
    if (!garde)
        co_return;
    m_succes = messageOu(reponse, QStringLiteral("Accès accordé."));
    finir(false, m_erreur);
}

QCoro::Task<> PartageControleur::retirerAcces(QString email)
{
    GestionCompte* compte = GestionCompte::instance();
    if (m_occupe || !compte)
        co_return;
    QPointer<PartageControleur> garde(this);
    finir(true, m_erreur);
    // La réponse n'est pas lue : la liste relue dit ce que le service tient maintenant.
    co_await compte->retirerPartage(m_zone.id, email);
    if (!garde)
        co_return;
    co_await chargerPartages();
    if (!garde)
        co_return;
    finir(false, m_erreur);
}
