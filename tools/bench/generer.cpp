// Le générateur face à un routeur simulé lancé dans un processus à part, sur la boucle locale :
// 600 tickets créés par son contrôleur, du lancement aux tickets prêts, et la plus longue attente
// de la boucle d'événements pendant ce temps (la fenêtre ne doit jamais se figer) ; en direct,
// puis à travers le relais du service de comptes simulé, lui aussi dans son processus.
//
//   tests/environnement.sh -- build/tools/bench/vantrel-bench-generer

#include "account/gestion_compte.h"
#include "app/attente.h"
#include "app/store.h"
#include "hotspot/scripts.h"
#include "remote/client_relais.h"
#include "remote/distant.h"
#include "remote/routeur_distant.h"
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

// Ce que le programme annonce sur sa sortie et que le motif capture (un port, une adresse).
QString demarrer(QProcess& processus, const QString& programme, const QStringList& arguments,
                 const QString& motif)
{
    processus.start(programme, arguments);
    const QRegularExpression annonce(motif);
    QByteArray sortie;
    while (processus.waitForReadyRead(10000)) {
        sortie += processus.readAllStandardOutput();
        const auto trouve = annonce.match(QString::fromUtf8(sortie));
        if (trouve.hasMatch())
            return trouve.captured(1);
    }
    return {};
}

// Un lot de 600 par le contrôleur sur les données de la zone, mesuré.
bool mesurer(Donnees& donnees, const char* chemin)
{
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

    std::printf("Générateur, %d tickets %s : %.0f ms du lancement aux tickets prêts\n",
                generateur.nombreCrees(), chemin, duree);
    std::printf("  plus longue attente de la boucle d'événements : %.1f ms\n",
                double(plusLongueAttente) / 1e6);
    if (!generateur.erreur().isEmpty())
        std::printf("  erreur : %s\n", qPrintable(generateur.erreur()));
    return generateur.nombreCrees() == lotMesure;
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
    const quint16 port = demarrer(routeur, QStringLiteral(VANTREL_ROUTEUR_SIMULE),
                                  {QStringLiteral("--port"), QStringLiteral("0")},
                                  QStringLiteral("API en clair : [^:]+:(\\d+)"))
                             .toUShort();
    const QString email = QStringLiteral("mesure@vantrel.test");
    const QString motDePasse = QStringLiteral("mesure-600");
    QProcess service;
    const QString adresseService =
        demarrer(service, QStringLiteral(VANTREL_SERVICE_SIMULE),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--compte"), email,
                  QStringLiteral("--mot-de-passe"), motDePasse},
                 QStringLiteral("Service de comptes simulé : (\\S+)"));
    if (port == 0 || adresseService.isEmpty()) {
        std::fprintf(stderr, "Le routeur ou le service simulé n'a pas démarré.\n");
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
    Donnees direct(&client, zone, &store);
    attendre(direct.rafraichirTout());
    bool complet = mesurer(direct, "en direct");

    AccesService acces;
    acces.adresse = adresseService;
    GestionCompte compte(store, acces);
    GestionCompte::definirInstance(&compte);
    attendre(compte.connexion(email, motDePasse));
    const QString reference = Distant::referencePour(QString(), zone.id);
    const PaireWireguard cles = Distant::genererClesWireguard();
    const Enrolement enrolement = attendre(Distant::enroler(
        reference, zone.nom, cles.publique, port, QStringLiteral("admin"), QString(), false));
    attendre(RouteurDistant::installer(&client, cles, enrolement));
    const std::unique_ptr<RouterOsClient> relais = clientRelais(reference);
    attendre(relais->connect(QStringLiteral("admin"), QString()));
    Donnees parRelais(relais.get(), zone, &store);
    attendre(parRelais.rafraichirTout());
    complet = mesurer(parRelais, "par le relais") && complet;

    attendre(compte.effacer());
    attendre(relais->close());
    attendre(client.close());
    for (QProcess* processus : {&routeur, &service}) {
        processus->kill();
        processus->waitForFinished();
    }
    return complet ? 0 : 1;
}
