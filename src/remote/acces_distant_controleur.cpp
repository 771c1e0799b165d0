#include "acces_distant_controleur.h"

#include "app/tache.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_client.h"
#include "routeur_distant.h"
#include "sites/donnees.h"

#include <QCoroTimer>

#include <chrono>

AccesDistantControleur::AccesDistantControleur(QObject* parent)
    : ControleurDistant(parent)
{
    // La zone relue (sa référence posée ou retirée, ici ou par un autre écran) change l'état.
    connect(this, &ControleurDistant::donneesChanged, this, [this] {
        if (donnees())
            connect(donnees(), &Donnees::zoneChanged, this, &AccesDistantControleur::etatChanged,
                    Qt::UniqueConnection);
        emit etatChanged();
    });
}

void AccesDistantControleur::componentComplete()
{
    m_activationDemandee = m_activerAuDebut;
    examiner();
}

bool AccesDistantControleur::versionCompatible() const
{
    return m_infos && RouteurDistant::versionCompatible(m_infos->version);
}

QString AccesDistantControleur::referenceZone() const
{
    return donnees() ? donnees()->zone().distant.value_or(QString()) : QString();
}

bool AccesDistantControleur::actif() const { return !referenceZone().isEmpty() && m_installe; }

QString AccesDistantControleur::derniereLiaison() const
{
    if (!m_etat || !m_etat->derniereLiaison)
        return {};
    return m_etat->derniereLiaison->toString(QStringLiteral("dd/MM 'à' HH'h'mm"));
}

void AccesDistantControleur::examiner() { lancerTache(examinerRouteur()); }

void AccesDistantControleur::activer() { lancerTache(activerAcces()); }

void AccesDistantControleur::desactiver() { lancerTache(desactiverAcces()); }

bool AccesDistantControleur::parRelais() const
{
    return donnees() && donnees()->client() && donnees()->client()->estRelais();
}

void AccesDistantControleur::questionReprise(bool posee)
{
    m_occupe = !posee;
    m_etape = posee ? QString() : QStringLiteral("Reprise du routeur...");
    emit etatChanged();
}

void AccesDistantControleur::finir(const QString& erreur)
{
    m_occupe = false;
    m_etape.clear();
    m_erreur = erreur;
    emit etatChanged();
}

void AccesDistantControleur::poserEtape(const QString& etape)
{
    m_etape = etape;
    emit etatChanged();
}

QCoro::Task<> AccesDistantControleur::examinerRouteur()
{
    if (!donnees() || m_occupe)
        co_return;
    QPointer<AccesDistantControleur> garde(this);
    QPointer<RouterOsClient> client = donnees()->client();
    m_chargement = true;
    m_erreur.clear();
    emit etatChanged();
    try {
        InfosRouteur infos = co_await RouteurDistant::lireInfos(exigerClient(client));
        if (!garde)
            co_return;
        m_infos = std::move(infos);
        // Avant RouterOS 7, le menu WireGuard n'existe pas : le lire ne donnerait qu'un refus
        // « no such command » à la place de la carte qui dit de mettre le routeur à jour.
        bool installe = false;
        if (versionCompatible())
            installe = co_await RouteurDistant::dejaInstalle(exigerClient(client));
        if (!garde)
            co_return;
        m_installe = installe;
        if (const QString reference = referenceZone(); !reference.isEmpty()) {
            std::optional<EtatDistant> etat = co_await Distant::etat(reference);
            if (!garde)
                co_return;
            m_etat = std::move(etat);
        }
    } catch (const std::exception& e) {
        if (!garde)
            co_return;
        m_erreur = lisible(e);
    }
    m_chargement = false;
    emit etatChanged();
    // Ouvert par la proposition d'une nouvelle zone : l'activation part d'elle-même, une fois.
    if (std::exchange(m_activationDemandee, false) && !actif() && versionCompatible())
        activer();
}

