#include "coffre.h"

#include "attendre_signal.h"

#include <qt6keychain/keychain.h>

#if defined(Q_OS_LINUX)
#include <QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#endif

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
    // attendreSignal plutôt que l'attente de signal de QCoro 0.8 : un travail qui annoncerait sa
    // fin deux fois (le service de secrets qui disparaît en cours de route) ne reprend pas la
    // coroutine deux fois.
    QKeychain::Job* job = travail;
    if (!co_await attendreSignal(job, &QKeychain::Job::finished))
        co_return QKeychain::OtherError;
    co_return travail->error();
}

#if defined(Q_OS_LINUX)
// Un trousseau verrouillé (ou sans collection par défaut) ne rend pas ses entrées : la lecture dit
// « absent » alors que la liste y est peut-être, et toute écriture échouera. On le demande donc
// au service de secrets avant de croire une absence.
QCoro::Task<QDBusMessage> appeler(QString chemin, QString interface, QString methode,
                                  QVariantList arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        QString::fromLatin1("org.freedesktop.secrets"), chemin, interface, methode);
    message.setArguments(arguments);
    const QDBusPendingCall appel = QDBusConnection::sessionBus().asyncCall(message, 5000);
    co_return co_await appel;
}

QCoro::Task<bool> collectionOuverte()
{
    if (!QDBusConnection::sessionBus().isConnected())
        co_return false;
    const QVariantList nomAlias{QString::fromLatin1("default")};
    const QDBusMessage alias =
        co_await appeler(QString::fromLatin1("/org/freedesktop/secrets"),
                         QString::fromLatin1("org.freedesktop.Secret.Service"),
                         QString::fromLatin1("ReadAlias"), nomAlias);
    if (alias.type() != QDBusMessage::ReplyMessage || alias.arguments().isEmpty())
        co_return false;
    const QString chemin = qvariant_cast<QDBusObjectPath>(alias.arguments().first()).path();
    if (chemin.isEmpty() || chemin == u"/")
        co_return false;
    const QVariantList propriete{QString::fromLatin1("org.freedesktop.Secret.Collection"),
                                 QString::fromLatin1("Locked")};
    const QDBusMessage verrou =
        co_await appeler(chemin, QString::fromLatin1("org.freedesktop.DBus.Properties"),
                         QString::fromLatin1("Get"), propriete);
    if (verrou.type() != QDBusMessage::ReplyMessage || verrou.arguments().isEmpty())
        co_return false;
    co_return !qvariant_cast<QDBusVariant>(verrou.arguments().first()).variant().toBool();
}
#else
QCoro::Task<bool> collectionOuverte() { co_return true; }
#endif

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
        co_return Lecture{co_await collectionOuverte() ? Etat::Absent : Etat::Indisponible, {}};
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
