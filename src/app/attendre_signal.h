#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <memory>
#include <utility>

// Attendre un signal, avec un délai : vrai si le signal est venu, faux au bout du délai ou si
// l'objet disparaît. L'attente de signal de QCoro 0.8 passe par une connexion en file dont un
// second appel, quand le signal est émis deux fois de suite, touche un objet déjà détruit. Ici la
// première émission débranche tout ; la coroutine reprend ensuite depuis la boucle
// d'événements, jamais au milieu de l'émission, pour qu'elle puisse détruire l'émetteur.
namespace detail {

template <typename Objet, typename Signal>
class AttenteSignal {
public:
    AttenteSignal(Objet* objet, Signal signal, std::chrono::milliseconds delai)
        : m_objet(objet)
        , m_signal(signal)
        , m_delai(delai)
    {
    }
    // Déplaçable tant qu'elle n'attend pas encore : rien n'est branché avant la suspension.
    AttenteSignal(AttenteSignal&& autre) noexcept
        : m_objet(std::move(autre.m_objet))
        , m_signal(autre.m_signal)
        , m_delai(autre.m_delai)
    {
    }
    AttenteSignal& operator=(AttenteSignal&&) = delete;
    ~AttenteSignal() { detacher(); }

    bool await_ready() const noexcept { return m_objet.isNull(); }

    void await_suspend(std::coroutine_handle<> attente)
    {
        m_attente = attente;
        m_emission = QObject::connect(
            m_objet.data(), m_signal, m_objet.data(), [this](auto&&...) { finir(true); },
            Qt::DirectConnection);
        m_disparition =
            QObject::connect(m_objet.data(), &QObject::destroyed, [this] { finir(false); });
        if (m_delai.count() >= 0) {
            m_minuterie = std::make_unique<QTimer>();
            m_minuterie->setSingleShot(true);
            QObject::connect(m_minuterie.get(), &QTimer::timeout, [this] { finir(false); });
            m_minuterie->start(m_delai);
        }
    }

    bool await_resume() const noexcept { return m_emis; }

private:
    void detacher()
    {
        QObject::disconnect(m_emission);
        QObject::disconnect(m_disparition);
        if (m_minuterie)
            m_minuterie->stop();
    }

    void finir(bool emis)
    {
        detacher();
        m_emis = emis;
        auto attente = std::exchange(m_attente, {});
        if (!attente)
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [attente, vivante = std::weak_ptr<bool>(m_vivante)] {
                if (!vivante.expired())
                    attente.resume();
            },
            Qt::QueuedConnection);
    }

    QPointer<Objet> m_objet;
    Signal m_signal;
    std::chrono::milliseconds m_delai;
    QMetaObject::Connection m_emission;
    QMetaObject::Connection m_disparition;
    std::unique_ptr<QTimer> m_minuterie;
    std::coroutine_handle<> m_attente;
    std::shared_ptr<bool> m_vivante = std::make_shared<bool>(true);
    bool m_emis = false;
};

} // namespace detail

template <typename Objet, typename Signal>
QCoro::Task<bool> attendreSignal(Objet* objet, Signal signal,
                                 std::chrono::milliseconds delai = std::chrono::milliseconds(-1))
{
    co_return co_await detail::AttenteSignal<Objet, Signal>(objet, signal, delai);
}
