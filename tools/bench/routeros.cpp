// Le client RouterOS face à un routeur simulé lancé dans un processus à part, sur la boucle
// locale : l'ajout de 600 tickets par un lot, puis la lecture de 20 000 tickets (temps, lignes par
// seconde, mémoire au plus haut du client, plus longue attente de la boucle d'événements).
//
//   build/tools/bench/vantrel-bench-routeros

#include "app/attente.h"
#include "memoire.h"
#include "routeros/routeros_client.h"
#include "routeros/routeros_commands.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int lotMesure = 600;
constexpr int totalTickets = 20000;

QList<QStringList> ajouts(int debut, int nombre)
{
    QList<QStringList> phrases;
    for (int i = debut; i < debut + nombre; ++i) {
        const QString code = QStringLiteral("t%1").arg(i, 6, 10, QLatin1Char('0'));
        phrases.append({QStringLiteral("/ip/hotspot/user/add"), QStringLiteral("=name=") + code,
                        QStringLiteral("=password=") + code, QStringLiteral("=profile=default"),
                        QStringLiteral("=comment=vc-123-12.16.26-Lot de mesure")});
    }
    return phrases;
}

// Le port que le routeur simulé annonce sur sa sortie.
quint16 demarrerRouteur(QProcess& routeur)
{
    routeur.start(QStringLiteral(VANTREL_ROUTEUR_SIMULE), {QStringLiteral("--port"), "0"});
    const QRegularExpression annonce(QStringLiteral("API en clair : [^:]+:(\\d+)"));
    QByteArray sortie;
    while (routeur.waitForReadyRead(10000)) {
        sortie += routeur.readAllStandardOutput();
        const auto trouve = annonce.match(QString::fromUtf8(sortie));
        if (trouve.hasMatch())
            return trouve.captured(1).toUShort();
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QProcess routeur;
    const quint16 port = demarrerRouteur(routeur);
    if (port == 0) {
        std::fprintf(stderr, "Le routeur simulé n'a pas démarré.\n");
        return 1;
    }

    RouterOsClient client(QStringLiteral("127.0.0.1"), port, false);
    attendre(client.connect(QStringLiteral("admin"), QString()));

    QElapsedTimer chrono;
    chrono.start();
    attendre(RouterOsCommands::executerLot(&client, ajouts(0, lotMesure), {}));
    const double lot = double(chrono.nsecsElapsed()) / 1e6;
    std::printf("executerLot, %d ajouts : %.0f ms, %.3f ms par phrase\n", lotMesure, lot,
                lot / lotMesure);
    attendre(
        RouterOsCommands::executerLot(&client, ajouts(lotMesure, totalTickets - lotMesure), {}));

    // La plus longue attente entre deux tours de la boucle d'événements pendant la lecture.
    QElapsedTimer tour;
    qint64 plusLongueAttente = 0;
    QTimer battement;
    battement.setInterval(1);
    QObject::connect(&battement, &QTimer::timeout, [&] {
        plusLongueAttente = std::max(plusLongueAttente, tour.nsecsElapsed());
        tour.restart();
    });

    QFile remise(QStringLiteral("/proc/self/clear_refs"));
    if (remise.open(QIODevice::WriteOnly))
        remise.write("5"); // remet à zéro le plus haut de la mémoire résidente
    remise.close();
    const long avant = memoireKio("VmRSS:");
    tour.start();
    battement.start();
    chrono.restart();
    const Resultat tickets = attendre(RouterOsCommands::hotspotUsers(&client));
    const double lecture = double(chrono.nsecsElapsed()) / 1e6;
    battement.stop();
    const long pic = memoireKio("VmHWM:");

    std::printf("Lecture de %lld tickets : %.0f ms, %.0f lignes par seconde\n",
                static_cast<long long>(tickets.size()), lecture, tickets.size() / lecture * 1000);
    std::printf("Mémoire du client : %ld Kio avant, %ld Kio au plus haut (+%ld Kio)\n", avant, pic,
                pic - avant);
    std::printf("Plus longue attente de la boucle d'événements : %.1f ms\n",
                double(plusLongueAttente) / 1e6);

    attendre(client.close());
    routeur.kill();
    routeur.waitForFinished();
    return tickets.size() == totalTickets ? 0 : 1;
}
