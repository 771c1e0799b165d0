#include "app/couleurs/hct.h"
#include "app/couleurs/schema.h"
#include "app/store.h"
#include "app/theme_controleur.h"
#include "commun.h"

#include <QSignalSpy>
#include <QTest>

class TestTheme : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerTest(); }

    void init() { QSettings().clear(); }

    // Les valeurs publiées du schéma de référence de Material 3 (source #6750A4), à deux unités
    // près par canal.
    void schemaDeReference_data()
    {
        QTest::addColumn<bool>("sombre");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("attendu");

        QTest::newRow("clair primary") << false << "primary"
                                       << "#6750A4";
        QTest::newRow("clair onPrimary") << false << "onPrimary"
                                         << "#FFFFFF";
        QTest::newRow("clair primaryContainer") << false << "primaryContainer"
                                                << "#EADDFF";
        QTest::newRow("clair onPrimaryContainer") << false << "onPrimaryContainer"
                                                  << "#21005D";
        QTest::newRow("clair secondary") << false << "secondary"
                                         << "#625B71";
        QTest::newRow("clair tertiary") << false << "tertiary"
                                        << "#7D5260";
        QTest::newRow("sombre primary") << true << "primary"
                                        << "#D0BCFF";
        QTest::newRow("sombre onPrimary") << true << "onPrimary"
                                          << "#381E72";
        QTest::newRow("sombre primaryContainer") << true << "primaryContainer"
                                                 << "#4F378B";
    }

    void schemaDeReference()
    {
        QFETCH(bool, sombre);
        QFETCH(QString, role);
        QFETCH(QString, attendu);
        const SchemaCouleurs schema = SchemaCouleurs::depuisSource(0xFF6750A4, sombre);
        const QColor obtenu = schema.versMap().value(role).value<QColor>();
        const QColor voulu(attendu);
        const auto ecart = [](int a, int b) { return std::abs(a - b); };
        const bool proche = ecart(obtenu.red(), voulu.red()) <= 2 &&
                            ecart(obtenu.green(), voulu.green()) <= 2 &&
                            ecart(obtenu.blue(), voulu.blue()) <= 2;
        if (!proche)
            qWarning() << role << "obtenu" << obtenu.name() << "attendu" << attendu;
        QVERIFY(proche);
    }

    // Les tons sont exacts : une couleur relue en HCT garde le ton demandé.
    void tonsExacts()
    {
        for (double teinte : {0.0, 27.0, 110.0, 200.0, 282.0, 330.0}) {
            for (double ton : {10.0, 40.0, 90.0, 99.0}) {
                const couleurs::Hct relu =
                    couleurs::hctDepuisArgb(couleurs::argbDepuisHct(teinte, 48.0, ton));
                QVERIFY2(std::abs(relu.ton - ton) < 0.6,
                         qPrintable(QStringLiteral("teinte %1 ton %2 relu %3")
                                        .arg(teinte)
                                        .arg(ton)
                                        .arg(relu.ton)));
            }
        }
    }

    void premierDemarrage()
    {
        Store store;
        ThemeControleur theme(store);
        theme.charger();
        QCOMPARE(theme.themeIndex(), 0);
        QCOMPARE(theme.sombre(), true);
        QCOMPARE(theme.schema(), SchemaCouleurs::depuisSource(0xFF0F6E56, true));
    }

    // Un indice hors du tableau affiche le dernier thème et reste rangé tel quel.
    void indiceBorneALUsageEtGarde()
    {
        Store store;
        store.setThemeIndex(7);
        ThemeControleur theme(store);
        theme.charger();
        QCOMPARE(theme.themeIndex(), 7);
        QCOMPARE(theme.indexEffectif(), 4);
        QCOMPARE(theme.schema(), SchemaCouleurs::depuisSource(0xFF546E7A, true));
        QCOMPARE(Store().themeIndex(), 7);

        theme.setIndex(1);
        QCOMPARE(Store().themeIndex(), 1);
        theme.setIndex(-3);
        QCOMPARE(theme.indexEffectif(), 0);
    }

    void choixRangeEtNotifie()
    {
        Store store;
        ThemeControleur theme(store);
        theme.charger();
        QSignalSpy changements(&theme, &ThemeControleur::changed);

        theme.setSombre(false);
        theme.setIndex(3);
        QCOMPARE(changements.count(), 2);
        QCOMPARE(theme.couleurs().value("primary").value<QColor>(),
                 SchemaCouleurs::depuisSource(0xFFC2571A, false).primary);

        ThemeControleur relu(store);
        relu.charger();
        QCOMPARE(relu.sombre(), false);
        QCOMPARE(relu.themeIndex(), 3);
    }
};

QTEST_GUILESS_MAIN(TestTheme)
#include "tst_theme.moc"
