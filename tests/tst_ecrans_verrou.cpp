#include "app/attente.h"
#include "app/store.h"
#include "commun.h"
#include "lock/code_verrou_controleur.h"
#include "lock/delai_verrou.h"
#include "lock/nouveau_code_controleur.h"
#include "lock/verrou.h"
#include "lock/verrou_controleur.h"

#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

#include <chrono>

using namespace std::chrono_literals;

namespace {

QCoro::Task<> sansAttendre() { co_return; }

// Un verrou sur les préférences du test, et le pavé de son écran. L'attente imposée après une
// entrée fausse ne dure rien : elle note la durée demandée, et ce qu'une touche pressée pendant
// ce temps a fait aux chiffres tapés.
struct Banc {
    Store store;
    Verrou verrou{store};
    QList<std::chrono::seconds> attentes;
    QList<int> chiffresPendantAttente;
    VerrouControleur pave{verrou, [this](std::chrono::seconds duree) {
                              attentes.append(duree);
                              pave.taper(7);
                              pave.effacer();
                              chiffresPendantAttente.append(pave.chiffres());
                              return sansAttendre();
                          }};

    Banc()
    {
        attendre(store.init());
        verrou.init();
    }

    void taper(const QString& chiffres)
    {
        for (const QChar c : chiffres)
            pave.taper(c.digitValue());
    }

    // Les vérifications parties, et l'attente éventuelle qui suit la dernière.
    bool finir()
    {
        return QTest::qWaitFor([this] { return !pave.enVerification() && !pave.enAttente(); },
                               20000);
    }
};

} // namespace

