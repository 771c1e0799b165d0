#pragma once

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

// La boucle d'attente a rendu la main avant la fin de la tâche : délai dépassé, ou boucle
// arrêtée de l'extérieur (QCoreApplication::exit). La tâche continue seule ; son résultat est
// perdu.
class AttenteInterrompue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

// L'état partagé entre l'attente et la tâche : la tâche peut finir après le retour de
// attendre(), elle ne doit alors écrire que dans ce qu'elle possède avec lui.
template <typename T>
struct EtatAttente {
    QPointer<QEventLoop> boucle;
    bool fini = false;
    std::exception_ptr erreur;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> resultat{};
};

// Une fonction et non une lambda : les captures d'une lambda coroutine ne sont pas copiées dans
// la coroutine, et la lambda disparaîtrait avec attendre().
template <typename T>
QCoro::Task<> envelopper(std::shared_ptr<EtatAttente<T>> etat, QCoro::Task<T> tache)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await tache;
        else
            etat->resultat.emplace(co_await tache);
    } catch (...) {
        etat->erreur = std::current_exception();
    }
    etat->fini = true;
    if (etat->boucle)
        etat->boucle->quit();
}

} // namespace detail

// Sans limite : au démarrage, le trousseau peut attendre que l'utilisateur le déverrouille.
inline constexpr std::chrono::milliseconds sansLimite{-1};
// Bien au-delà de toute attente normale (les délais du client RouterOS et du service sont de
// quelques secondes) : une tâche qui ne finit jamais échoue clairement au lieu de tout figer.
inline constexpr std::chrono::milliseconds limiteAttente = std::chrono::minutes(5);

// Attend une coroutine dans une boucle d'événements imbriquée (démarrage, outils, tests), en
// rendant son exception s'il y en a une : l'attente bloquante de QCoro 0.8 ne rend jamais la
// main quand la coroutine lève. Lève AttenteInterrompue quand la boucle s'arrête avant la fin.
template <typename T>
T attendre(QCoro::Task<T> tache, std::chrono::milliseconds limite = limiteAttente)
{
    QEventLoop boucle;
    auto etat = std::make_shared<detail::EtatAttente<T>>();
    etat->boucle = &boucle;
    auto execution = detail::envelopper(etat, std::move(tache));

    bool delaiDepasse = false;
    QTimer minuterie;
    minuterie.setSingleShot(true);
    QObject::connect(&minuterie, &QTimer::timeout, &boucle, [&] {
        delaiDepasse = true;
        boucle.quit();
    });
    if (!etat->fini) {
        if (limite.count() >= 0)
            minuterie.start(limite);
        boucle.exec();
    }
    if (!etat->fini) {
        throw AttenteInterrompue(
            delaiDepasse ? "tâche attendue plus de " + std::to_string(limite.count()) + " ms"
                         : std::string("boucle d'attente arrêtée avant la fin de la tâche"));
    }
    if (etat->erreur)
        std::rethrow_exception(etat->erreur);
    if constexpr (!std::is_void_v<T>)
        return std::move(*etat->resultat);
}
