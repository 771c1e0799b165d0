#include "routeur_demonstration.h"

#include "app/attendre_signal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

using namespace std::chrono_literals;

namespace {

const char* const nonDemarre = "Le routeur de démonstration n'a pas démarré.";

} // namespace

RouteurDemonstration& RouteurDemonstration::instance()
{
    static RouteurDemonstration* unique = new RouteurDemonstration(QCoreApplication::instance());
    return *unique;
}

RouteurDemonstration::RouteurDemonstration(QObject* parent)
    : QObject(parent)
{
}

RouteurDemonstration::~RouteurDemonstration() { arreter(); }

QString RouteurDemonstration::programme()
{
    const QString impose = qEnvironmentVariable("VANTREL_ROUTEUR_SIMULE");
    if (!impose.isEmpty())
        return impose;
    return programmeDepuis(QCoreApplication::applicationDirPath());
}

QString RouteurDemonstration::programmeDepuis(const QString& dossierApplication)
{
    const QDir dossier(dossierApplication);
    // Le paquet le range dans libexec : son nom est trop général pour être dans le PATH.
    for (const QString& chemin :
         {QStringLiteral("routeur-simule"), QStringLiteral("../simulation/routeur-simule"),
          QStringLiteral("../libexec/vantrel/routeur-simule")}) {
        const QFileInfo fichier(dossier.filePath(chemin));
        if (fichier.isExecutable())
            return fichier.canonicalFilePath();
    }
    return {};
}

QCoro::Task<quint16> RouteurDemonstration::port()
{
    if (m_port != 0 && m_processus && m_processus->state() == QProcess::Running)
        co_return m_port;
    if (!m_processus) {
        const QString chemin = programme();
        if (chemin.isEmpty())
            throw std::runtime_error("Le routeur de démonstration est introuvable à côté de "
                                     "l'application.");
        m_port = 0;
        m_sortie.clear();
        m_processus = new QProcess(this);
        m_processus->setProgram(chemin);
        // Un port libre, choisi par le système : un autre routeur simulé peut tenir 18728.
        m_processus->setArguments({QStringLiteral("--demo"), QStringLiteral("--port"),
                                   QStringLiteral("0"), QStringLiteral("--adresse"),
                                   QStringLiteral("127.0.0.1")});
        m_processus->setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_LINUX
        // L'application tuée sans pouvoir rien arrêter : le noyau arrête aussi le routeur.
        m_processus->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
        connect(m_processus, &QProcess::readyReadStandardOutput, this,
                &RouteurDemonstration::lireSortie);
        connect(m_processus, &QProcess::finished, this, [this] {
            m_processus->deleteLater();
            m_processus = nullptr;
            m_port = 0;
            emit issue();
        });
        connect(m_processus, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
            if (e != QProcess::FailedToStart)
                return;
            m_processus->deleteLater();
            m_processus = nullptr;
            emit issue();
        });
        m_processus->start();
    }
    // Démarré, ou en train : le port arrive sur sa sortie, ou il s'arrête.
    if (m_port == 0)
        co_await attendreSignal(this, &RouteurDemonstration::issue, 10s);
    if (m_port == 0)
        throw std::runtime_error(nonDemarre);
    co_return m_port;
}

void RouteurDemonstration::lireSortie()
{
    const QByteArray lu = m_processus->readAllStandardOutput();
    // Une fois le port connu, la suite de ce qu'il écrit n'intéresse personne.
    if (m_port != 0)
        return;
    m_sortie += lu;
    static const QRegularExpression ligne(QStringLiteral(R"(API en clair : \S+:(\d+)\n)"));
    const QRegularExpressionMatch m = ligne.match(QString::fromUtf8(m_sortie));
    if (!m.hasMatch())
        return;
    m_port = m.captured(1).toUShort();
    m_sortie.clear();
    emit issue();
}

void RouteurDemonstration::arreter()
{
    if (!m_processus)
        return;
    m_processus->disconnect(this);
    m_processus->terminate();
    if (!m_processus->waitForFinished(2000))
        m_processus->kill();
    m_processus->waitForFinished(1000);
}
