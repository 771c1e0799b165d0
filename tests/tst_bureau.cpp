/*
 * Runs the desktop side of the application from end to end: reading its arguments, staying a
 * single instance, and putting its window back in place. Argument parsing and window placement are
 * called directly with tables of rows, while launches start the real executable as a child
 * process. What ties a launch to a first instance is the runtime directory: processes given the
 * same temporary folder meet through the socket and lock kept there, whether the first one is
 * another process or an InstanceUnique living in the test. In that last case the test must keep
 * its own event loop turning, or the child gets no answer. Window tests go through FenetreMontree,
 * and a Store that outlives the window carries its place to the next one.
 */
#include "app/fenetre_principale.h"
#include "app/instance_unique.h"
#include "app/ligne_de_commande.h"
#include "app/store.h"
#include "commun.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <csignal>

using Action = DemandeLancement::Action;
// Lets the enum be a test data column. The macro specialises a Qt template, so it must stay
// outside any namespace and ahead of the first use in arguments_data().
Q_DECLARE_METATYPE(DemandeLancement::Action)

namespace {

// L'application elle-même, lancée comme depuis le menu, dans un dossier d'exécution à elle.
QProcess* lancerVantrel(const QString& dossierExecution, const QStringList& arguments = {},
                        QObject* parent = nullptr)
{
    // With no parent given, the caller owns the process; the tests here hold it in a unique_ptr,
    // whose destruction also kills a process still running.
    auto* processus = new QProcess(parent);
    // setProcessEnvironment() replaces the whole environment, so it starts from a copy of the
    // system's and changes two entries. It has to be set before start(), which reads it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossierExecution);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    processus->setProcessEnvironment(env);
    // Returns without waiting: the child may not have opened its socket yet, hence
    // attendreFichier() where the order of launches matters.
    processus->start(QStringLiteral(VANTREL_EXECUTABLE), arguments);
    return processus;
}

struct Sortie {
    // Stays at -1 when the process crashed, never started or was killed for being too slow, so a
    // comparison with an expected 0 or 2 fails in those cases.
    int code = -1;
    QString sortie;
    QString erreurs;
};

// Waits for the end and collects both outputs. The wait blocks this thread's event loop, so it
// must not be used on a process that expects an answer from an object of the test itself. Pass a
// process whose end has not been seen yet: waitForFinished() also returns false for one already
// finished, and the result would then be the default one.
Sortie executer(QProcess& processus)
{
    if (!processus.waitForFinished(30000)) {
        processus.kill();
        // Waits for the kill to take effect, so that the QProcess is not destroyed with its child
        // still running.
        processus.waitForFinished();
        return {};
    }
    // exitCode() means something only after a normal exit; a crash gives -1 instead.
    return {processus.exitStatus() == QProcess::NormalExit ? processus.exitCode() : -1,
            QString::fromUtf8(processus.readAllStandardOutput()),
            QString::fromUtf8(processus.readAllStandardError())};
}

bool attendreFichier(const QString& chemin)
{
    return QTest::qWaitFor([&] { return QFileInfo::exists(chemin); }, 30000);
}

} // namespace

