// L'onglet des ventes face à 100 000 ventes sur douze mois, lues sur un routeur simulé dans le
// processus : temps des calculs sur le fil de travail (chaque période, une recherche), création
// de l'onglet jusqu'à sa première image, changement de période jusqu'à l'image qui la montre,
// frappe d'une recherche touche par touche, détail montré ; pour chacun, la plus longue attente
// de la boucle d'événements (le but : aucune au-delà de 16 ms).
//
//   tests/environnement.sh -- build/tools/bench/vantrel-bench-ventes [passes] [etroit]
//
// « etroit » : une fenêtre de 412 de large (cartes d'une ListView) plutôt que 1280 (tableau).

#include "app/attente.h"
#include "app/demarrage.h"
#include "app/store.h"
#include "app/theme_controleur.h"
#include "boucle.h"
#include "hotspot/cles_mois.h"
#include "memoire.h"
#include "routeros/routeros_client.h"
#include "sales/ventes_controleur.h"
#include "simulation/routeur_simule.h"
#include "sites/donnees.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>

// Fills a simulated router with generated sales, reads them back through a real client into one
// Donnees object, then times what is built on that object. Pure calculations run first on the
// current thread; the QML tab is then created in a window and driven through its controller. Each
// interactive step changes one setting, waits for a frame signalled by the shared imageVue flag,
// and reports its delay with the longest event loop wait. The steps run in sequence on the same
// tab, so each one starts from the state the previous one left.
Q_IMPORT_QML_PLUGIN(VantrelPlugin)

