#include "app/attendre_signal.h"
#include "app/attente.h"
#include "app/file_attente.h"
#include "app/tache.h"
#include "commun.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <QCoroTimer>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

class Emetteur : public QObject {
    Q_OBJECT

public:
    // Plusieurs émissions dans le même appel, comme un socket qui signale une erreur puis sa
    // déconnexion ; s'arrête si une émission l'a détruit.
    void declencher(int fois)
    {
        const QPointer<Emetteur> garde(this);
        for (int i = 0; i < fois && garde; ++i)
            emit sonne();
    }

signals:
    void sonne();
};

// Un travail qui prend son tour dans la file, le garde jusqu'au signal de « liberation » (ou un
// passage par la boucle), et note ce qu'il fait ; « lever » le fait échouer tour en main.
QCoro::Task<> travail(FileAttente* file, QStringList* journal, QString nom,
                      Emetteur* liberation = nullptr, bool lever = false)
{
    const std::optional<FileAttente::Tour> tour = co_await file->attendreSonTour();
    if (!tour) {
        journal->append(nom + QStringLiteral(" sans tour"));
        co_return;
    }
    journal->append(nom + QStringLiteral(" commence"));
    if (liberation)
        co_await attendreSignal(liberation, &Emetteur::sonne);
    else
        co_await QCoro::sleepFor(0ms);
    if (lever)
        throw std::runtime_error("travail en échec");
    journal->append(nom + QStringLiteral(" finit"));
}

// Échoue à sa reprise, depuis la boucle d'événements, comme une tâche d'écran.
QCoro::Task<int> echouerApres(bool* reprise, bool exceptionStandard)
{
    co_await QCoro::sleepFor(0ms);
    *reprise = true;
    if (exceptionStandard)
        throw std::runtime_error("routeur parti");
    throw 42;
}

// Arrête les boucles d'événements en cours, comme une application à qui l'on demande de finir,
// puis attend un signal qui ne viendra pas.
QCoro::Task<bool> arreterLesBoucles(Emetteur* jamais)
{
    co_await QCoro::sleepFor(0ms);
    QCoreApplication::exit(0);
    co_return co_await attendreSignal(jamais, &Emetteur::sonne);
}

} // namespace

