// La mémoire résidente de l'application, démarrée comme main.cpp la démarre (QApplication,
// plateforme, préférences et coffre, thème, VantrelApp.qml) : à chaque étape du démarrage, puis
// 5 s après la première image de la fenêtre (liste des zones), puis une zone de 20 000 tickets
// ouverte sur son onglet des tickets, 5 s après que ses lots sont montrés. Chaque passe est un
// processus neuf ; le routeur simulé de la grosse zone tourne dans le programme qui les lance,
// pour que sa mémoire ne compte pas. Imprime la médiane de chaque étape.
//
//   tests/environnement.sh --xvfb -- build/tools/bench/vantrel-bench-repos [passes]

#include "account/gestion_compte.h"
#include "app/attente.h"
#include "app/demarrage.h"
#include "app/home_controleur.h"
#include "app/rendu.h"
#include "app/store.h"
#include "app/theme_controleur.h"
#include "boucle.h"
#include "grosse_zone.h"
#include "memoire.h"
#include "operations/tickets_controleur.h"
#include "simulation/routeur_simule.h"
#include "sites/sites_controleur.h"

#include <QApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>

Q_IMPORT_QML_PLUGIN(VantrelPlugin)

namespace {

const QString idZone = QStringLiteral("mesure");

// Une ligne par étape pour le programme qui lance la passe : nom, puis VmRSS, RssAnon (le tas et
// les piles), RssFile (bibliothèques et fichiers projetés) et RssShmem, en Kio.
void etape(const char* nom)
{
    std::printf("etape\t%s\t%ld\t%ld\t%ld\t%ld\n", nom, memoireKio("VmRSS"), memoireKio("RssAnon"),
                memoireKio("RssFile"), memoireKio("RssShmem"));
    std::fflush(stdout);
}

// Les objets QML ne sont pas tous enfants QObject de la fenêtre : on suit aussi les éléments.
template <typename T>
T* trouver(QObject* racine)
{
    if (auto* trouve = qobject_cast<T*>(racine))
        return trouve;
    for (QObject* enfant : racine->children()) {
        if (T* trouve = trouver<T>(enfant))
            return trouve;
    }
    if (auto* element = qobject_cast<QQuickItem*>(racine)) {
        for (QQuickItem* enfant : element->childItems()) {
            if (T* trouve = trouver<T>(enfant))
                return trouve;
        }
    }
    return nullptr;
}

// Une passe, dans son propre processus : « repos » s'arrête à la liste des zones, « zone » ouvre
// ensuite la grosse zone.
int passe(int argc, char* argv[], bool ouvrirZone, quint16 port)
{
    QApplication application(argc, argv);
    etape("QApplication");
    preparerPlateforme();
    etape("plateforme : style, polices");
    choisirRendu();
    etape("choix du rendu");

    QStandardPaths::setTestModeEnabled(true);
    Store store(QStringLiteral("Vantrel-mesures"));
    Store::definirInstance(&store);
    attendre(store.init());
    Routeur zone;
    zone.id = idZone;
    zone.nom = QStringLiteral("Zone de mesure");
    zone.hote = QStringLiteral("127.0.0.1");
    zone.port = port;
    attendre(store.ajouterOuMettreAJour(zone));
    GestionCompte compte(store);
    GestionCompte::definirInstance(&compte);
    store.brancherCompte(compte);
    ThemeControleur theme(store);
    ThemeControleur::definirInstance(&theme);
    theme.charger();
    etape("préférences, coffre, thème");

    QQmlApplicationEngine moteur;
    preparerMoteur(moteur);
    etape("moteur QML");
    moteur.load(QUrl(QStringLiteral("qrc:/qt/qml/Vantrel/app/VantrelApp.qml")));
    auto* fenetre = moteur.rootObjects().isEmpty()
                        ? nullptr
                        : qobject_cast<QQuickWindow*>(moteur.rootObjects().constFirst());
    if (!fenetre)
        return 1;
    // Comme au démarrage de l'application, qui la montre une fois sa place reprise.
    fenetre->show();
    etape("VantrelApp.qml créé");
    bool imageVue = false;
    QObject::connect(fenetre, &QQuickWindow::frameSwapped, [&] { imageVue = true; });
    attendreQue([&] { return imageVue; });
    etape("première image");
    laisserTourner(5000);
    etape("au repos, 5 s après la première image");

    if (ouvrirZone) {
        auto* sites = trouver<SitesControleur>(fenetre);
        if (!sites)
            return 1;
        sites->ouvrir(idZone);
        HomeControleur* accueil = nullptr;
        attendreQue([&] { return (accueil = trouver<HomeControleur>(fenetre)) != nullptr; });
        if (!accueil)
            return 1;
        accueil->aller(2);
        TicketsControleur* tickets = nullptr;
        attendreQue([&] {
            tickets = trouver<TicketsControleur>(fenetre);
            return tickets && tickets->nombreGroupes() > 0;
        });
        if (!tickets || tickets->nombreGroupes() == 0)
            return 1;
        laisserTourner(5000);
        etape("zone de 20 000 tickets, onglet des tickets, 5 s après");
    }
    // Ce que le tas garde de libre sans le rendre au système : ce que rendrait un malloc_trim.
    malloc_trim(0);
    etape("… puis malloc_trim");
    return 0;
}

struct Mesure {
    QString nom;
    QList<QList<long>> valeurs; // par colonne (VmRSS, RssAnon, RssFile, RssShmem), une par passe
};

long mediane(QList<long> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs.isEmpty() ? -1 : valeurs[valeurs.size() / 2];
}

bool lancerPasses(const QString& mode, quint16 port, int passes)
{
    QList<Mesure> mesures;
    for (int p = 0; p < passes; ++p) {
        QProcess processus;
        processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processus.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--passe"), mode, QString::number(port)});
        // Le routeur simulé doit servir la passe : la boucle tourne pendant qu'elle vit.
        attendreQue([&] { return processus.state() == QProcess::NotRunning; });
        if (processus.exitStatus() != QProcess::NormalExit || processus.exitCode() != 0) {
            std::fprintf(stderr, "La passe « %s » a échoué (%d)\n", qPrintable(mode),
                         processus.exitCode());
            return false;
        }
        qsizetype indice = 0;
        for (const QByteArray& ligne : processus.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> champs = ligne.split('\t');
            if (champs.size() != 6 || champs[0] != "etape")
                continue;
            if (mesures.size() <= indice)
                mesures.append({QString::fromUtf8(champs[1]), QList<QList<long>>(4)});
            for (int c = 0; c < 4; ++c)
                mesures[indice].valeurs[c].append(champs[c + 2].toLong());
            ++indice;
        }
    }
    std::printf("\n%s : médianes de %d passes, en Mio\n", qPrintable(mode), passes);
    // Les largeurs se comptent en caractères, pas en octets UTF-8.
    std::printf("  %s %7s %7s %7s %8s\n", qPrintable(QStringLiteral("étape").leftJustified(55)),
                "VmRSS", "anon", "fichier", "partagé");
    for (const Mesure& mesure : mesures) {
        std::printf("  %s", qPrintable(mesure.nom.leftJustified(55)));
        for (const QList<long>& colonne : mesure.valeurs)
            std::printf(" %7.1f", double(mediane(colonne)) / 1024.0);
        std::printf("\n");
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--passe") == 0)
        return passe(argc, argv, qstrcmp(argv[2], "zone") == 0,
                     quint16(QByteArray(argv[3]).toUInt()));

    QCoreApplication application(argc, argv);
    const int passes = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 3;
    RouteurSimule routeur;
    const quint16 port = routeur.ecouter();
    routeur.routeros().horloge().regler(QDateTime(QDate(2024, 5, 20), QTime(12, 0)));
    GrosseZone::remplir(routeur.routeros());
    return lancerPasses(QStringLiteral("repos"), port, passes) &&
                   lancerPasses(QStringLiteral("zone"), port, passes)
               ? 0
               : 1;
}
