// vantrel-capture --qml ECRAN.qml --sortie DOSSIER [--donnees DONNEES.json] [--nom NOM]
//                 [--routeurs ZONES.json [--ventes-gardees]]
//                 [--routeur-demo [--mode-appareil MODE]] [--attente MS] [--echelle FACTEUR]
//                 [--pages N]
//
// Rend l'écran en largeur de bureau (1280×800) et de téléphone (412×892), en thème clair et
// sombre, dans NOM-{large,etroit}-{clair,sombre}.png. Les membres de DONNEES.json deviennent les
// propriétés initiales de l'écran. Un écran qui déclare « pages » et « page » est rendu page par
// page (suffixe -1, -2…), ou seulement ses N premières pages avec --pages N. ZONES.json (un
// tableau de zones) remplit la liste des zones ; --routeur-demo démarre dans l'outil un routeur
// simulé avec ses données de démonstration, dont le port remplace « %PORT_DEMO% » dans ZONES.json
// et DONNEES.json ; --mode-appareil lui donne un mode d'appareil (« home » : planificateur et
// hotspot coupés). --ventes-gardees remplit une archive des ventes neuve pour les zones de
// ZONES.json (une sur trois sans vente). --attente laisse à l'écran le temps de charger (400 ms
// par défaut). --echelle 2 rend l'écran à deux pixels par point, comme sur un écran de haute
// densité (même taille en points, images deux fois plus fines), dans NOM-…-x2.png. Tout
// avertissement QML fait échouer la capture.

#include "app/attente.h"
#include "app/demarrage.h"
#include "app/store.h"
#include "app/theme_controleur.h"
#include "lock/verrou.h"
#include "sales/archive_ventes.h"
#include "simulation/documents_demo.h"
#include "simulation/donnees_demo.h"
#include "simulation/routeur_simule.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(VantrelPlugin)

namespace {

QStringList s_avertissements;

void surMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type != QtDebugMsg && type != QtInfoMsg)
        s_avertissements.append(message);
}

void patienter(int ms)
{
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
}

struct Format {
    const char* nom;
    QSize taille;
};

struct Rendu {
    QImage image;
    int pages = 1;
};

// Un écran peut être un élément (placé dans une fenêtre à sa taille) ou une fenêtre entière
// (l'application elle-même).
Rendu rendre(const QUrl& url, const QVariantMap& proprietes, QSize taille, int attenteMs)
{
    QQmlEngine moteur;
    preparerMoteur(moteur);
    QQmlComponent composant(&moteur, url);
    std::unique_ptr<QObject> objet(composant.createWithInitialProperties(proprietes));
    if (!objet) {
        std::fprintf(stderr, "%s\n", qPrintable(composant.errorString()));
        return {};
    }

    std::unique_ptr<QQuickWindow> cadre;
    QQuickWindow* fenetre = qobject_cast<QQuickWindow*>(objet.get());
    if (!fenetre) {
        auto* element = qobject_cast<QQuickItem*>(objet.get());
        if (!element)
            return {};
        cadre = std::make_unique<QQuickWindow>();
        element->setParentItem(cadre->contentItem());
        element->setSize(taille);
        fenetre = cadre.get();
    }
    fenetre->resize(taille);
    fenetre->show();
    // Le temps des animations d'entrée (boîtes, messages, indicateurs) et du chargement.
    patienter(attenteMs);

    Rendu rendu;
    rendu.image = fenetre->grabWindow();
    const QVariant pages = objet->property("pages");
    if (pages.isValid())
        rendu.pages = pages.toInt();
    // Les éléments dessinés dans la fenêtre partent avant elle.
    objet.reset();
    return rendu;
}

