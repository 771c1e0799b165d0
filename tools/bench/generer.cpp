// Le générateur face à un routeur simulé lancé dans un processus à part, sur la boucle locale :
// 600 tickets créés par son contrôleur, du lancement aux tickets prêts, et la plus longue attente
// de la boucle d'événements pendant ce temps (la fenêtre ne doit jamais se figer).
//
//   tests/environnement.sh -- build/tools/bench/vantrel-bench-generer

#include "app/attente.h"
#include "app/store.h"
#include "hotspot/scripts.h"
#include "routeros/routeros_client.h"
#include "routeros/routeros_commands.h"
#include "sites/donnees.h"
#include "vouchers/generer_controleur.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int lotMesure = 600;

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
    QGuiApplication application(argc, argv);
    // Les préférences de mesure ne touchent pas celles de l'utilisateur.
    QStandardPaths::setTestModeEnabled(true);
    Store store(QStringLiteral("Vantrel-mesures"));
    attendre(store.init());
    Store::definirInstance(&store);

    QProcess routeur;
    const quint16 port = demarrerRouteur(routeur);
    if (port == 0) {
        std::fprintf(stderr, "Le routeur simulé n'a pas démarré.\n");
        return 1;
    }
    RouterOsClient client(QStringLiteral("127.0.0.1"), port, false);
    attendre(client.connect(QStringLiteral("admin"), QString()));
    const QString forfait = QStringLiteral("500F-1d");
    attendre(client.talk(
        {QStringLiteral("/ip/hotspot/user/profile/add"), QStringLiteral("=name=") + forfait,
         QStringLiteral("=on-login=") +
             scriptOnLogin(ExpMode::supprimer, forfait, 500, 0, QStringLiteral("1d"), false, {})}));

    Routeur zone;
    zone.id = QStringLiteral("mesure");
    zone.nom = QStringLiteral("Zone de mesure");
    zone.hote = QStringLiteral("127.0.0.1");
    zone.port = port;
    Donnees donnees(&client, zone, &store);
    attendre(donnees.rafraichirTout());

    GenererControleur generateur;
    generateur.setDonnees(&donnees);
    generateur.componentComplete();
    generateur.setNombre(lotMesure);

    // La plus longue attente entre deux tours de la boucle d'événements pendant le lot.
    QElapsedTimer tour;
    qint64 plusLongueAttente = 0;
    QTimer battement;
    battement.setInterval(1);
    QObject::connect(&battement, &QTimer::timeout, [&] {
        plusLongueAttente = std::max(plusLongueAttente, tour.nsecsElapsed());
        tour.restart();
    });
    tour.start();
    battement.start();
    QElapsedTimer chrono;
    chrono.start();
    attendre(generateur.executer());
    const double duree = double(chrono.nsecsElapsed()) / 1e6;
    battement.stop();

    std::printf("Générateur, %d tickets en direct : %.0f ms du lancement aux tickets prêts\n",
                generateur.nombreCrees(), duree);
    std::printf("Plus longue attente de la boucle d'événements : %.1f ms\n",
                double(plusLongueAttente) / 1e6);
    if (!generateur.erreur().isEmpty())
        std::printf("Erreur : %s\n", qPrintable(generateur.erreur()));

    attendre(client.close());
    routeur.kill();
    routeur.waitForFinished();
    return generateur.nombreCrees() == lotMesure ? 0 : 1;
}