QCoro::Task<> AccesDistantControleur::activerAcces()
{
    if (!m_infos || !donnees() || m_occupe || m_chargement)
        co_return;
    if (!versionCompatible()) {
        m_erreur = QStringLiteral("Ce routeur est en RouterOS ") + m_infos->version +
                   QStringLiteral(". L'accès à distance demande la version 7 ou plus récente.");
        emit etatChanged();
        co_return;
    }
    QPointer<AccesDistantControleur> garde(this);
    QPointer<RouterOsClient> client = donnees()->client();
    const Routeur zone = donnees()->zone();
    const QString serie = m_infos->serie;
    const std::chrono::milliseconds intervalle(m_intervalle);
    m_occupe = true;
    m_erreur.clear();
    emit etatChanged();
    // Quitter l'écran arrête l'activation avant son étape suivante : l'étape en cours finit.
    try {
        poserEtape(QStringLiteral("Vérification du routeur..."));
        co_await RouteurDistant::apiActive(exigerClient(client));
        if (!garde)
            co_return;
        poserEtape(QStringLiteral("Création des clés..."));
        const PaireWireguard cles = Distant::genererClesWireguard();
        poserEtape(QStringLiteral("Enregistrement auprès du serveur..."));
        const std::optional<Inscription> inscription = co_await enroler(zone, serie, cles.publique);
        if (!garde)
            co_return;
        if (!inscription) {
            // Reprise refusée : rien n'a changé, ni sur le routeur ni dans la zone.
            finir(QString());
            co_return;
        }
        poserEtape(QStringLiteral("Configuration du routeur..."));
        co_await RouteurDistant::installer(exigerClient(client), cles, inscription->enrolement);
        if (!garde)
            co_return;
        co_await retenirReference(zone.id, inscription->reference);
        if (!garde)
            co_return;
        poserEtape(QStringLiteral("Vérification de la liaison..."));
        std::optional<EtatDistant> etat;
        for (int i = 0; i < verificationsMax && !(etat && etat->enLigne); ++i) {
            co_await QCoro::sleepFor(intervalle);
            if (!garde)
                co_return;
            etat = co_await Distant::etat(inscription->reference);
            if (!garde)
                co_return;
        }
        m_etat = std::move(etat);
        m_installe = true;
        finir(enLigne() ? QString()
                        : QStringLiteral("La configuration est posée, mais la liaison ne "
                                         "s'établit pas. Vérifiez que le routeur a bien accès à "
                                         "Internet, puis appuyez sur Vérifier."));
    } catch (const std::exception& e) {
        if (garde)
            finir(lisible(e));
    }
}

// Va jusqu'au bout même quand l'écran est quitté : seules ses mises à jour sont sautées.
QCoro::Task<> AccesDistantControleur::desactiverAcces()
{
    if (!donnees() || m_occupe || m_chargement)
        co_return;
    QPointer<AccesDistantControleur> garde(this);
    QPointer<RouterOsClient> client = donnees()->client();
    const QString idZone = donnees()->zone().id;
    const QString reference = referenceZone();
    m_occupe = true;
    m_erreur.clear();
    poserEtape(QStringLiteral("Retrait en cours..."));
    try {
        // Par le relais, le routeur n'est pas touché : le retirer couperait la branche même
        // sur laquelle passent les ordres.
        if (!exigerClient(client)->estRelais())
            co_await RouteurDistant::desinstaller(exigerClient(client));
        if (!reference.isEmpty()) {
            try {
                co_await Distant::retirer(reference);
            } catch (const std::exception&) {
                // Un refus du relais n'empêche pas la zone de perdre sa référence ici.
            }
        }
        co_await retenirReference(idZone, std::nullopt);
    } catch (const std::exception& e) {
        if (garde)
            finir(lisible(e));
        co_return;
    }
    if (!garde)
        co_return;
    m_installe = false;
    m_etat.reset();
    finir(QString());
}