// Qt Test runs initTestCase() first, and a slot ending in _data fills the rows for the slot of the
// same name. Columns are matched by their text at run time, so renaming one means changing the
// QFETCH or QTEST that reads it.
class TestBureau : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerTest(); }

    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("rien") << QStringList() << Action::Lancer << "";
        QTest::newRow("aide") << QStringList{"--help"} << Action::Aide << "";
        QTest::newRow("aide courte") << QStringList{"-h"} << Action::Aide << "";
        QTest::newRow("version") << QStringList{"--version"} << Action::Version << "";
        QTest::newRow("version courte") << QStringList{"-v"} << Action::Version << "";
        // L'aide passe avant une option inconnue, où qu'elle soit : « vantrel --x --help ».
        QTest::newRow("aide après une inconnue")
            << QStringList{"--zone", "--help"} << Action::Aide << "";
        QTest::newRow("la première l'emporte") << QStringList{"-v", "-h"} << Action::Version << "";
        // The first faulty argument alone is reported: here the message quotes « --zone=3 » whole,
        // value included, and does not mention « x ».
        QTest::newRow("option inconnue") << QStringList{"--zone=3", "x"} << Action::Erreur
                                         << "vantrel : option inconnue « --zone=3 »\n"
                                            "Essayez « vantrel --help » pour en savoir plus.\n";
        QTest::newRow("argument") << QStringList{"tickets.pdf"} << Action::Erreur
                                  << "vantrel : argument inattendu « tickets.pdf »\n"
                                     "Essayez « vantrel --help » pour en savoir plus.\n";
        // Une option de Qt que Qt n'a pas prise (mal écrite) n'est pas devinée.
        QTest::newRow("aide mal écrite") << QStringList{"--aide"} << Action::Erreur
                                         << "vantrel : option inconnue « --aide »\n"
                                            "Essayez « vantrel --help » pour en savoir plus.\n";
    }

    void arguments()
    {
        QFETCH(QStringList, arguments);
        // The list holds no program name, as the rows show: an empty list is a plain launch.
        const DemandeLancement demande = analyserArguments(arguments);
        QTEST(demande.action, "action");
        QTEST(demande.message, "message");
    }

    // Le vrai programme : l'aide et la version sans affichage, le code 2 et son message après
    // les options de Qt.
    void ligneDeCommande()
    {
        QTemporaryDir dossier;
        QProcessEnvironment sansEcran = QProcessEnvironment::systemEnvironment();
        sansEcran.remove(QStringLiteral("DISPLAY"));
        sansEcran.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Si l'application était créée, le greffon xcb sans affichage l'arrêterait.
        sansEcran.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

        QProcess version;
        version.setProcessEnvironment(sansEcran);
        version.start(QStringLiteral(VANTREL_EXECUTABLE), {QStringLiteral("--version")});
        Sortie s = executer(version);
        QCOMPARE(s.code, 0);
        QCOMPARE(s.sortie, QStringLiteral("Vantrel %1\n").arg(versionVantrel()));
        // The expected text above is itself built from versionVantrel(), so an empty version could
        // match; this asks for at least digits, a dot and digits.
        QVERIFY(
            QRegularExpression(QStringLiteral("^\\d+\\.\\d+")).match(versionVantrel()).hasMatch());

        QProcess aide;
        aide.setProcessEnvironment(sansEcran);
        aide.start(QStringLiteral(VANTREL_EXECUTABLE), {QStringLiteral("-h")});
        s = executer(aide);
        QCOMPARE(s.code, 0);
        QCOMPARE(s.sortie, texteAide());
        QVERIFY(s.sortie.startsWith(u"Utilisation : vantrel [OPTION]\n"));

        // « -platform offscreen » belongs to Qt: the error must name « --zone », which shows that
        // the two arguments before it were set aside.
        std::unique_ptr<QProcess> inconnue(
            lancerVantrel(dossier.path(), {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                           QStringLiteral("--zone")}));
        s = executer(*inconnue);
        QCOMPARE(s.code, 2);
        QVERIFY2(s.erreurs.contains(u"option inconnue « --zone »"), qPrintable(s.erreurs));
        // Refusée avant de toucher à quoi que ce soit : aucune prise ouverte.
        QVERIFY(!QFileInfo::exists(dossier.filePath(QStringLiteral("vantrel.prise"))));
    }

    // Une seconde application prévient la première (ici, ce test), qui ramène sa fenêtre réduite
    // dans l'état qu'elle avait : agrandie.
    void secondLancementRameneLaFenetre()
    {
        // Declared first so that it is destroyed last, after the instance whose socket and lock
        // live in it.
        QTemporaryDir dossier;
        InstanceUnique premiere(dossier.path());
        QCOMPARE(premiere.etablir({}), InstanceUnique::Role::Premiere);

        Store store;
        FenetreMontree montree(store);
        QWindow& fenetre = montree.fenetre;
        fenetre.showMaximized();
        QTRY_COMPARE(fenetre.windowStates(), Qt::WindowStates(Qt::WindowMaximized));
        fenetre.showMinimized();
        QTRY_VERIFY(fenetre.windowStates().testFlag(Qt::WindowMinimized));
        // Created before the loop, it gathers the recalls of both launches: entry 0 for the first
        // token, entry 1 for the second.
        QSignalSpy rappels(&premiere, &InstanceUnique::rappelee);
        connect(&premiere, &InstanceUnique::rappelee, &montree.principale,
                &FenetrePrincipale::ramener);

        // Le jeton d'activation du bureau voyage jusqu'à la première ; un jeton qui ferait une
        // seconde ligne ne passe pas.
        for (const QString& jeton : {QStringLiteral("bureau-42_x"), QStringLiteral("a\nmontrer")}) {
            // Not started through lancerVantrel(), which would launch the process before the token
            // could be added to its environment.
            QProcess seconde;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier.path());
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), jeton);
            seconde.setProcessEnvironment(env);
            seconde.start(QStringLiteral(VANTREL_EXECUTABLE));
            // La première répond depuis sa boucle d'évènements : on la fait tourner en attendant.
            QVERIFY(
                QTest::qWaitFor([&] { return seconde.state() == QProcess::NotRunning; }, 30000));
            QCOMPARE(seconde.exitStatus(), QProcess::NormalExit);
            QCOMPARE(seconde.exitCode(), 0);
        }
        // Two recalls for two launches: a refused token does not cancel the recall, it only
        // arrives empty.
        QCOMPARE(rappels.size(), 2);
        QCOMPARE(rappels.at(0).at(0).toString(), QStringLiteral("bureau-42_x"));
        QCOMPARE(rappels.at(1).at(0).toString(), QString());
        // Full equality, not testFlag(): the window must be maximised and no longer carry the
        // minimised flag.
        QCOMPARE(fenetre.windowStates(), Qt::WindowStates(Qt::WindowMaximized));
        QVERIFY(fenetre.isVisible());
    }

    // Deux vraies applications : la seconde s'en va aussitôt, la première reste. Tuée sans rien
    // pouvoir ranger, la première laisse son verrou et sa prise : l'application suivante les
    // reprend au lieu d'attendre une morte.
    void deuxApplications()
    {
        QTemporaryDir dossier;
        const QString prise = dossier.filePath(QStringLiteral("vantrel.prise"));
        std::unique_ptr<QProcess> premiere(lancerVantrel(dossier.path()));
        // Without this wait the two processes would race for the first place, and the second could
        // be the one that stays.
        QVERIFY(attendreFichier(prise));

        std::unique_ptr<QProcess> seconde(lancerVantrel(dossier.path()));
        QCOMPARE(executer(*seconde).code, 0);
        QCOMPARE(premiere->state(), QProcess::Running);

        ::kill(pid_t(premiere->processId()), SIGKILL);
        premiere->waitForFinished();
        // Checks that the scene is set: if the lock had gone with the process, the next launch
        // would have nothing to take over.
        QVERIFY(QFileInfo::exists(dossier.filePath(QStringLiteral("vantrel.verrou"))));
        std::unique_ptr<QProcess> suivante(lancerVantrel(dossier.path()));
        // Elle ne s'en va pas : c'est elle la première, maintenant.
        QVERIFY(!suivante->waitForFinished(3000));
        // waitForFinished() also returns false for a process that failed to start, so the state is
        // checked as well.
        QCOMPARE(suivante->state(), QProcess::Running);
        std::unique_ptr<QProcess> derniere(lancerVantrel(dossier.path()));
        QCOMPARE(executer(*derniere).code, 0);
        QCOMPARE(suivante->state(), QProcess::Running);
        suivante->terminate();
        suivante->waitForFinished();
    }

    // Une prise qui ne parle pas comme une Vantrel n'obtient rien.
    void demandesEtrangeres()
    {
        QTemporaryDir dossier;
        InstanceUnique premiere(dossier.path());
        QCOMPARE(premiere.etablir({}), InstanceUnique::Role::Premiere);
        QSignalSpy rappels(&premiere, &InstanceUnique::rappelee);
        for (const QByteArray& texte :
             {QByteArray("quitter\n"), QByteArray("montrer\x01\n"), QByteArray(4096, 'm')}) {
            // The connection succeeds without a turn of the loop, since the system queues it for a
            // listening socket. The reading and the hanging up are done by « premiere » in this
            // same thread, so the wait that follows has to process events.
            QLocalSocket prise;
            prise.connectToServer(premiere.chemin());
            QVERIFY(prise.waitForConnected(5000));
            prise.write(texte);
            QVERIFY(QTest::qWaitFor([&] { return prise.state() == QLocalSocket::UnconnectedState; },
                                    5000));
            QVERIFY(!prise.readAll().contains("ok"));
        }
        QCOMPARE(rappels.size(), 0);
    }

    void places_data()
    {
        QTest::addColumn<QString>("texte");
        // Expected texts have their keys in alphabetical order. Without x and y, the size is kept
        // but the position dropped; an empty text means that the whole place is refused.
        QTest::addColumn<QString>("attendue");
        // Deux écrans côte à côte, surfaces utiles (barre du haut de 32 sur le premier).
        QTest::newRow("gardée telle quelle")
            << R"({"x":100,"y":80,"largeur":1000,"hauteur":700,"agrandie":false})"
            << R"({"agrandie":false,"hauteur":700,"largeur":1000,"x":100,"y":80})";
        QTest::newRow("sur le second écran")
            << R"({"x":2000,"y":100,"largeur":800,"hauteur":600,"agrandie":true})"
            << R"({"agrandie":true,"hauteur":600,"largeur":800,"x":2000,"y":100})";
        QTest::newRow("écran débranché : le premier, sans position")
            << R"({"x":5000,"y":100,"largeur":800,"hauteur":600})"
            << R"({"agrandie":false,"hauteur":600,"largeur":800})";
        // From -300 to 300, the frame still overlaps the screen, but its top edge is above it:
        // overlapping is not enough to keep a position.
        QTest::newRow("barre de titre sous le haut de l'écran")
            << R"({"x":100,"y":-300,"largeur":800,"hauteur":600})"
            << R"({"agrandie":false,"hauteur":600,"largeur":800})";
        // The size is cut to 1920 × 1048 first; at that size only the screen's own corner fits, so
        // 100,40 becomes 0,32.
        QTest::newRow("plus grande que l'écran : bornée, rentrée")
            << R"({"x":100,"y":40,"largeur":3000,"hauteur":2000})"
            << R"({"agrandie":false,"hauteur":1048,"largeur":1920,"x":0,"y":32})";
        // The usable area ends at 32 + 1048 = 1080 and the frame at 1300, so y becomes 1080 - 600
        // = 480.
        QTest::newRow("dépasse en bas : remontée")
            << R"({"x":1000,"y":700,"largeur":800,"hauteur":600})"
            << R"({"agrandie":false,"hauteur":600,"largeur":800,"x":1000,"y":480})";
        // Of the 800 pixels of width, 120 fall on the first screen and 680 on the second. The
        // second wins: x moves to its left edge, 1920, and y to 1024 - 600 = 424.
        QTest::newRow("à cheval : sur l'écran qui en montre le plus")
            << R"({"x":1800,"y":500,"largeur":800,"hauteur":600})"
            << R"({"agrandie":false,"hauteur":600,"largeur":800,"x":1920,"y":424})";
        QTest::newRow("trop petite : le minimum")
            << R"({"x":10,"y":40,"largeur":100,"hauteur":100})"
            << R"({"agrandie":false,"hauteur":560,"largeur":360,"x":10,"y":40})";
        QTest::newRow("sans position") << R"({"largeur":900,"hauteur":700})"
                                       << R"({"agrandie":false,"hauteur":700,"largeur":900})";
        QTest::newRow("illisible") << "agrandie"
                                   << "";
        // A zero size refuses the place, whereas a size that is merely too small, as above, is
        // raised to the minimum.
        QTest::newRow("taille nulle") << R"({"x":1,"y":1,"largeur":0,"hauteur":700})"
                                      << "";
        QTest::newRow("taille en texte") << R"({"largeur":"900","hauteur":700})"
                                         << "";
    }

    void places()
    {
        QFETCH(QString, texte);
        const QList<QRect> ecrans{QRect(0, 32, 1920, 1048), QRect(1920, 0, 1280, 1024)};
        const PlaceFenetre place =
            ajusterAuxEcrans(placeDepuisTexte(texte), ecrans, QSize(360, 560));
        // A refused place has an invalid frame and gives the empty text that the last three rows
        // expect.
        QTEST(place.cadre.isValid() ? texteDePlace(place) : QString(), "attendue");
    }

    // La place prise à la main revient au lancement suivant, même quand on quitte juste après
    // l'avoir changée.
    void placeRetenue()
    {
        QVERIFY(repartirDeZero());
        Store store;
        {
            // This scope destroys the window right after the change, so its place must have
            // reached the store by then at the latest.
            FenetreMontree premiere(store);
            QVERIFY(QTest::qWaitForWindowExposed(&premiere.fenetre));
            // L'écran de la plateforme « offscreen » fait 800 × 800.
            premiere.fenetre.setFramePosition(QPoint(60, 50));
            // Above the 360 × 560 minimum and, from 60,50, ending at 700,650 inside the screen:
            // the adjustment has no reason to alter this place, so it can be compared exactly.
            premiere.fenetre.resize(640, 600);
            QTRY_VERIFY(premiere.fenetre.width() == 640 &&
                        premiere.fenetre.framePosition() == QPoint(60, 50));
        }
        const PlaceFenetre rangee = placeDepuisTexte(*store.texte(Store::Cle::Fenetre));
        QCOMPARE(rangee.cadre, QRect(60, 50, 640, 600));

        FenetreMontree suivante(store);
        QVERIFY(QTest::qWaitForWindowExposed(&suivante.fenetre));
        // Differs from the 1280 × 800 that FenetreMontree sets first, so only a restored place can
        // match.
        QCOMPARE(suivante.fenetre.size(), QSize(640, 600));
        QCOMPARE(suivante.fenetre.framePosition(), QPoint(60, 50));
    }

private:
    // La fenêtre de l'application, à sa taille par défaut, montrée à sa place rangée.
    struct FenetreMontree {
        explicit FenetreMontree(Store& store)
            : principale(fenetre, store)
        {
            fenetre.setMinimumSize(QSize(360, 560));
            fenetre.resize(1280, 800);
            // Comes last: the stored place must override the default size, not be overwritten by
            // it.
            principale.afficher();
        }

        // Must stay declared before « principale », which receives it in its constructor: members
        // are built in this order and destroyed in the reverse one.
        QWindow fenetre;
        FenetrePrincipale principale;
    };
};

QTEST_MAIN(TestBureau)
#include "tst_bureau.moc"
