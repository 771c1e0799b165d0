#include "coffre.h"

#include <qt6keychain/keychain.h>

#include <QCoroSignal>

#include <memory>

namespace {

// Les travaux du trousseau s'effacent eux-mêmes par défaut ; on garde la main sur leur durée de
// vie pour lire le résultat après la reprise de la coroutine.
template <typename Travail>
std::unique_ptr<Travail, void (*)(Travail*)> nouveauTravail(const QString& service,
                                                           const QString& cle)
{
    std::unique_ptr<Travail, void (*)(Travail*)> travail(new Travail(service),
                                                         [](Travail* t) { t->deleteLater(); });
    travail->setAutoDelete(false);
    // Jamais de repli en clair caché : c'est au Store de savoir ce qui n'est pas protégé.
    travail->setInsecureFallback(false);
    travail->setKey(cle);
    return travail;
}

template <typename Travail>
QCoro::Task<QKeychain::Error> executer(Travail* travail)
{
    travail->start();
    co_await qCoro(travail, &QKeychain::Job::finished);
    co_return travail->error();
}

} // namespace

Coffre::Coffre(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<Coffre::Lecture> Coffre::lire(QString cle) const
{
    auto travail = nouveauTravail<QKeychain::ReadPasswordJob>(m_service, cle);
    switch (co_await executer(travail.get())) {
    case QKeychain::NoError:
        co_return Lecture{Etat::Trouve, travail->binaryData()};
    case QKeychain::EntryNotFound:
        co_return Lecture{Etat::Absent, {}};
    default:
        co_return Lecture{Etat::Indisponible, {}};
    }
}

QCoro::Task<bool> Coffre::ecrire(QString cle, QByteArray valeur) const
{
    auto travail = nouveauTravail<QKeychain::WritePasswordJob>(m_service, cle);
    travail->setBinaryData(valeur);
    co_return co_await executer(travail.get()) == QKeychain::NoError;
}

QCoro::Task<bool> Coffre::effacer(QString cle) const
{
    auto travail = nouveauTravail<QKeychain::DeletePasswordJob>(m_service, cle);
    const QKeychain::Error erreur = co_await executer(travail.get());
    co_return erreur == QKeychain::NoError || erreur == QKeychain::EntryNotFound;
}
