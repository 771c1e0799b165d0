#include "app/attente.h"
#include "app/store.h"
#include "commun.h"
#include "zones_de_test.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTest>

#include <QCoroTask>

namespace {

const QString serviceSecrets = QStringLiteral("org.freedesktop.secrets");
const QString cheminService = QStringLiteral("/org/freedesktop/secrets");
const QString interfaceService = QStringLiteral("org.freedesktop.Secret.Service");
const QString collectionLogin = QStringLiteral("/org/freedesktop/secrets/collection/login");
// L'interface de gnome-keyring qui ouvre un trousseau par son mot de passe, sans invite.
const QString interfaceMotDePasse =
    QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface");

// Un secret tel que le service de secrets le transporte : (oayays).
struct SecretDBus {
    QDBusObjectPath session;
    QByteArray parametres;
    QByteArray valeur;
    QString type;
};

} // namespace

Q_DECLARE_METATYPE(SecretDBus)

QDBusArgument& operator<<(QDBusArgument& argument, const SecretDBus& secret)
{
    argument.beginStructure();
    argument << secret.session << secret.parametres << secret.valeur << secret.type;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SecretDBus& secret)
{
    argument.beginStructure();
    argument >> secret.session >> secret.parametres >> secret.valeur >> secret.type;
    argument.endStructure();
    return argument;
}

namespace {

QDBusMessage appeler(const QString& chemin, const QString& interface, const QString& methode,
                     const QVariantList& arguments)
{
    QDBusMessage appel = QDBusMessage::createMethodCall(serviceSecrets, chemin, interface, methode);
    appel.setArguments(arguments);
    return QDBusConnection::sessionBus().call(appel);
}

bool reussi(const QDBusMessage& reponse)
{
    if (reponse.type() != QDBusMessage::ReplyMessage)
        qWarning("Service de secrets : %s", qPrintable(reponse.errorMessage()));
    return reponse.type() == QDBusMessage::ReplyMessage;
}

// Un trousseau de gnome-keyring au mot de passe connu du test, collection par défaut le temps du
// test : on peut le verrouiller, puis le rouvrir comme l'utilisateur le ferait.
class TrousseauEssai {
public:
    TrousseauEssai()
    {
        qDBusRegisterMetaType<SecretDBus>();
        const QDBusMessage session =
            appeler(cheminService, interfaceService, QStringLiteral("OpenSession"),
                    {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
        if (!reussi(session))
            return;
        m_session = qvariant_cast<QDBusObjectPath>(session.arguments().at(1));
        const QVariantMap proprietes{
            {QStringLiteral("org.freedesktop.Secret.Collection.Label"), QStringLiteral("Essai")}};
        const QDBusMessage creation =
            appeler(cheminService, interfaceMotDePasse, QStringLiteral("CreateWithMasterPassword"),
                    {proprietes, QVariant::fromValue(motDePasse())});
        if (!reussi(creation))
            return;
        m_collection = qvariant_cast<QDBusObjectPath>(creation.arguments().first());
        m_pret = parDefaut(m_collection);
    }

    // La collection par défaut redevient celle du démarrage, et celle du test disparaît.
    ~TrousseauEssai()
    {
        if (m_collection.path().isEmpty())
            return;
        rouvrir();
        parDefaut(QDBusObjectPath(collectionLogin));
        appeler(m_collection.path(), QStringLiteral("org.freedesktop.Secret.Collection"),
                QStringLiteral("Delete"), {});
    }

    bool pret() const { return m_pret; }

    bool verrouiller() const
    {
        return reussi(appeler(cheminService, interfaceService, QStringLiteral("Lock"),
                              {QVariant::fromValue(QList<QDBusObjectPath>{m_collection})}));
    }

    bool rouvrir() const
    {
        return reussi(
            appeler(cheminService, interfaceMotDePasse, QStringLiteral("UnlockWithMasterPassword"),
                    {QVariant::fromValue(m_collection), QVariant::fromValue(motDePasse())}));
    }

private:
    SecretDBus motDePasse() const
    {
        return {m_session, {}, QByteArrayLiteral("essai-trousseau"), QStringLiteral("text/plain")};
    }

    static bool parDefaut(const QDBusObjectPath& collection)
    {
        return reussi(appeler(cheminService, interfaceService, QStringLiteral("SetAlias"),
                              {QStringLiteral("default"), QVariant::fromValue(collection)}));
    }

    QDBusObjectPath m_session;
    QDBusObjectPath m_collection;
    bool m_pret = false;
};

void rangerEnClair(const QList<Routeur>& zones)
{
    QSettings().setValue(QStringLiteral("routeurs"), QString::fromUtf8(texteDesRouteurs(zones)));
    QSettings().sync();
}

} // namespace

// Un trousseau verrouillé ne rend pas ses entrées et refuse les écritures : l'application le dit,
// garde les zones qu'on ajoute, et ne prétend pas les protéger.
class TestStoreTrousseauVerrouille : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerTest(); }

    void init()
    {
        QSettings().clear();
        QSettings().sync();
    }

    // Le trousseau, verrouillé au démarrage, s'ouvre en cours de route : le premier
    // enregistrement protégé garde les zones que le trousseau seul connaissait, mais pas celles
    // que ce lancement a supprimées.
    void trousseauOuvertEnCoursDeRoute()
    {
        TrousseauEssai trousseau;
        QVERIFY(trousseau.pret());
        {
            Store store;
            attendre(store.init());
            attendre(store.enregistrerRouteurs({zone("a"), zone("b")}));
            QCOMPARE(store.routeursProteges(), true);
        }
        QVERIFY(trousseau.verrouiller());
        // Laissée par un lancement sans trousseau : « b » n'y était pas encore, « c » si.
        rangerEnClair({zone("a"), zone("c")});

        Store store;
        attendre(store.init());
        QCOMPARE(store.routeursProteges(), false);
        QCOMPARE(ids(store.routeurs()), (QStringList{"a", "c"}));
        attendre(store.supprimerRouteur(QStringLiteral("a")));
        QCOMPARE(store.routeursProteges(), false);

        QVERIFY(trousseau.rouvrir());
        attendre(store.ajouterOuMettreAJour(zone("d")));
        const QList<Routeur> attendues{zone("c"), zone("d"), zone("b")};
        QCOMPARE(store.routeurs(), attendues);
        QCOMPARE(store.routeursProteges(), true);
        QVERIFY(!QSettings().contains(QStringLiteral("routeurs")));
        QVERIFY(!contenuDuFichier().contains("secret-"));

        Store relu;
        attendre(relu.init());
        QCOMPARE(relu.routeurs(), attendues);
        QCOMPARE(relu.routeursProteges(), true);
    }

    void zonesGardeesEtProtectionNonPretendue()
    {
        {
            Store store;
            attendre(store.init());
            attendre(store.ajouterOuMettreAJour(zone("a")));
            QCOMPARE(store.routeursProteges(), true);
        }
        // Le trousseau du démarrage reste verrouillé : ce cas passe le dernier.
        QVERIFY(reussi(appeler(
            cheminService, interfaceService, QStringLiteral("Lock"),
            {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(collectionLogin)})})));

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
