// L'onglet des tickets face à une zone de 20 000 tickets en 40 lots, plus 500 tickets servis
// puis échus, sur un routeur simulé dans le processus : temps du regroupement, temps de la fin de
// la lecture des utilisateurs à la première image de l'onglet dans une vraie fenêtre, plus longue
// attente de la boucle d'événements pendant la frappe d'une recherche (chaque touche regroupe),
// mémoire résidente du processus avec l'onglet affiché.
//
//   tests/environnement.sh -- build/tools/bench/vantrel-bench-tickets [passes]

#include "app/attente.h"
#include "app/demarrage.h"
#include "app/store.h"
#include "app/theme_controleur.h"
#include "boucle.h"
#include "grosse_zone.h"
#include "memoire.h"
#include "operations/groupes.h"
#include "operations/tickets_controleur.h"
#include "routeros/routeros_client.h"
#include "simulation/routeur_simule.h"
#include "sites/donnees.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>

// Runs the whole path of the tickets tab in one process: a simulated router is filled, a client
// connects to it over the loopback address, Donnees reads the zone, and the tab then displays it.
// The measurements share these objects and follow one another: grouping called directly, creation
// of the tab, typed search, a second reading, then memory. The order matters, since the tab needs
// users already read and the last steps need the tab still displayed. Waits go through the event
// loop, which has to keep turning for the simulated router, the client and the window alike.
Q_IMPORT_QML_PLUGIN(VantrelPlugin)

namespace {

double ms(qint64 ns) { return double(ns) / 1e6; }

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    // Text that is not a number gives 0, raised to 1: the medians below index into the list of
    // durations, which must not be empty.
    const int passes = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 20;
    // Test mode sends the writable locations of QStandardPaths to separate directories, so it has
    // to be on before anything asks for a path.
    QStandardPaths::setTestModeEnabled(true);
    preparerPlateforme();
    Store store(QStringLiteral("Vantrel-mesures"));
    attendre(store.init());
    Store::definirInstance(&store);
    ThemeControleur theme(store);
    ThemeControleur::definirInstance(&theme);
    theme.charger();

    RouteurSimule routeur;
    const quint16 port = routeur.ecouter();
    routeur.routeros().horloge().regler(QDateTime(QDate(2024, 5, 20), QTime(12, 0)));
    GrosseZone::remplir(routeur.routeros());
    RouterOsClient client(QStringLiteral("127.0.0.1"), port, false);
    attendre(client.connect(QStringLiteral("admin"), QString()));
    Routeur zone;
    zone.id = QStringLiteral("mesure");
    zone.nom = QStringLiteral("Zone de mesure");
    zone.hote = QStringLiteral("127.0.0.1");
    zone.port = port;
    // Donnees receives the addresses of the client and the store; both are declared earlier, so
    // they are destroyed after it.
    Donnees donnees(&client, zone, &store);
    attendre(donnees.rafraichirTout());
    std::printf("Zone : %lld utilisateurs du hotspot lus\n",
                static_cast<long long>(donnees.utilisateurs().size()));

    // Le regroupement seul, sans recherche puis avec.
    QList<qint64> durees;
    qsizetype nombreGroupes = 0;
    for (int i = 0; i < passes; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        const QList<Groupe> groupes =
            grouper(donnees.utilisateurs(), donnees.profils(), {}, QDateTime::currentDateTime());
        // Read while the list of groups is still alive, so the time to free it is not counted.
        durees.append(chrono.nsecsElapsed());
        nombreGroupes = groupes.size();
    }
    std::sort(durees.begin(), durees.end());
    // The list is sorted in ascending order, so the last duration is the worst. With 20 passes the
    // median is element 10, the upper of the two middle values.
    std::printf("Regroupement (%lld groupes), %d passes : médiane %.1f ms, pire %.1f ms\n",
                static_cast<long long>(nombreGroupes), passes, ms(durees[durees.size() / 2]),
                ms(durees.last()));
    // The same list serves both series; without this the second median would mix in the times
    // without a search.
    durees.clear();
    for (int i = 0; i < passes; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        grouper(donnees.utilisateurs(), donnees.profils(), QStringLiteral("lot 1"),
                QDateTime::currentDateTime());
        durees.append(chrono.nsecsElapsed());
    }
    std::sort(durees.begin(), durees.end());
    std::printf("Regroupement avec « lot 1 » cherché : médiane %.1f ms, pire %.1f ms\n",
                ms(durees[durees.size() / 2]), ms(durees.last()));

    // L'onglet dans une fenêtre, créé comme l'accueil le crée, les utilisateurs déjà lus.
    QQmlEngine moteur;
    preparerMoteur(moteur);
    QQmlComponent composant(&moteur);
    // The component is prepared before the stopwatch starts, so this work stays out of the tab's
    // figure.
    composant.setData("import QtQuick\nimport Vantrel\nVouchersTab {}", QUrl());
    QQuickWindow fenetre;
    fenetre.resize(1280, 800);
    fenetre.show();
    bool imageVue = false;
    QObject::connect(&fenetre, &QQuickWindow::frameSwapped, [&] { imageVue = true; });
    // Waiting for a first image keeps the opening of the window itself out of the time measured
    // next.
    attendreQue([&] { return imageVue; });

