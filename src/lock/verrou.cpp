#include "verrou.h"

#include "app/store.h"
#include "empreinte_code.h"

#include <QPointer>
#include <QtConcurrent>

#include <QCoroFuture>
#include <QCoroTimer>

#include <algorithm>
#include <stdexcept>

#include <time.h>

using namespace std::chrono_literals;

namespace {

// Un retour aussi rapide n'est qu'un coup d'œil à une autre fenêtre : il ne verrouille jamais,
// même « A chaque ouverture ».
constexpr auto absenceIgnoree = 3s;
// Le retour au premier plan que provoque la fenêtre du service biométrique arrive après elle.
constexpr auto traineDemande = 600ms;

QCoro::Task<std::optional<QString>> calculerEmpreinte(QString code)
{
    // Nommée hors du co_await : g++ 12 détruit deux fois une lambda temporaire qui y est écrite.
    const auto calcul = [](const QString& c) { return empreinteCode(c); };
    co_return co_await QtConcurrent::run(calcul, std::move(code));
}

} // namespace

Verrou::Horloge Verrou::horlogeSysteme()
{
    // Ni l'heure murale, qu'on peut reculer, ni l'horloge monotone, arrêtée pendant la mise en
    // veille : une nuit d'ordinateur endormi est une absence comme une autre.
    return [] {
        timespec t{};
        clock_gettime(CLOCK_BOOTTIME, &t);
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
    };
}

std::chrono::seconds Verrou::attente(int essaisRates)
{
    if (essaisRates < 5)
        return 0s;
    return std::chrono::seconds(std::min(essaisRates - 4, 30));
}

