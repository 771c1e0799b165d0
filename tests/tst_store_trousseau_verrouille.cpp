#include "app/attente.h"
#include "app/store.h"
#include "commun.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTest>

#include <QCoroTask>

// Un trousseau verrouillé ne rend pas ses entrées et refuse les écritures : l'application le dit,
// garde les zones qu'on ajoute, et ne prétend pas les protéger.
class TestStoreTrousseauVerrouille : public QObject {
    Q_OBJECT

    static Routeur zone(const QString& id)
    {
        Routeur r;
        r.id = id;
        r.motDePasse = QStringLiteral("pw-") + id;
        return r;
    }

    static bool verrouillerLeTrousseau()
    {
        QDBusMessage appel = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
            QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"));
        appel << QVariant::fromValue(QList<QDBusObjectPath>{
            QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/collection/login"))});
        return QDBusConnection::sessionBus().call(appel).type() == QDBusMessage::ReplyMessage;
    }

private slots:
    void initTestCase() { preparerTest(); }

    void zonesGardeesEtProtectionNonPretendue()
    {
        {
            Store store;
            attendre(store.init());
            attendre(store.ajouterOuMettreAJour(zone("a")));
            QCOMPARE(store.routeursProteges(), true);
        }
        QVERIFY(verrouillerLeTrousseau());

        {
            Store store;
            attendre(store.init());
            QCOMPARE(store.routeursProteges(), false);
            attendre(store.ajouterOuMettreAJour(zone("b")));
            QCOMPARE(store.routeursProteges(), false);
        }

        Store relu;
        attendre(relu.init());
        QCOMPARE(relu.routeursProteges(), false);
        QCOMPARE(relu.routeurs(), QList<Routeur>{zone("b")});
    }
};

QTEST_GUILESS_MAIN(TestStoreTrousseauVerrouille)
#include "tst_store_trousseau_verrouille.moc"