    QElapsedTimer chrono;
    chrono.start();
    const QVariantMap zoneQml{{QStringLiteral("id"), zone.id}, {QStringLiteral("nom"), zone.nom}};
    // Initial properties are set before creation completes, so the tab already has its zone and
    // data when its completion handlers run.
    QObject* objet = composant.createWithInitialProperties(
        {{QStringLiteral("zone"), zoneQml},
         {QStringLiteral("donnees"), QVariant::fromValue(&donnees)}});
    auto* onglet = qobject_cast<QQuickItem*>(objet);
    // The cast gives null both when creation failed and when the root is not a visual item, so one
    // test covers the two cases.
    if (!onglet) {
        std::fprintf(stderr, "%s\n", qPrintable(composant.errorString()));
        return 1;
    }
    // This sets the visual parent, not the QObject owner: the tab still has to be deleted by hand
    // at the end.
    onglet->setParentItem(fenetre.contentItem());
    onglet->setSize(fenetre.size());
    auto* controleur = onglet->property("controleur").value<TicketsControleur*>();
    // Cleared so that an image of the still empty window does not end the wait.
    imageVue = false;
    attendreQue([&] { return controleur->nombreGroupes() > 0 && imageVue; });
    std::printf("Onglet : %.0f ms de sa création à la première image avec ses %d groupes\n",
                ms(chrono.nsecsElapsed()), controleur->nombreGroupes());

    // Une recherche tapée touche après touche, 150 ms entre deux touches : la plus longue
    // attente de la boucle après chacune.
    {
        const QString texte = QStringLiteral("lot 12");
        qint64 pire = 0;
        for (qsizetype i = 1; i <= texte.size(); ++i) {
            // A new Battement for each key, made before the search changes, so that its longest
            // wait belongs to that key alone. The searches are the prefixes of the text: "l",
            // "lo", "lot", and so on up to "lot 12".
            Battement battement;
            controleur->setRecherche(texte.left(i));
            QElapsedTimer pause;
            pause.start();
            // The loop keeps handling events between two keys; a plain sleep would block the very
            // loop whose waits are measured.
            while (pause.elapsed() < 150)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            std::printf("  « %s » : %.1f ms, %d groupes\n", qPrintable(texte.left(i)),
                        ms(battement.plusLongue), controleur->nombreGroupes());
            pire = std::max(pire, battement.plusLongue);
        }
        std::printf("Frappe de « %s » : plus longue attente de la boucle d'événements %.1f ms\n",
                    qPrintable(texte), ms(pire));
    }
    {
        Battement battement;
        controleur->setRecherche(QString());
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        std::printf("Recherche effacée : plus longue attente %.1f ms\n", ms(battement.plusLongue));
    }
    // Une relecture de la zone, onglet affiché : de la fin de la lecture des utilisateurs à la
    // première image qui montre les groupes refaits.
    {
        QElapsedTimer depuisLecture;
        bool groupesRefaits = false;
        const int lectures = donnees.utilisateursCharges();
        // The signal may come without a new reading of the users, hence the comparison with the
        // count taken beforehand. The stopwatch is invalid until started, which keeps later
        // signals from restarting it.
        const auto lue = QObject::connect(&donnees, &Donnees::compteursChanged, [&] {
            if (donnees.utilisateursCharges() != lectures && !depuisLecture.isValid())
                depuisLecture.start();
        });
        // Groups that change before the users have been read again leave the flag false, because
        // the stopwatch is not yet valid.
        const auto refaits = QObject::connect(controleur, &TicketsControleur::groupesChanged,
                                              [&] { groupesRefaits = depuisLecture.isValid(); });
        routeur.routeros().ajouter(
            QStringLiteral("/ip/hotspot/user"),
            {{QStringLiteral("name"), QStringLiteral("NOUVEAU")},
             {QStringLiteral("comment"), QStringLiteral("vc-1-05.20.24-Lot 41")}});
        attendre(donnees.rafraichirTout());
        // The groups may already have been redone during the reading; clearing the flag here still
        // demands an image that comes after it.
        imageVue = false;
        attendreQue([&] { return groupesRefaits && imageVue; });
        std::printf("Relecture : %.0f ms de la fin de la lecture des utilisateurs à la première "
                    "image des %d groupes refaits\n",
                    ms(depuisLecture.nsecsElapsed()), controleur->nombreGroupes());
        // Both lambdas hold references to variables of this block, so they must be disconnected
        // before it ends.
        QObject::disconnect(lue);
        QObject::disconnect(refaits);
    }
    // Taken before the tab is deleted, so that its memory is included. The readings are in Kio and
    // the division drops the fraction of a Mio.
    std::printf("Mémoire résidente, onglet affiché : %ld Mio (au plus haut %ld Mio)\n",
                memoireKio("VmRSS") / 1024, memoireKio("VmHWM") / 1024);

    delete objet;
    attendre(client.close());
    return 0;
}