// Des ventes d'aujourd'hui, de la semaine et du mois pour les zones, sauf une sur trois : les
// montants changent d'une zone à l'autre.
void remplirArchive(ArchiveVentes& archive, const QList<Routeur>& zones)
{
    const QDateTime maintenant = QDateTime::currentDateTime();
    for (qsizetype z = 0; z < zones.size(); ++z) {
        if (z % 3 == 2)
            continue;
        QList<Vente> ventes;
        for (int i = 0; i < 12 + 5 * int(z); ++i) {
            Vente v;
            v.date = HeureMurale(maintenant.addSecs(-3600 * 7 * i));
            v.utilisateur = QStringLiteral("c%1z%2").arg(i).arg(z);
            v.prix = (i % 3 + 1) * 500;
            v.forfait = QStringLiteral("%1F").arg(v.prix);
            ventes.append(v);
        }
        attendre(archive.ranger(zones[z].id, {}, ventes, maintenant.addSecs(-600 * z)));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(surMessage);
    QCommandLineParser options;
    options.addOption({"qml", "Écran à rendre.", "fichier"});
    options.addOption({"sortie", "Dossier des PNG.", "dossier"});
    options.addOption({"donnees", "Propriétés initiales (objet JSON).", "fichier"});
    options.addOption({"nom", "Préfixe des fichiers.", "nom"});
    options.addOption({"routeurs", "Zones à enregistrer (tableau JSON).", "fichier"});
    options.addOption({"routeur-demo", "Démarre un routeur simulé de démonstration."});
    options.addOption({"ventes-gardees", "Remplit l'archive des ventes pour les zones."});
    options.addOption(
        {"mode-appareil", "Mode d'appareil du routeur de démonstration.", "mode", "enterprise"});
    options.addOption({"attente", "Temps laissé à l'écran avant la capture.", "ms", "400"});
    options.addOption({"echelle", "Pixels de l'écran par point (2 : haute densité).", "facteur"});
    options.addOption({"pages", "Seulement les premières pages de l'écran.", "nombre"});
    // Qt ne lit le facteur d'échelle qu'à la création de l'application : les options sont lues
    // une première fois avant elle.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (options.parse(arguments) && options.isSet("echelle"))
        qputenv("QT_SCALE_FACTOR", options.value("echelle").toLatin1());

    QGuiApplication application(argc, argv);
    // Les préférences de la capture ne touchent pas celles de l'utilisateur.
    QStandardPaths::setTestModeEnabled(true);
    preparerPlateforme();
    DocumentsDemo::enregistrer();
    options.process(application);
    if (!options.isSet("qml") || !options.isSet("sortie")) {
        std::fprintf(stderr, "%s", qPrintable(options.helpText()));
        return 2;
    }
    bool echelleLue = true;
    const double echelle =
        options.isSet("echelle") ? options.value("echelle").toDouble(&echelleLue) : 1.0;
    if (!echelleLue || echelle <= 0) {
        std::fprintf(stderr, "Échelle illisible : %s\n", qPrintable(options.value("echelle")));
        return 2;
    }
    // Un écran qui aurait déjà sa propre densité la multiplierait : le nom du fichier mentirait.
    if (options.isSet("echelle") && !qFuzzyCompare(application.devicePixelRatio(), echelle)) {
        std::fprintf(stderr, "Densité de l'écran : %g au lieu de %g.\n",
                     application.devicePixelRatio(), echelle);
        return 2;
    }
    bool pagesLues = true;
    const int pagesMax = options.isSet("pages") ? options.value("pages").toInt(&pagesLues)
                                                : std::numeric_limits<int>::max();
    if (!pagesLues || pagesMax < 1) {
        std::fprintf(stderr, "Nombre de pages illisible : %s\n",
                     qPrintable(options.value("pages")));
        return 2;
    }
    const QString suffixeEchelle = echelle != 1.0 ? QStringLiteral("-x%1").arg(echelle) : QString();

    std::unique_ptr<RouteurSimule> routeurDemo;
    QByteArray portDemo;
    if (options.isSet("routeur-demo")) {
        OptionsRouteur demo;
        demo.modeAppareil = options.value("mode-appareil");
        routeurDemo = std::make_unique<RouteurSimule>(demo);
        chargerDemonstration(routeurDemo->routeros());
        portDemo = QByteArray::number(routeurDemo->ecouter());
    }
    const auto lire = [&](const QString& chemin) -> std::optional<QByteArray> {
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "Fichier illisible : %s\n", qPrintable(chemin));
            return std::nullopt;
        }
        return fichier.readAll().replace("%PORT_DEMO%", portDemo);
    };

    QVariantMap donnees;
    if (options.isSet("donnees")) {
        const auto texte = lire(options.value("donnees"));
        if (!texte)
            return 2;
        donnees = QJsonDocument::fromJson(*texte).object().toVariantMap();
    }
    const QString ecran = options.value("qml");
    const QString nom =
        options.isSet("nom") ? options.value("nom") : QFileInfo(ecran).completeBaseName();
    QDir sortie(options.value("sortie"));
    sortie.mkpath(QStringLiteral("."));

    Store store;
    Store::definirInstance(&store);
    Verrou verrou(store);
    Verrou::definirInstance(&verrou);
    verrou.init();
    if (options.isSet("routeurs")) {
        const auto texte = lire(options.value("routeurs"));
        if (!texte)
            return 2;
        attendre(store.enregistrerRouteurs(routeursDepuisTexte(*texte)));
    }
    QTemporaryDir dossierArchive;
    ArchiveVentes archive(dossierArchive.filePath(QStringLiteral("ventes.sqlite")));
    if (options.isSet("ventes-gardees")) {
        if (!attendre(archive.ouvrir())) {
            std::fprintf(stderr, "%s\n", qPrintable(archive.erreur()));
            return 1;
        }
        remplirArchive(archive, store.routeurs());
        ArchiveVentes::definirInstance(&archive);
    }
    const int attenteMs = options.value("attente").toInt();
    ThemeControleur theme(store);
    ThemeControleur::definirInstance(&theme);
    theme.charger();

    // Un moteur neuf par rendu : aucun état (boîte ouverte, animation) ne passe d'une capture à
    // l'autre, et le thème est déjà en place quand l'écran se charge.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(ecran).absoluteFilePath());
    const Format formats[] = {{"large", {1280, 800}}, {"etroit", {412, 892}}};
    int ecrits = 0;
    int pages = 1;
    for (const Format& format : formats) {
        for (const bool sombre : {false, true}) {
            theme.setSombre(sombre);
            for (int page = 0; page < std::min(pages, pagesMax); ++page) {
                QVariantMap proprietes = donnees;
                if (pages > 1)
                    proprietes.insert(QStringLiteral("page"), page);
                const Rendu rendu = rendre(url, proprietes, format.taille, attenteMs);
                if (rendu.image.isNull())
                    return 1;
                // Les noms gardent le numéro de la page même quand on n'en rend qu'une partie.
                pages = rendu.pages;

                QString fichier =
                    QStringLiteral("%1-%2-%3")
                        .arg(nom, QString::fromLatin1(format.nom),
                             sombre ? QStringLiteral("sombre") : QStringLiteral("clair"));
                if (pages > 1)
                    fichier += QStringLiteral("-%1").arg(page + 1);
                fichier += suffixeEchelle;
                const QString chemin = sortie.filePath(fichier + QStringLiteral(".png"));
                if (!rendu.image.save(chemin)) {
                    std::fprintf(stderr, "Écriture impossible : %s\n", qPrintable(chemin));
                    return 1;
                }
                std::printf("%s\n", qPrintable(chemin));
                ++ecrits;
            }
        }
    }

    if (!s_avertissements.isEmpty()) {
        std::fprintf(stderr, "%lld avertissement(s) pendant la capture.\n",
                     static_cast<long long>(s_avertissements.size()));
        return 1;
    }
    return ecrits > 0 ? 0 : 1;
}
