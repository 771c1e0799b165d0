#pragma once

#include <QEventLoop>

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

// Attend une coroutine dans une boucle d'événements imbriquée (démarrage, outils, tests), en
// rendant son exception s'il y en a une : l'attente bloquante de QCoro 0.8 ne rend jamais la
// main quand la coroutine lève.
template <typename T>
T attendre(QCoro::Task<T> tache)
{
    QEventLoop boucle;
    bool fini = false;
    std::exception_ptr erreur;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> resultat{};

    auto enveloppe = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await tache;
            else
                resultat = co_await tache;
        } catch (...) {
            erreur = std::current_exception();
        }
        fini = true;
        boucle.quit();
    };
    auto execution = enveloppe();
    if (!fini)
        boucle.exec();
    if (erreur)
        std::rethrow_exception(erreur);
    if constexpr (!std::is_void_v<T>)
        return std::move(*resultat);
}
