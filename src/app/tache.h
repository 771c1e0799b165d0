#pragma once

#include <QtGlobal>

#include <QCoroTask>

#include <exception>
#include <source_location>
#include <utility>

// Lancer une coroutine sans l'attendre (point d'entrée d'un écran, minuterie, signal). QCoro 0.8
// garde l'exception d'une tâche que personne n'attend, et elle disparaît avec elle : ici elle est
// rapportée par qCritical, que les tests rendent fatal (QT_FATAL_CRITICALS) pour qu'aucun échec
// ne passe inaperçu. L'origine est l'endroit de l'appel.
namespace detail {

template <typename T>
QCoro::Task<> surveillerTache(QCoro::Task<T> tache, std::source_location origine)
{
    try {
        co_await tache;
    } catch (const std::exception& e) {
        qCritical("Tâche lancée depuis %s (%s:%u) en échec : %s", origine.function_name(),
                  origine.file_name(), unsigned(origine.line()), e.what());
    } catch (...) {
        qCritical("Tâche lancée depuis %s (%s:%u) en échec", origine.function_name(),
                  origine.file_name(), unsigned(origine.line()));
    }
}

} // namespace detail

template <typename T>
void lancerTache(QCoro::Task<T> tache,
                 std::source_location origine = std::source_location::current())
{
    detail::surveillerTache(std::move(tache), origine);
}