class TestEcransVerrou : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerTest(); }

    void init()
    {
        QSettings().clear();
        QSettings().sync();
    }

    // Les chiffres sont tous tapés avant que la première vérification réponde : chacun est gardé
    // et vérifié à son tour, dans l'ordre.
    void pave_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<bool>("ouvert");
        QTest::addColumn<bool>("erreur");
        QTest::addColumn<int>("chiffres");
        QTest::addColumn<int>("essais");

        QTest::newRow("six chiffres tapés vite") << "582047"
                                                 << "582047" << true << false << 0 << 0;
        QTest::newRow("quatre chiffres au quatrième") << "1235"
                                                      << "1235" << true << false << 0 << 0;
        QTest::newRow("quatre faux : pas encore d'erreur") << "4829"
                                                           << "1357" << false << false << 4 << 1;
        QTest::newRow("six faux sur un code de quatre") << "4829"
                                                        << "135799" << false << true << 0 << 3;
        // Le chiffre de trop était déjà dans la file : son tour vient après l'ouverture, il ne
        // compte pas comme un essai manqué.
        QTest::newRow("le bon code suivi d'un chiffre de trop")
            << "4829"
            << "48291" << true << false << 0 << 0;
        QTest::newRow("un septième chiffre ignoré") << "582047"
                                                    << "1357991" << false << true << 0 << 3;
    }

    void pave()
    {
        QFETCH(QString, code);
        QFETCH(QString, tape);
        QFETCH(bool, ouvert);
        QFETCH(bool, erreur);
        QFETCH(int, chiffres);
        QFETCH(int, essais);

        Banc banc;
        attendre(banc.verrou.definirCode(code));
        QSignalSpy ouvertures(&banc.pave, &VerrouControleur::ouvert);
        banc.taper(tape);
        QVERIFY(banc.finir());
        QCOMPARE(ouvertures.size(), ouvert ? 1 : 0);
        QCOMPARE(banc.pave.erreur(), erreur);
        QCOMPARE(banc.pave.chiffres(), chiffres);
        QCOMPARE(banc.verrou.essaisRates(), essais);
    }

    // Code de six chiffres, compte à zéro : chaque entrée fausse en compte trois ; l'attente vient
    // du cinquième essai manqué, pendant laquelle les touches ne font rien.
    void attentesApresEntreesFausses()
    {
        Banc banc;
        attendre(banc.verrou.definirCode(QStringLiteral("582047")));
        for (int i = 0; i < 3; ++i) {
            banc.taper(QStringLiteral("917364"));
            QVERIFY(banc.finir());
            QVERIFY(banc.pave.erreur());
            QCOMPARE(banc.pave.chiffres(), 0);
        }
        QCOMPARE(banc.verrou.essaisRates(), 9);
        QCOMPARE(banc.attentes, (QList<std::chrono::seconds>{0s, 2s, 5s}));
        QCOMPARE(banc.chiffresPendantAttente, (QList<int>{6, 6, 6}));

        // Un chiffre tapé après « Code incorrect » l'efface.
        banc.pave.taper(5);
        QVERIFY(!banc.pave.erreur());
        QCOMPARE(banc.pave.chiffres(), 1);
    }

    void effacer()
    {
        Banc banc;
        attendre(banc.verrou.definirCode(QStringLiteral("582047")));
        banc.taper(QStringLiteral("582"));
        banc.pave.effacer();
        QCOMPARE(banc.pave.chiffres(), 2);
        banc.taper(QStringLiteral("2047"));
        QVERIFY(banc.finir());
        QCOMPARE(banc.pave.chiffres(), 0);
        QVERIFY(!banc.pave.erreur());
        QCOMPARE(banc.verrou.essaisRates(), 0);
        QVERIFY(!banc.verrou.verrouille());
    }

    // Sur le bureau, le service biométrique ne répond que non : l'empreinte choisie n'ouvre rien
    // et le pavé reste utilisable, même pendant la demande.
    void empreinteRefusee()
    {
        Banc banc;
        attendre(banc.verrou.definirCode(QStringLiteral("4829")));
        banc.verrou.setBiometrie(true);
        QVERIFY(banc.pave.biometrie());
        QSignalSpy ouvertures(&banc.pave, &VerrouControleur::ouvert);
        banc.pave.demanderEmpreinte();
        banc.taper(QStringLiteral("48"));
        QCOMPARE(banc.pave.chiffres(), 2);
        QTest::qWait(800);
        QCOMPARE(ouvertures.size(), 0);
        banc.taper(QStringLiteral("29"));
        QVERIFY(banc.finir());
        QCOMPARE(ouvertures.size(), 1);
    }

    void nouveauCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("repetition");
        QTest::addColumn<QString>("erreur");
        QTest::addColumn<QString>("choisi");

        QTest::newRow("accepté sans les espaces") << " 4829 "
                                                  << "4829"
                                                  << ""
                                                  << "4829";
        QTest::newRow("trois chiffres") << "482"
                                        << "482"
                                        << "Le code doit avoir 4 a 6 chiffres."
                                        << "";
        QTest::newRow("trop facile") << "1234"
                                     << "1234"
                                     << "Ce code est trop facile a deviner."
                                     << "";
    }

    void nouveauCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, repetition);
        QFETCH(QString, erreur);
        QFETCH(QString, choisi);

        NouveauCodeControleur controleur;
        QSignalSpy choix(&controleur, &NouveauCodeControleur::choisi);
        // Un refus d'avant ne reste pas affiché.
        controleur.enregistrer(QStringLiteral("1"), QStringLiteral("1"));
        controleur.enregistrer(code, repetition);
        QCOMPARE(controleur.erreur(), erreur);
        QCOMPARE(choix.size(), choisi.isEmpty() ? 0 : 1);
        if (!choisi.isEmpty())
            QCOMPARE(choix.front().front().toString(), choisi);
    }

    // Les réglages : le bouton occupé pendant le calcul de l'empreinte, puis le code en place.
    void reglages()
    {
        Banc banc;
        CodeVerrouControleur reglages(banc.verrou);
        QVERIFY(!reglages.actif());
        reglages.definirCode(QStringLiteral("582047"));
        QVERIFY(reglages.occupe());
        // Pressé de nouveau pendant le calcul : pas de second code.
        reglages.definirCode(QStringLiteral("917364"));
        QTRY_VERIFY_WITH_TIMEOUT(!reglages.occupe(), 20000);
        QVERIFY(reglages.actif());
        QVERIFY(attendre(banc.verrou.verifierCode(QStringLiteral("582047"))));

        reglages.setDelai(2);
        QCOMPARE(banc.verrou.delai(), DelaiVerrou::trenteMinutes);
        QCOMPARE(reglages.delai(), 2);
        QCOMPARE(reglages.libellesDelais(),
                 (QStringList{"A chaque ouverture", "Après 5 minutes", "Après 30 minutes"}));

        // Sans capteur, l'interrupteur ne range rien et ne se montre jamais ouvert.
        reglages.setBiometrie(true);
        QVERIFY(!banc.verrou.biometrieActive());
        banc.verrou.setBiometrie(true);
        QVERIFY(!reglages.biometrieActive());

        QSignalSpy etats(&reglages, &CodeVerrouControleur::etatChanged);
        reglages.retirerCode();
        QVERIFY(!reglages.actif());
        QVERIFY(!banc.verrou.biometrieActive());
        QCOMPARE(etats.size(), 1);
    }

    // L'offre de protection ouvre l'empreinte avec le code seulement si l'appareil en a une : sur
    // le bureau, jamais.
    void protectionSansCapteur()
    {
        Banc banc;
        CodeVerrouControleur offre(banc.verrou);
        offre.setProperty("empreinteAvecCode", true);
        attendre(offre.enregistrerCode(QStringLiteral("582047")));
        QVERIFY(offre.actif());
        QVERIFY(!banc.verrou.biometrieActive());
    }
};

QTEST_GUILESS_MAIN(TestEcransVerrou)

#include "tst_ecrans_verrou.moc"
