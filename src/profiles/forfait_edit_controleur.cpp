#include "forfait_edit_controleur.h"

#include "app/tache.h"
#include "hotspot/formats.h"
#include "hotspot/scripts.h"
#include "hotspot/surveillance.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_commands.h"

#include <QRegularExpression>

namespace {

const QString menuProfils = QStringLiteral("/ip/hotspot/user/profile");

// La valeur du libellé dans la table, ou rien quand le libellé n'y est pas.
std::optional<QString> valeurDe(const TableChoix& table, const QString& libelle)
{
    for (const auto& [l, valeur] : table) {
        if (l == libelle)
            return valeur;
    }
    return std::nullopt;
}

// Le premier préréglage dont la valeur est celle du forfait, vide (« Autre... ») sinon.
QString libelleDe(const TableChoix& table, const QString& valeur)
{
    for (const auto& [libelle, v] : table) {
        if (v == valeur)
            return libelle;
    }
    return {};
}

QVariantList versQml(const TableChoix& table)
{
    QVariantList liste;
    for (const auto& [libelle, valeur] : table)
        liste.append(
            QVariantMap{{QStringLiteral("libelle"), libelle}, {QStringLiteral("valeur"), valeur}});
    return liste;
}

// Les blancs des bords retirés, chaque suite de blancs du milieu devenue un tiret : le nom sert de
// clé aux tickets, aux ventes et à la surveillance, et se tape mal avec des espaces.
QString nomPropre(const QString& nom)
{
    static const QRegularExpression blancs(QStringLiteral("\\s+"));
    return nom.trimmed().replace(blancs, QStringLiteral("-"));
}

} // namespace

ForfaitEditControleur::ForfaitEditControleur(QObject* parent)
    : QObject(parent)
{
}

void ForfaitEditControleur::setClient(RouterOsClient* client)
{
    m_client = client;
    emit entreesChanged();
}

QVariant ForfaitEditControleur::forfaitQml() const
{
    return m_forfait ? QVariant::fromValue(*m_forfait) : QVariant();
}

void ForfaitEditControleur::setForfaitQml(const QVariant& forfait)
{
    if (forfait.canConvert<Forfait>())
        setForfait(forfait.value<Forfait>());
    else
        setForfait(std::nullopt);
}

void ForfaitEditControleur::setForfait(const std::optional<Forfait>& forfait)
{
    m_forfait = forfait;
    const Forfait f = forfait.value_or(Forfait());
    m_nom = f.nom;
    m_prix = forfait ? QString::number(f.prix) : QString();
    m_validiteLibre = f.validite;
    m_rateLibre = f.rateLimit;
    m_dureeMax = f.dureeMax;
    m_volumeMax = f.volumeMax;
    bool ok = false;
    const int appareils = f.sharedUsers.trimmed().toInt(&ok);
    m_appareils = forfait && ok ? appareils : 1;
    m_verrouMac = f.verrouMac;
    m_mode = forfait ? f.expMode : ExpMode::supprimerEtEnregistrer;
    m_choixValidite = forfait ? libelleDe(durees(), f.validite) : QString();
    m_choixVitesse = forfait ? libelleDe(vitesses(), f.rateLimit) : QString();
    m_erreur.clear();
    emit entreesChanged();
    emit champsChanged();
    emit etatChanged();
}

void ForfaitEditControleur::setNom(const QString& nom)
{
    if (nom == m_nom)
        return;
    m_nom = nom;
    emit champsChanged();
}

void ForfaitEditControleur::setPrix(const QString& prix)
{
    if (prix == m_prix)
        return;
    m_prix = prix;
    emit champsChanged();
    majNomAuto();
}

void ForfaitEditControleur::setValiditeLibre(const QString& validite)
{
    if (validite == m_validiteLibre)
        return;
    m_validiteLibre = validite;
    emit champsChanged();
    majNomAuto();
}

void ForfaitEditControleur::setMode(int mode)
{
    m_mode = mode >= 0 && mode < modes().size() ? static_cast<ExpMode>(mode)
                                                : ExpMode::supprimerEtEnregistrer;
    emit champsChanged();
}

TableChoix ForfaitEditControleur::durees() const
{
    const GestionCompte* compte = GestionCompte::instance();
    return compte ? compte->durees() : GestionCompte::dureesIntegrees();
}

TableChoix ForfaitEditControleur::vitesses() const
{
    const GestionCompte* compte = GestionCompte::instance();
    return compte ? compte->vitesses() : GestionCompte::vitessesIntegrees();
}

QVariantList ForfaitEditControleur::dureesQml() const { return versQml(durees()); }

QVariantList ForfaitEditControleur::vitessesQml() const { return versQml(vitesses()); }

QStringList ForfaitEditControleur::modes()
{
    // Dans l'ordre d'ExpMode.
    return {QStringLiteral("Aucune expiration"), QStringLiteral("Supprimer a l'expiration"),
            QStringLiteral("Avertir a l'expiration"),
            QStringLiteral("Supprimer + enregistrer la vente"),
            QStringLiteral("Avertir + enregistrer la vente")};
}

QString ForfaitEditControleur::validite() const
{
    if (m_choixValidite.isEmpty())
        return m_validiteLibre.trimmed();
    return valeurDe(durees(), m_choixValidite).value_or(QString());
}

QString ForfaitEditControleur::rate() const
{
    if (m_choixVitesse.isEmpty())
        return m_rateLibre.trimmed();
    return valeurDe(vitesses(), m_choixVitesse).value_or(QString());
}