Verrou::Verrou(Store& store, Horloge horloge, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_horloge(std::move(horloge))
{
}

void Verrou::init() { setVerrouille(estActif()); }

bool Verrou::estActif() const
{
    return !m_store.texte(Store::Cle::VerrouCode).value_or(QString()).isEmpty();
}

int Verrou::essaisRates() const { return m_store.entier(Store::Cle::VerrouEssais); }

QCoro::Task<> Verrou::definirCode(QString code)
{
    const QPointer<Verrou> garde(this);
    const std::optional<FileAttente::Tour> tour = co_await m_file.attendreSonTour();
    if (!tour)
        co_return;
    const std::optional<QString> empreinte = co_await calculerEmpreinte(std::move(code));
    if (!garde)
        co_return;
    if (!empreinte)
        throw std::runtime_error("Mémoire insuffisante pour enregistrer le code.");
    // L'empreinte d'abord : interrompu entre les deux, il ne reste qu'un sel inutile, jamais
    // une ancienne empreinte privée de son sel.
    ecrireEmpreinte(*empreinte);
    m_store.effacer(Store::Cle::VerrouSel);
    m_store.ecrireEntier(Store::Cle::VerrouEssais, 0);
    deverrouiller();
}

QCoro::Task<bool> Verrou::verifierCode(QString code)
{
    const QPointer<Verrou> garde(this);
    const int ouverturesAvant = m_ouvertures;
    const std::optional<FileAttente::Tour> tour = co_await m_file.attendreSonTour();
    if (!tour)
        co_return false;
    // Une vérification partie avant elle a ouvert l'application (le code tapé vite, suivi d'un
    // chiffre de trop) : celle-ci ne porte plus sur rien et ne compte pas comme manquée.
    if (m_ouvertures != ouverturesAvant)
        co_return false;
    // Lus à son tour, pas à l'appel : la vérification d'avant a pu réécrire l'empreinte.
    const QString empreinte = m_store.texte(Store::Cle::VerrouCode).value_or(QString());
    const QString sel = m_store.texte(Store::Cle::VerrouSel).value_or(QString());
    bool correct = false;
    if (!empreinte.isEmpty()) {
        const auto comparaison = [](const QString& c, const QString& e, const QString& s) {
            return codeCorrespond(c, e, s);
        };
        correct = co_await QtConcurrent::run(comparaison, code, empreinte, sel);
        if (!garde)
            co_return false;
        // Code changé ou retiré pendant le calcul : la réponse ne porte plus sur rien, et le
        // compteur remis à zéro par ce changement ne doit pas en hériter.
        if (m_store.texte(Store::Cle::VerrouCode).value_or(QString()) != empreinte)
            co_return false;
    }
    if (!correct) {
        m_store.ecrireEntier(Store::Cle::VerrouEssais, essaisRates() + 1);
        co_return false;
    }
    m_store.ecrireEntier(Store::Cle::VerrouEssais, 0);
    ++m_ouvertures;
    deverrouiller();
    if (formeEmpreinte(empreinte) == FormeEmpreinte::Ancienne)
        co_await remplacerAncienneForme(std::move(code), empreinte);
    co_return true;
}

// Toujours dans le tour de la vérification qui a reconnu le code : la suivante lit la nouvelle
// forme.
QCoro::Task<> Verrou::remplacerAncienneForme(QString code, QString ancienne)
{
    const QPointer<Verrou> garde(this);
    const std::optional<QString> empreinte = co_await calculerEmpreinte(std::move(code));
    // Faute de mémoire, l'ancienne forme reste : elle ouvre encore, et sera remplacée plus tard.
    if (!garde || !empreinte ||
        m_store.texte(Store::Cle::VerrouCode).value_or(QString()) != ancienne)
        co_return;
    m_store.ecrireTexte(Store::Cle::VerrouCode, *empreinte);
    m_store.effacer(Store::Cle::VerrouSel);
}

void Verrou::retirerCode()
{
    ecrireEmpreinte(QString());
    m_store.effacer(Store::Cle::VerrouSel);
    m_store.ecrireBooleen(Store::Cle::VerrouBiometrie, false);
    m_store.ecrireEntier(Store::Cle::VerrouEssais, 0);
    ++m_ouvertures;
    deverrouiller();
}

DelaiVerrou Verrou::delai() const
{
    return delaiDepuisIndice(m_store.entier(Store::Cle::VerrouDelai));
}

void Verrou::setDelai(DelaiVerrou delai)
{
    m_store.ecrireEntier(Store::Cle::VerrouDelai, int(delai));
}

bool Verrou::biometrieActive() const { return m_store.booleen(Store::Cle::VerrouBiometrie); }

void Verrou::setBiometrie(bool active)
{
    m_store.ecrireBooleen(Store::Cle::VerrouBiometrie, active);
}

// Qt n'offre aucun service biométrique sur le bureau : la réponse est non, sans rien demander
// au système.
QCoro::Task<bool> Verrou::biometrieDisponible() const { co_return false; }

QCoro::Task<bool> Verrou::demanderEmpreinte()
{
    if (!biometrieActive())
        co_return false;
    const QPointer<Verrou> garde(this);
    ++m_demandesEnCours;
    const bool reconnu = co_await authentifierParLaPlateforme();
    if (garde && reconnu) {
        ++m_ouvertures;
        deverrouiller();
    }
    co_await QCoro::sleepFor(traineDemande);
    if (garde)
        --m_demandesEnCours;
    co_return reconnu;
}

// Sur le bureau, pas de service à qui demander « Posez votre doigt pour ouvrir Vantrel » : la
// demande échoue comme un refus du service, et le pavé reste là.
QCoro::Task<bool> Verrou::authentifierParLaPlateforme() { co_return false; }

void Verrou::quitte()
{
    if (m_demandesEnCours == 0)
        m_partiA = m_horloge();
}

void Verrou::revient()
{
    if (!estActif() || m_demandesEnCours > 0 || !m_partiA)
        return;
    // L'instant du départ reste : deux retours de suite mesurent la même absence.
    const auto absence = m_horloge() - *m_partiA;
    if (absence >= absenceIgnoree && absence >= dureeDelai(delai()))
        setVerrouille(true);
}

void Verrou::ecrireEmpreinte(const QString& empreinte)
{
    const bool avant = estActif();
    if (empreinte.isEmpty())
        m_store.effacer(Store::Cle::VerrouCode);
    else
        m_store.ecrireTexte(Store::Cle::VerrouCode, empreinte);
    if (estActif() != avant)
        emit actifChanged();
}

void Verrou::setVerrouille(bool verrouille)
{
    if (verrouille == m_verrouille)
        return;
    m_verrouille = verrouille;
    emit verrouilleChanged();
}

void Verrou::deverrouiller()
{
    m_partiA.reset();
    setVerrouille(false);
}