namespace {

// Tied to the gap below: 99,999 intervals of 300 s make 29,999,700 s, about 347 days. Raising the
// count without shrinking the gap would push the oldest sales past twelve months.
constexpr int nombreVentes = 100000;
// 347 jours entre la première et la dernière : toutes dans les douze mois que la zone lit.
constexpr qint64 ecartSecondes = 300;

double ms(qint64 ns) { return double(ns) / 1e6; }

// Paired by index with the prices below: an entry added to one list needs its counterpart in the
// other.
const QStringList forfaits = {"200F-2h", "500F-1d", "1000F-3d", "2500F-7d", "5000F-30d"};
const QList<int> prix = {200, 500, 1000, 2500, 5000};

// Writes one script entry per sale, newest first, starting one minute before the given time. At
// one sale every 300 s, a full day holds 288 of them. Everything but the dates derives from the
// index, so two runs produce the same users, prices and addresses.
void remplir(RouterOsSimule& ros, const QDateTime& maintenant)
{
    const QString menu = QStringLiteral("/system/script");
    for (int i = 0; i < nombreVentes; ++i) {
        const QDateTime date = maintenant.addSecs(-ecartSecondes * i - 60);
        // 7 and 5 share no factor, so the index visits all five plans in turn: 0, 2, 4, 1, 3, then
        // 0 again.
        const int f = (i * 7) % int(forfaits.size());
        const QString jour = date.toString(QStringLiteral("yyyy-MM-dd"));
        const QStringList champs = {jour,
                                    date.toString(QStringLiteral("HH:mm:ss")),
                                    QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                                    QString::number(prix[f]),
                                    QStringLiteral("10.5.%1.%2").arg(50 + i % 4).arg(2 + i % 250),
                                    QStringLiteral("AA:BB:CC:%1:%2:%3")
                                        .arg(i % 256, 2, 16, QLatin1Char('0'))
                                        .arg((i / 256) % 256, 2, 16, QLatin1Char('0'))
                                        .arg(i % 7, 2, 16, QLatin1Char('0'))
                                        .toUpper(),
                                    QStringLiteral("1d"),
                                    forfaits[f],
                                    QStringLiteral("vc-123-05.17.24-Lot %1").arg(i % 40)};
        ros.ajouter(menu, {{QStringLiteral("name"), champs.join(QStringLiteral("-|-"))},
                           {QStringLiteral("owner"), cleMoisVente(date.date())},
                           {QStringLiteral("source"), jour},
                           {QStringLiteral("comment"), QStringLiteral("mikhmon")}});
    }
}

// Le calcul seul, sur ce fil : médiane et pire de `passes`.
void mesurerCalcul(const char* quoi, const QList<Vente>& ventes, Periode periode,
                   const QString& recherche, int passes)
{
    QList<qint64> durees;
    int retenues = 0;
    for (int i = 0; i < passes; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        const VentesControleur::Vue vue =
            VentesControleur::calculerVue(ventes, periode, recherche, QDateTime::currentDateTime());
        durees.append(chrono.nsecsElapsed());
        retenues = vue.chiffres.nombre;
    }
    // Sorting gives both figures: the last entry is the worst, the middle one the median. With an
    // even count the upper middle is taken, so 10 passes report the sixth shortest.
    std::sort(durees.begin(), durees.end());
    std::printf("Calcul %s (%d ventes retenues) : médiane %.1f ms, pire %.1f ms\n", quoi, retenues,
                ms(durees[durees.size() / 2]), ms(durees.last()));
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    // Text that is not a number converts to 0 and is raised to 1, so the median always has at
    // least one measurement to read.
    const int passes = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    // Has to precede anything that asks for a standard path: a path resolved earlier would point
    // to the user's real folders.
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
    remplir(routeur.routeros(), QDateTime::currentDateTime());
    RouterOsClient client(QStringLiteral("127.0.0.1"), port, false);
    attendre(client.connect(QStringLiteral("admin"), QString()));
    Routeur zone;
    zone.id = QStringLiteral("mesure");
    zone.nom = QStringLiteral("Zone de mesure");
    zone.hote = QStringLiteral("127.0.0.1");
    zone.port = port;
    // Keeps pointers to the client and the store, so it is declared after both and destroyed
    // before them.
    Donnees donnees(&client, zone, &store);
    attendre(donnees.rafraichirTout());
    {
        QElapsedTimer chrono;
        chrono.start();
        donnees.chargerHistoriqueVentesComplet();
        attendreQue([&] { return donnees.historiqueComplet() && !donnees.chargementVentes(); });
        std::printf("Zone : %lld ventes chargées sur douze mois en %.0f ms\n",
                    static_cast<long long>(donnees.ventes().size()), ms(chrono.nsecsElapsed()));
    }

    // The order matters: the index is cast to Periode here and passed to setPeriode further down.
    const char* nomsPeriodes[] = {"Aujourd'hui", "7 jours", "Ce mois", "Cette année"};
    for (int p = 0; p < 4; ++p)
        mesurerCalcul(nomsPeriodes[p], donnees.ventes(), Periode(p), {}, passes);
    mesurerCalcul("de la recherche « ee:0 »", donnees.ventes(), Periode::semaine,
                  QStringLiteral("ee:0"), passes);

    // L'onglet dans une fenêtre, créé comme l'accueil le crée, les ventes déjà calculées.
    QQmlEngine moteur;
    preparerMoteur(moteur);
    QQmlComponent composant(&moteur);
    composant.setData("import QtQuick\nimport Vantrel\nVentesTab {}", QUrl());
    QQuickWindow fenetre;
    // Read only as the second argument, so a pass count must come before it.
    const bool etroit = argc > 2 && QByteArray(argv[2]) == "etroit";
    fenetre.resize(etroit ? 412 : 1280, etroit ? 892 : 800);
    fenetre.show();
    bool imageVue = false;
    QObject::connect(&fenetre, &QQuickWindow::frameSwapped, [&] { imageVue = true; });
    // The window's own first frame is awaited before the clock starts, which keeps its opening out
    // of the tab's creation time.
    attendreQue([&] { return imageVue; });

    QElapsedTimer chrono;
    chrono.start();
    const QVariantMap zoneQml{{QStringLiteral("id"), zone.id}, {QStringLiteral("nom"), zone.nom}};
    Battement creation;
    QObject* objet = composant.createWithInitialProperties(
        {{QStringLiteral("zone"), zoneQml},
         {QStringLiteral("donnees"), QVariant::fromValue(&donnees)}});
    // The cast gives null both when creation failed and when the root is not a visual item, so one
    // test covers the two cases.
    auto* onglet = qobject_cast<QQuickItem*>(objet);
    if (!onglet) {
        std::fprintf(stderr, "%s\n", qPrintable(composant.errorString()));
        return 1;
    }
    onglet->setParentItem(fenetre.contentItem());
    onglet->setSize(fenetre.size());
    auto* controleur = onglet->property("controleur").value<VentesControleur*>();
    // Cleared once the tab is in place, so that a frame of the still empty window does not end the
    // wait.
    imageVue = false;
    attendreQue([&] { return controleur->pret() && imageVue; });
    std::printf("Onglet : %.0f ms de sa création à la première image de « 7 jours » (%d ventes) ; "
                "plus longue attente %.1f ms (création des objets QML comprise)\n",
                ms(chrono.nsecsElapsed()), controleur->nombre(), ms(creation.plusLongue));

    // Chaque période, puis le retour à une période déjà calculée (cache).
    for (int p : {0, 2, 3, 1}) {
        Battement battement;
        QElapsedTimer duree;
        duree.start();
        controleur->setPeriode(p);
        imageVue = false;
        attendreQue([&] { return controleur->pret() && imageVue; });
        const double jusquImage = ms(duree.nsecsElapsed());
        // The delay to the frame is already stored, so these 150 ms do not inflate it; they let
        // the loop run on and reveal stalls that come after the frame.
        laisserTourner(150);
        std::printf("Période « %s » : %.1f ms jusqu'à l'image, plus longue attente de la boucle "
                    "%.1f ms\n",
                    nomsPeriodes[p], jusquImage, ms(battement.plusLongue));
    }

    // Le détail montré : 150 rangées du tableau.
    {
        Battement battement;
        QElapsedTimer duree;
        duree.start();
        controleur->setDetail(true);
        imageVue = false;
        attendreQue([&] { return imageVue; });
        const double jusquImage = ms(duree.nsecsElapsed());
        laisserTourner(150);
        std::printf("Détail (%d rangées) : %.1f ms jusqu'à l'image, plus longue attente %.1f ms\n",
                    controleur->nombreMontrees(), jusquImage, ms(battement.plusLongue));
    }

    // Une recherche tapée touche après touche, 150 ms entre deux touches.
    {
        const QString texte = QStringLiteral("ee:0a");
        qint64 pire = 0;
        // Sends the growing prefixes « e », « ee », « ee: », « ee:0 », « ee:0a ». The generated
        // MAC addresses contain the full text, for example sale 2798 with AA:BB:CC:EE:0A:05.
        for (qsizetype i = 1; i <= texte.size(); ++i) {
            Battement battement;
            QElapsedTimer duree;
            duree.start();
            controleur->setRecherche(texte.left(i));
            imageVue = false;
            attendreQue([&] { return controleur->pret() && imageVue; });
            const double jusquImage = ms(duree.nsecsElapsed());
            laisserTourner(150);
            std::printf("  « %s » : %.1f ms jusqu'à l'image, plus longue attente %.1f ms, %d "
                        "résultats\n",
                        qPrintable(texte.left(i)), jusquImage, ms(battement.plusLongue),
                        controleur->nombre());
            pire = std::max(pire, battement.plusLongue);
        }
        std::printf("Frappe de « %s » : plus longue attente de la boucle d'événements %.1f ms\n",
                    qPrintable(texte), ms(pire));
    }
    {
        Battement battement;
        controleur->setRecherche(QString());
        // No frame is awaited here: the loop runs for a fixed 300 ms and only its longest wait is
        // reported.
        laisserTourner(300);
        std::printf("Recherche effacée (retour au cache de la période) : plus longue attente "
                    "%.1f ms\n",
                    ms(battement.plusLongue));
    }
    // The simulated router lives in this same process, so its 100,000 entries count in both
    // figures.
    std::printf("Mémoire résidente, onglet affiché : %ld Mio (au plus haut %ld Mio)\n",
                memoireKio("VmRSS") / 1024, memoireKio("VmHWM") / 1024);

    // The caller owns an object created by the component, and the window is only its visual
    // parent. It is deleted while the window, the engine and the data it uses still exist.
    delete objet;
    attendre(client.close());
    return 0;
}
