#include "app/attente.h"
#include "app/store.h"
#include "commun.h"

#include <QTest>

#include <QCoroTask>

// Sans service de secrets, l'application démarre, ne perd aucune zone et dit que la liste
// n'est pas protégée.
class TestStoreSansTrousseau : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerTest(); }

    void listeGardeeEnClairEtSignalee()
    {
        Routeur a;
        a.id = QStringLiteral("a");
        a.motDePasse = QStringLiteral("pw");
        {
            Store store;
            attendre(store.init());
            QCOMPARE(store.routeursProteges(), false);
            QVERIFY(store.routeurs().isEmpty());

            attendre(store.ajouterOuMettreAJour(a));
            QCOMPARE(store.routeurs(), QList<Routeur>{a});
            QCOMPARE(store.revision(), 1);
            QCOMPARE(store.routeursProteges(), false);
        }
        QVERIFY(QSettings().contains(QStringLiteral("routeurs")));

        Store relu;
        attendre(relu.init());
        QCOMPARE(relu.routeurs(), QList<Routeur>{a});
        QCOMPARE(relu.routeursProteges(), false);
    }

    // Sans trousseau, la session tient quand même : le jeton est rangé en clair.
    void jetonGardeEnClair()
    {
        {
            Store store;
            attendre(store.init());
            attendre(store.rangerJeton(QStringLiteral("jeton-opaque")));
        }
        QCOMPARE(QSettings().value(QStringLiteral("licence.jeton")).toString(),
                 QStringLiteral("jeton-opaque"));
        Store relu;
        attendre(relu.init());
        QCOMPARE(relu.jeton(), QStringLiteral("jeton-opaque"));
        attendre(relu.rangerJeton(QString()));
        QVERIFY(!QSettings().contains(QStringLiteral("licence.jeton")));
    }
};

QTEST_GUILESS_MAIN(TestStoreSansTrousseau)
#include "tst_store_sans_trousseau.moc"
