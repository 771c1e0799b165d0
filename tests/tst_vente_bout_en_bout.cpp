// D'un bout à l'autre, comme l'exploitant : un forfait enregistré par l'éditeur, un lot créé par
// le générateur, un client qui se connecte au portail avec un ticket du lot. Le routeur simulé
// exécute les scripts écrits par l'application ; les données de la zone relisent la vente, et le
// ticket expire quand sa validité est passée.
#include "app/attente.h"
#include "app/store.h"
#include "commun.h"
#include "hotspot/formats.h"
#include "profiles/forfait_edit_controleur.h"
#include "routeros/routeros_client.h"
#include "simulation/routeur_simule.h"
#include "sites/donnees.h"
#include "vouchers/generer_controleur.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(ExpMode)

class TestVenteBoutEnBout : public QObject {
    Q_OBJECT

    std::unique_ptr<Store> m_store;

private slots:
    void initTestCase()
    {
        preparerTest();
        QSettings().clear();
        m_store = std::make_unique<Store>();
        attendre(m_store->init());
        Store::definirInstance(m_store.get());
    }

    void cleanupTestCase() { attendre(m_store->enregistrerRouteurs({})); }

    void venduPuisExpire_data()
    {
        QTest::addColumn<ExpMode>("mode");
        QTest::addColumn<bool>("verrou");
        QTest::newRow("supprimer et enregistrer") << ExpMode::supprimerEtEnregistrer << false;
        QTest::newRow("avertir et enregistrer, un seul téléphone")
            << ExpMode::avertirEtEnregistrer << true;
    }

    void venduPuisExpire()
    {
        QFETCH(ExpMode, mode);
        QFETCH(bool, verrou);
        // L'horloge du routeur suit celle de la machine : les données de la zone lisent les
        // ventes des mois en cours.
        RouteurSimule routeur;
        RouterOsClient client(QStringLiteral("127.0.0.1"), routeur.ecouter(), false);
        attendre(client.connect(QStringLiteral("admin"), QString()));

        ForfaitEditControleur editeur;
        editeur.setClient(&client);
        editeur.setPrix(QStringLiteral("500"));
        editeur.choisirValidite(QStringLiteral("1 jour"));
        editeur.setMode(int(mode));
        editeur.setProperty("verrouMac", verrou);
        QCOMPARE(editeur.nom(), QStringLiteral("500F-1d"));
        QSignalSpy ferme(&editeur, &ForfaitEditControleur::ferme);
        attendre(editeur.enregistrerForfait());
        QCOMPARE(editeur.erreur(), QString());
        QCOMPARE(ferme.size(), 1);

        Routeur zone;
        zone.id = QStringLiteral("bout-en-bout");
        zone.nom = QStringLiteral("Akwa");
        Donnees donnees(&client, zone, nullptr);
        attendre(donnees.rafraichirTout());
        GenererControleur generateur;
        generateur.setDonnees(&donnees);
        generateur.componentComplete();
        generateur.choisirForfait(QStringLiteral("500F-1d"));
        QCOMPARE(generateur.nombre(), 45);
        attendre(generateur.executer());
        QCOMPARE(generateur.erreur(), QString());
        QCOMPARE(generateur.nombreCrees(), 45);

        const QString code = generateur.tickets().first().code;
        const QString mac = QStringLiteral("AA:BB:CC:DD:EE:01");
        RouterOsSimule& ros = routeur.routeros();
        QVERIFY(!ros.hotspot().connecter({code, code, mac, QStringLiteral("10.5.50.12")}).refus);

        attendre(donnees.rafraichirTout());
        QCOMPARE(donnees.erreur(), std::nullopt);
        QCOMPARE(donnees.ventes().size(), 1);
        QCOMPARE(donnees.ventes().first().utilisateur, code);
        QCOMPARE(donnees.ventes().first().prix, 500);
        QCOMPARE(donnees.aujourdhui(), 500);
        QCOMPARE(donnees.jamaisUtilises(), 44);
        const Ligne ticket = [&] {
            for (const Ligne& u : donnees.utilisateurs())
                if (u.valeur(u"name") == code)
                    return u;
            return Ligne();
        }();
        const std::optional<QDateTime> expiration = expirationDe(ticket.valeur(u"comment"));
        QVERIFY2(expiration, qPrintable(ticket.valeur(u"comment")));
        QVERIFY(qAbs(expiration->secsTo(QDateTime::currentDateTime().addDays(1))) < 60);
        // Le verrou se lit sur le routeur : les données de la zone ne lisent pas cette propriété.
        const QList<Element> surLeRouteur = ros.elements(QStringLiteral("/ip/hotspot/user"));
        const auto verrouille =
            std::find_if(surLeRouteur.cbegin(), surLeRouteur.cend(),
                         [&](const Element& e) { return e.valeur(u"name") == code; });
        QVERIFY(verrouille != surLeRouteur.cend());
        QCOMPARE(verrouille->valeur(u"mac-address"), verrou ? mac : QString());

        // La journée passe, puis la surveillance du forfait.
        ros.avancer(86400 + 180);
        attendre(donnees.rafraichirTout());
        const auto apres =
            std::find_if(donnees.utilisateurs().cbegin(), donnees.utilisateurs().cend(),
                         [&](const Ligne& u) { return u.valeur(u"name") == code; });
        if (mode == ExpMode::avertirEtEnregistrer) {
            QVERIFY(apres != donnees.utilisateurs().cend());
            QCOMPARE(apres->valeur(u"limit-uptime"), QStringLiteral("1s"));
        } else {
            QVERIFY(apres == donnees.utilisateurs().cend());
        }
        QCOMPARE(donnees.nbActifs(), 0);
        attendre(client.close());
    }
};

QTEST_MAIN(TestVenteBoutEnBout)
#include "tst_vente_bout_en_bout.moc"