// Les outils de l'asynchrone : attente d'un signal, file d'attente, tâche lancée sans être
// attendue, attente bloquante.
class TestAsynchrone : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerTest(); }

    // Deux émissions de suite : une seule reprise, après l'émission et non pendant elle.
    void signalEmisDeuxFois()
    {
        Emetteur emetteur;
        int reprises = 0;
        const auto attente = [&]() -> QCoro::Task<bool> {
            const bool recu = co_await attendreSignal(&emetteur, &Emetteur::sonne, 5s);
            ++reprises;
            co_return recu;
        };
        auto tache = attente();
        emetteur.declencher(2);
        QCOMPARE(reprises, 0);
        QVERIFY(attendre(std::move(tache)));
        emetteur.declencher(2);
        QCoreApplication::processEvents();
        QCOMPARE(reprises, 1);
    }

    // L'émetteur détruit pendant sa propre émission. Détruit avant que l'attente ait vu le
    // signal, il a disparu ; après, le signal est venu. Dans les deux cas, la coroutine reprend
    // une fois, hors de l'émission.
    void emetteurDetruitParSonSignal_data()
    {
        QTest::addColumn<bool>("destructionDAbord");
        QTest::addColumn<bool>("recu");
        QTest::newRow("détruit avant l'attente") << true << false;
        QTest::newRow("détruit après l'attente") << false << true;
    }

    void emetteurDetruitParSonSignal()
    {
        QFETCH(bool, destructionDAbord);
        auto* emetteur = new Emetteur;
        const auto detruire = [emetteur] { delete emetteur; };
        if (destructionDAbord)
            connect(emetteur, &Emetteur::sonne, detruire);
        auto tache = attendreSignal(emetteur, &Emetteur::sonne, 5s);
        if (!destructionDAbord)
            connect(emetteur, &Emetteur::sonne, detruire);
        emetteur->declencher(2);
        QTEST(attendre(std::move(tache)), "recu");
    }

    // Le délai passé : faux, et le signal venu ensuite ne touche plus rien.
    void delaiDuSignal()
    {
        Emetteur emetteur;
        QCOMPARE(attendre(attendreSignal(&emetteur, &Emetteur::sonne, 10ms)), false);
        emetteur.declencher(1);
        QCoreApplication::processEvents();
    }

    void objetDisparu()
    {
        Emetteur* absent = nullptr;
        QCOMPARE(attendre(attendreSignal(absent, &Emetteur::sonne, 5s)), false);

        auto* emetteur = new Emetteur;
        auto tache = attendreSignal(emetteur, &Emetteur::sonne, 5s);
        delete emetteur;
        QCOMPARE(attendre(std::move(tache)), false);
    }

    // Trois travaux lancés ensemble passent dans l'ordre, chacun après la fin du précédent.
    void fileEnOrdre()
    {
        FileAttente file;
        QStringList journal;
        auto a = travail(&file, &journal, QStringLiteral("a"));
        auto b = travail(&file, &journal, QStringLiteral("b"));
        auto c = travail(&file, &journal, QStringLiteral("c"));
        attendre(std::move(c));
        attendre(std::move(a));
        attendre(std::move(b));
        QCOMPARE(journal, (QStringList{"a commence", "a finit", "b commence", "b finit",
                                       "c commence", "c finit"}));
    }

    // La file détruite pendant qu'on attend son tour : l'attente finit sans tour, et le travail
    // en cours rend le sien sans toucher à la file disparue.
    void fileDetruitePendantLAttente()
    {
        auto* file = new FileAttente;
        Emetteur liberation;
        QStringList journal;
        auto a = travail(file, &journal, QStringLiteral("a"), &liberation);
        auto b = travail(file, &journal, QStringLiteral("b"));
        delete file;
        attendre(std::move(b));
        liberation.declencher(1);
        attendre(std::move(a));
        QCOMPARE(journal, (QStringList{"a commence", "b sans tour", "a finit"}));
    }

    // Un travail qui lève tour en main passe quand même la main au suivant.
    void tourQuiLeve()
    {
        FileAttente file;
        QStringList journal;
        auto a = travail(&file, &journal, QStringLiteral("a"), nullptr, true);
        auto b = travail(&file, &journal, QStringLiteral("b"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, attendre(std::move(a)));
        attendre(std::move(b));
        QCOMPARE(journal, (QStringList{"a commence", "b commence", "b finit"}));
    }

    // Une tâche lancée sans être attendue qui échoue : l'échec est rapporté, avec l'endroit du
    // lancement et le message de l'exception quand il y en a un.
    void echecDUneTacheLancee_data()
    {
        QTest::addColumn<bool>("exceptionStandard");
        QTest::addColumn<QString>("rapport");
        QTest::newRow("exception standard") << true << " en échec : routeur parti$";
        QTest::newRow("autre exception") << false << " en échec$";
    }

    void echecDUneTacheLancee()
    {
        QFETCH(bool, exceptionStandard);
        QFETCH(QString, rapport);
        QTest::ignoreMessage(
            QtCriticalMsg,
            QRegularExpression(QStringLiteral("^Tâche lancée depuis .*echecDUneTacheLancee.* "
                                              "\\(.*tst_asynchrone\\.cpp:\\d+\\)") +
                               rapport));
        bool reprise = false;
        lancerTache(echouerApres(&reprise, exceptionStandard));
        QTRY_VERIFY(reprise);
    }

    // La limite passée, l'attente lève ; la tâche, qui finit plus tard, n'écrit que dans ce
    // qu'elle partage avec l'attente.
    void attenteLimitee()
    {
        Emetteur emetteur;
        auto tache = attendreSignal(&emetteur, &Emetteur::sonne);
        try {
            attendre(std::move(tache), 10ms);
            QFAIL("l'attente aurait dû s'interrompre");
        } catch (const AttenteInterrompue& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("tâche attendue plus de 10 ms"));
        }
        emetteur.declencher(1);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // La boucle arrêtée de l'extérieur avant la fin de la tâche : une erreur claire, et non un
    // résultat lu dans le vide.
    void boucleArreteeAvantLaFin()
    {
        Emetteur jamais;
        try {
            attendre(arreterLesBoucles(&jamais));
            QFAIL("l'attente aurait dû s'interrompre");
        } catch (const AttenteInterrompue& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("boucle d'attente arrêtée avant la fin de la tâche"));
        }
        // QCoreApplication::exit() arrête aussi toute boucle lancée ensuite, jusqu'au prochain
        // passage par la boucle principale.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        jamais.declencher(1);
        QCOMPARE(attendre(attendreSignal(&jamais, &Emetteur::sonne, 10ms)), false);
    }
};

int main(int argc, char** argv)
{
    // Ce programme provoque des rapports d'échec exprès et les vérifie : ils ne doivent pas
    // l'arrêter comme dans les autres tests.
    qunsetenv("QT_FATAL_CRITICALS");
    QCoreApplication application(argc, argv);
    TestAsynchrone test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_asynchrone.moc"