bool ForfaitEditControleur::validiteLue() const
{
    return dureeEnSecondes(m_validiteLibre.trimmed()) > 0;
}

QString ForfaitEditControleur::noteValidite() const
{
    const QString texte = m_validiteLibre.trimmed();
    if (texte.isEmpty())
        return {};
    if (validiteLue())
        return QStringLiteral("Soit ") + dureeLisible(texte);
    return QStringLiteral("Format non reconnu. Exemples : 45d, 10h, 90m");
}

QString ForfaitEditControleur::debitChoisi() const
{
    return m_choixVitesse.isEmpty() ? QString() : debitLisible(rate());
}

void ForfaitEditControleur::choisirValidite(const QString& libelle)
{
    m_choixValidite = libelle;
    if (!libelle.isEmpty())
        m_validiteLibre.clear();
    emit champsChanged();
    if (!libelle.isEmpty())
        majNomAuto();
}

void ForfaitEditControleur::choisirVitesse(const QString& libelle)
{
    m_choixVitesse = libelle;
    if (!libelle.isEmpty())
        m_rateLibre.clear();
    emit champsChanged();
}

void ForfaitEditControleur::majNomAuto()
{
    if (!nouveau())
        return;
    const QString prix = m_prix.trimmed();
    const QString duree = validite();
    if (prix.isEmpty() || duree.isEmpty())
        return;
    setNom(prix + QStringLiteral("F-") + duree);
}

void ForfaitEditControleur::setErreur(const QString& erreur)
{
    m_erreur = erreur;
    emit etatChanged();
}

std::optional<QString> ForfaitEditControleur::refus(const QString& nom) const
{
    if (nom.isEmpty())
        return QStringLiteral("Donnez un nom au forfait.");
    if (validite().isEmpty())
        return QStringLiteral("Choisissez combien de temps le ticket est valable.");
    // Le relevé des ventes sépare ses champs par « -|- » : un nom qui en porte les décalerait.
    if (nom.contains(u'|'))
        return QStringLiteral("Le nom du forfait ne peut pas contenir le caractère « | ».");
    // Les scripts du routeur calculeraient une expiration fausse, ou aucune.
    if (dureeEnSecondes(validite()) <= 0)
        return QStringLiteral("Format non reconnu. Exemples : 45d, 10h, 90m");
    // Sinon il deviendrait, sans rien dire, un ticket sans limite de volume.
    if (!m_volumeMax.trimmed().isEmpty() && volumeSain(m_volumeMax).isEmpty())
        return QStringLiteral("Volume de données non reconnu. Exemples : 2G, 500M");
    return std::nullopt;
}

void ForfaitEditControleur::enregistrer() { lancerTache(enregistrerForfait()); }

void ForfaitEditControleur::supprimer() { lancerTache(supprimerForfait()); }

QCoro::Task<> ForfaitEditControleur::enregistrerForfait()
{
    if (m_enEnregistrement)
        co_return;
    const QString nom = nomPropre(m_nom);
    if (const std::optional<QString> texte = refus(nom)) {
        setErreur(*texte);
        co_return;
    }
    QPointer<ForfaitEditControleur> garde(this);
    m_enEnregistrement = true;
    setErreur({});

    bool ok = false;
    int prix = m_prix.trimmed().toInt(&ok, 10);
    if (!ok)
        prix = 0;
    const QString script =
        scriptOnLogin(m_mode, nom, prix, prix, validite(), m_verrouMac, m_volumeMax.trimmed());
    const Attributs attributs{
        {QStringLiteral("name"), nom},
        {QStringLiteral("rate-limit"), rate()},
        {QStringLiteral("session-timeout"), m_dureeMax.trimmed()},
        {QStringLiteral("shared-users"), QString::number(m_appareils)},
        {QStringLiteral("status-autorefresh"), QStringLiteral("1m")},
        {QStringLiteral("on-login"), script},
    };
    const ExpMode mode = m_mode;
    const std::optional<QString> id = m_forfait ? std::optional(m_forfait->id) : std::nullopt;
    QString echec;
    try {
        RouterOsClient* client = exigerClient(m_client);
        if (id) {
            co_await RouterOsCommands::setById(client, menuProfils, *id, attributs);
        } else {
            RouterOsClient::Requete ajout;
            ajout.attrs = attributs;
            co_await client->query(menuProfils + QStringLiteral("/add"), std::move(ajout));
        }
        if (!garde)
            co_return;
        co_await majSurveillance(exigerClient(m_client), mode, nom);
    } catch (const std::exception& e) {
        echec = lisible(e);
    }
    if (!garde)
        co_return;
    m_enEnregistrement = false;
    setErreur(echec);
    if (echec.isEmpty())
        emit ferme();
}

QCoro::Task<> ForfaitEditControleur::supprimerForfait()
{
    if (!m_forfait)
        co_return;
    QPointer<ForfaitEditControleur> garde(this);
    const Forfait forfait = *m_forfait;
    QString echec;
    try {
        co_await RouterOsCommands::removeById(exigerClient(m_client), menuProfils, forfait.id);
        if (!garde)
            co_return;
        // Retirer toutes les surveillances du nom chargé, comme pour un forfait sans expiration.
        co_await majSurveillance(exigerClient(m_client), ExpMode::aucun, forfait.nom);
    } catch (const std::exception& e) {
        echec = lisible(e);
    }
    if (!garde)
        co_return;
    setErreur(echec);
    if (echec.isEmpty())
        emit ferme();
}
