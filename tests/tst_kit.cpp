#include "app/argent.h"
#include "app/liens.h"
#include "app/responsive.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QTest>
#include <QUrl>

// Reçoit les liens que l'application demande d'ouvrir, à la place du navigateur.
class Navigateur : public QObject {
    Q_OBJECT
public:
    QList<QUrl> ouverts;
public slots:
    void ouvrir(const QUrl& url) { ouverts.append(url); }
};

class TestKit : public QObject {
    Q_OBJECT

private slots:
    void argent_data()
    {
        QTest::addColumn<double>("montant");
        QTest::addColumn<QString>("texte");
        QTest::newRow("zéro") << 0.0 << "0";
        QTest::newRow("trois chiffres") << 999.0 << "999";
        QTest::newRow("mille cinq cents") << 1500.0 << "1 500";
        QTest::newRow("millions") << 1234567.0 << "1 234 567";
        QTest::newRow("moitié arrondie au-dessus") << 1499.5 << "1 500";
        QTest::newRow("cent mille") << 100000.0 << "100 000";
        QTest::newRow("sous la moitié") << 1000.49 << "1 000";
        QTest::newRow("milliards") << 2500000000.0 << "2 500 000 000";
        QTest::newRow("non nombre") << std::nan("") << "0";
    }

    void argent()
    {
        QFETCH(double, montant);
        QTEST(::argent(montant), "texte");
    }

    void ouvrirLien_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("ouvert");
        QTest::newRow("lien entouré de blancs") << "  https://exemple.net/promo?x=1 \n"
                                                << "https://exemple.net/promo?x=1";
        QTest::newRow("que des blancs") << "   "
                                        << "";
        QTest::newRow("vide") << ""
                              << "";
        QTest::newRow("pas un URI") << "exemple.net/promo"
                                    << "";
        QTest::newRow("URI mal formé") << "https://exe mple.net"
                                       << "";
        QTest::newRow("fichier local refusé") << "file:///home/awa/.bashrc"
                                              << "";
        QTest::newRow("schéma qui lance un programme refusé") << "x-lanceur://ouvrir?programme=sh"
                                                              << "";
        QTest::newRow("schéma en majuscules") << "HTTPS://exemple.net/"
                                              << "https://exemple.net/";
    }

    void ouvrirLien()
    {
        QFETCH(QString, texte);
        QFETCH(QString, ouvert);
        Navigateur navigateur;
        const QStringList schemas{"https", "file", "x-lanceur"};
        for (const QString& schema : schemas)
            QDesktopServices::setUrlHandler(schema, &navigateur, "ouvrir");
        ::ouvrirLien(texte);
        for (const QString& schema : schemas)
            QDesktopServices::unsetUrlHandler(schema);
        if (ouvert.isEmpty())
            QVERIFY(navigateur.ouverts.isEmpty());
        else
            QCOMPARE(navigateur.ouverts, QList<QUrl>{QUrl(ouvert)});
    }

    void regleDesFenetresLarges()
    {
        QVERIFY(estBureau(900));
        QVERIFY(estBureau(1280));
        QVERIFY(!estBureau(899.9));
        QVERIFY(!estBureau(412));
    }
};

QTEST_MAIN(TestKit)
#include "tst_kit.moc"
