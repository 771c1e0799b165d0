#include "account/code_oublie_controleur.h"
#include "account/gestion_compte.h"
#include "account/partage_controleur.h"
#include "account/zone_serveur.h"
#include "app/attente.h"
#include "app/store.h"
#include "commun.h"
#include "lock/verrou.h"
#include "simulation/service_simule.h"

#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

#include <functional>
#include <memory>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

const QString proprietaire = QStringLiteral("moussa@exemple.com");
const QString invitee = QStringLiteral("awa@exemple.com");
const QString technicien = QStringLiteral("tech@exemple.com");
const QString motDePasse = QStringLiteral("sahel 2024");

Routeur zoneGare()
{
    Routeur zone;
    zone.id = QStringLiteral("zone-gare");
    zone.nom = QStringLiteral("Gare Routière");
    zone.hote = QStringLiteral("192.168.88.1");
    return zone;
}

QVariantMap partage(const QString& email, bool inscrit)
{
    return {{QStringLiteral("email"), email}, {QStringLiteral("inscrit"), inscrit}};
}

// Une panne posée sur le service avant l'action.
using Panne = std::function<void(ServiceSimule&)>;

Panne corps(const QByteArray& texte)
{
    return [texte](ServiceSimule& s) { s.imposerCorps(texte); };
}

} // namespace

// Le partage d'une zone et le code d'ouverture oublié, contre le service de comptes simulé dans
// le processus : les contrôleurs comme les écrans les créent.
class TestPartage : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceSimule> m_service;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<GestionCompte> m_compte;
    std::unique_ptr<Verrou> m_verrou;

    // Un client du service sur ce magasin ; la session reste celle que le magasin garde.
    std::unique_ptr<GestionCompte> client(Store& store) const
    {
        AccesService acces;
        acces.adresse = m_service->adresse();
        acces.delaiConnexion = 300ms;
        return std::make_unique<GestionCompte>(store, acces);
    }

    void connecter(const QString& email)
    {
        const Json reponse = attendre(m_compte->connexion(email, motDePasse));
        QVERIFY(estAccepte(reponse));
    }

    // L'écran du partage tel que le QML le crée, sa première réponse reçue.
    std::unique_ptr<PartageControleur> ouvrirPartage()
    {
        auto c = std::make_unique<PartageControleur>();
        c->setZone(zoneGare());
        c->componentComplete();
        [&] {
            QVERIFY(c->chargement());
            QTRY_VERIFY(!c->chargement());
        }();
        return c;
    }

    int requetes(const QString& action) const
    {
        return static_cast<int>(m_service->requetes(action).size());
    }

private slots:
    void initTestCase() { preparerTest(); }

    void init()
    {
        QVERIFY(repartirDeZero());
        m_service = std::make_unique<ServiceSimule>();
        QVERIFY(m_service->ecouter() != 0);
        for (const QString& email : {proprietaire, technicien})
            m_service->comptes().creerCompte(email, motDePasse);
        m_service->comptes().ajouterZone(proprietaire, versServeur(zoneGare(), QString()));
        m_store = std::make_unique<Store>();
        attendre(m_store->init());
        m_compte = client(*m_store);
        GestionCompte::definirInstance(m_compte.get());
        m_verrou = std::make_unique<Verrou>(*m_store);
        Verrou::definirInstance(m_verrou.get());
        m_verrou->init();
    }

    void cleanup()
    {
        m_verrou.reset();
        m_compte.reset();
        m_store.reset();
        m_service.reset();
    }

    // Le propriétaire voit ses invités dans l'ordre du service, inscrits ou attendus ; un invité
    // voit la zone comme partagée, sans pouvoir inviter.
    void vueSelonLeCompte_data()
    {
        QTest::addColumn<QString>("session");
        QTest::addColumn<bool>("estProprietaire");

        QTest::newRow("propriétaire") << proprietaire << true;
        QTest::newRow("zone reçue par partage") << technicien << false;
    }

    void vueSelonLeCompte()
    {
        QFETCH(QString, session);
        QFETCH(bool, estProprietaire);
        m_service->comptes().partager(QStringLiteral("zone-gare"), technicien);
        m_service->comptes().partager(QStringLiteral("zone-gare"), invitee);
        connecter(session);

        const auto partage = ouvrirPartage();
        QCOMPARE(partage->nomZone(), QStringLiteral("Gare Routière"));
        QCOMPARE(partage->proprietaire(), estProprietaire);
        QCOMPARE(partage->partages(),
                 QVariantList({::partage(technicien, true), ::partage(invitee, false)}));
        QCOMPARE(partage->erreur(), QString());
    }

    // Sans nom, la zone se nomme par son adresse.
    void zoneSansNom()
    {
        PartageControleur partage;
        Routeur zone = zoneGare();
        zone.nom.clear();
        partage.setZone(zone);
        QCOMPARE(partage.nomZone(), QStringLiteral("192.168.88.1"));
    }

    // L'adresse part sans ses espaces et en minuscules ; le champ se vide, la liste relue montre
    // l'invitée en attente, et le message du service dit ce qui s'est passé.
    void inviter()
    {
        connecter(proprietaire);
        const auto partage = ouvrirPartage();
        QVERIFY(partage->partages().isEmpty());
        const int lectures = requetes(QStringLiteral("partage_liste"));

        partage->setEmail(QStringLiteral("  Awa@Exemple.COM "));
        partage->inviter();
        QVERIFY(partage->occupe());
        QTRY_VERIFY(!partage->occupe());
        QCOMPARE(m_service->dernierCorps(QStringLiteral("partage_ajouter")).value("email", ""),
                 "awa@exemple.com");
        QCOMPARE(requetes(QStringLiteral("partage_liste")), lectures + 1);
        QCOMPARE(partage->email(), QString());
        QCOMPARE(partage->partages(), QVariantList({::partage(invitee, false)}));
        QCOMPARE(partage->succes(),
                 QStringLiteral("Invitation envoyée : l'accès sera actif dès son inscription."));
        QCOMPARE(partage->erreur(), QString());
    }

    void adresseInvalide_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::newRow("sans arobase") << QStringLiteral("awa.exemple.com");
        QTest::newRow("sans point") << QStringLiteral("awa@exemple");
        QTest::newRow("des espaces") << QStringLiteral("   ");
    }

    // Refusée avant toute requête, le champ gardé tel quel pour être corrigé.
    void adresseInvalide()
    {
        QFETCH(QString, adresse);
        connecter(proprietaire);
        const auto partage = ouvrirPartage();
        const int recues = static_cast<int>(m_service->requetesRecues().size());

        partage->setEmail(adresse);
        attendre(partage->inviterAdresse());
        QCOMPARE(partage->erreur(), QStringLiteral("Entrez une adresse email valide."));
        QCOMPARE(partage->email(), adresse);
        QVERIFY(!partage->occupe());
        QCOMPARE(m_service->requetesRecues().size(), recues);
    }

    // Un refus montre le message du service, ou le texte de l'écran quand il n'en a pas ; une
    // invitation acceptée sans message dit « Accès accordé. ».
    void refus_data()
    {
        QTest::addColumn<bool>("lecture");
        QTest::addColumn<Panne>("panne");
        QTest::addColumn<QString>("erreur");
        QTest::addColumn<QString>("succes");

        const Panne aucune = [](ServiceSimule&) {};
        QTest::newRow("lecture sans message") << true << corps(R"({"ok":false})")
                                              << QStringLiteral("Lecture impossible.") << QString();
        QTest::newRow("lecture hors ligne")
            << true << Panne([](ServiceSimule& s) { s.arreter(); })
            << QStringLiteral("Pas de connexion Internet.") << QString();
        QTest::newRow("invitation déjà faite")
            << false << aucune << QStringLiteral("Cette personne a déjà accès à la zone.")
            << QString();
        QTest::newRow("invitation sans message")
            << false << corps(R"({"ok":false})") << QStringLiteral("Invitation refusée.")
            << QString();
        QTest::newRow("acceptée sans message")
            << false << corps(R"({"ok":true})") << QString() << QStringLiteral("Accès accordé.");
    }

    void refus()
    {
        QFETCH(bool, lecture);
        QFETCH(Panne, panne);
        QFETCH(QString, erreur);
        QFETCH(QString, succes);
        m_service->comptes().partager(QStringLiteral("zone-gare"), technicien);
        connecter(proprietaire);
        const auto partage = ouvrirPartage();
        panne(*m_service);

        if (lecture) {
            attendre(partage->chargerPartages());
            // La liste d'avant reste montrée.
            QCOMPARE(partage->partages(), QVariantList({::partage(technicien, true)}));
        } else {
            partage->setEmail(technicien);
            attendre(partage->inviterAdresse());
        }
        QCOMPARE(partage->erreur(), erreur);
        QCOMPARE(partage->succes(), succes);
        QVERIFY(!partage->occupe());
    }

    // Retirer un accès (après la confirmation de l'écran) relit la liste.
    void retirer()
    {
        m_service->comptes().partager(QStringLiteral("zone-gare"), technicien);
        m_service->comptes().partager(QStringLiteral("zone-gare"), invitee);
        connecter(proprietaire);
        const auto partage = ouvrirPartage();

        partage->retirer(technicien);
        QVERIFY(partage->occupe());
        QTRY_VERIFY(!partage->occupe());
        QCOMPARE(m_service->dernierCorps(QStringLiteral("partage_retirer")).value("email", ""),
                 "tech@exemple.com");
        QCOMPARE(partage->partages(), QVariantList({::partage(invitee, false)}));
        QCOMPARE(m_service->comptes().zonesDe(technicien).size(), 0);
    }

    // L'invitée, inscrite après l'invitation, trouve la zone à sa prochaine ouverture : la
    // restauration depuis son compte l'ajoute à sa liste.
    void inviteeVoitLaZone()
    {
        connecter(proprietaire);
        const auto partage = ouvrirPartage();
        partage->setEmail(invitee);
        attendre(partage->inviterAdresse());
        QCOMPARE(partage->erreur(), QString());
        m_service->comptes().creerCompte(invitee, motDePasse);

        Store chezElle;
        attendre(chezElle.init());
        const std::unique_ptr<GestionCompte> sonCompte = client(chezElle);
        chezElle.brancherCompte(*sonCompte);
        QVERIFY(estAccepte(attendre(sonCompte->connexion(invitee, motDePasse))));
        QCOMPARE(attendre(chezElle.restaurerDepuisServeur()), std::optional<int>(1));
        QCOMPARE(chezElle.routeurs().size(), 1);
        QCOMPARE(chezElle.routeurs().first().id, QStringLiteral("zone-gare"));
        QCOMPARE(chezElle.routeurs().first().nom, QStringLiteral("Gare Routière"));
    }

    // Un écran fermé avant la réponse : rien ne le touche plus, et le code n'est pas effacé.
    void reponseApresFermeture()
    {
        connecter(proprietaire);
        auto partage = ouvrirPartage();
        m_service->retarder(QStringLiteral("partage_ajouter"), 150ms);
        partage->setEmail(invitee);
        partage->inviter();
        partage.reset();

        attendre(m_verrou->definirCode(QStringLiteral("482913")));
        auto oubli = std::make_unique<CodeOublieControleur>();
        attendre(oubli->demanderCode());
        m_service->retarder(QStringLiteral("verifier_pin"), 150ms);
        oubli->setCode(m_service->comptes().dernierCode(proprietaire).value());
        oubli->valider();
        oubli.reset();

        QTRY_COMPARE(requetes(QStringLiteral("verifier_pin")), 1);
        QTest::qWait(300);
        QCOMPARE(m_service->comptes().zonesDe(invitee).size(), 1);
        QVERIFY(m_verrou->estActif());
    }

    // Le code reçu par courrier efface le code d'ouverture : l'application n'est plus verrouillée
    // et l'écran le dit à qui l'a ouvert.
    void codeOublie()
    {
        connecter(proprietaire);
        attendre(m_verrou->definirCode(QStringLiteral("482913")));
        m_verrou->init();
        QVERIFY(m_verrou->verrouille());

        CodeOublieControleur oubli;
        QSignalSpy effacements(&oubli, &CodeOublieControleur::efface);
        oubli.demander();
        QVERIFY(oubli.occupe());
        QTRY_VERIFY(oubli.codeEnvoye());
        QVERIFY(!oubli.occupe());
        QCOMPARE(oubli.information(), QStringLiteral("Code envoyé à moussa@exemple.com."));

        oubli.setCode(QLatin1Char(' ') + m_service->comptes().dernierCode(proprietaire).value());
        oubli.valider();
        QTRY_COMPARE(effacements.size(), 1);
        QVERIFY(!m_verrou->estActif());
        QVERIFY(!m_verrou->verrouille());
        QCOMPARE(oubli.erreur(), QString());
    }

    // Une session reprise d'un lancement précédent ne connaît pas son adresse.
    void adresseInconnue()
    {
        connecter(proprietaire);
        const std::unique_ptr<GestionCompte> relance = client(*m_store);
        GestionCompte::definirInstance(relance.get());
        QVERIFY(relance->sessionOuverte());
        QVERIFY(!relance->email());

        CodeOublieControleur oubli;
        attendre(oubli.demanderCode());
        GestionCompte::definirInstance(m_compte.get());
        QVERIFY(oubli.codeEnvoye());
        QCOMPARE(oubli.information(), QStringLiteral("Code envoyé à votre email."));
    }

    // Un code qui n'a pas six caractères ne part pas ; un code faux garde le verrou tel quel.
    void codeRefuse_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Panne>("panne");
        QTest::addColumn<bool>("envoye");
        QTest::addColumn<QString>("erreur");

        const Panne aucune = [](ServiceSimule&) {};
        QTest::newRow("cinq chiffres") << QStringLiteral("48291") << aucune << false
                                       << QStringLiteral("Le code contient 6 chiffres.");
        QTest::newRow("cinq chiffres et des espaces")
            << QStringLiteral(" 48291 ") << aucune << false
            << QStringLiteral("Le code contient 6 chiffres.");
        QTest::newRow("sept chiffres") << QStringLiteral("4829130") << aucune << false
                                       << QStringLiteral("Le code contient 6 chiffres.");
        QTest::newRow("code faux") << QStringLiteral("000000") << aucune << true
                                   << QStringLiteral("Code incorrect ou expiré.");
        QTest::newRow("refus sans message") << QStringLiteral("000000") << corps(R"({"ok":false})")
                                            << true << QStringLiteral("Code incorrect.");
    }

    void codeRefuse()
    {
        QFETCH(QString, code);
        QFETCH(Panne, panne);
        QFETCH(bool, envoye);
        QFETCH(QString, erreur);
        connecter(proprietaire);
        attendre(m_verrou->definirCode(QStringLiteral("482913")));
        CodeOublieControleur oubli;
        QSignalSpy effacements(&oubli, &CodeOublieControleur::efface);
        attendre(oubli.demanderCode());
        panne(*m_service);

        oubli.setCode(code);
        attendre(oubli.validerCode());
        QCOMPARE(oubli.erreur(), erreur);
        QVERIFY(!oubli.occupe());
        QCOMPARE(requetes(QStringLiteral("verifier_pin")), envoye ? 1 : 0);
        QCOMPARE(effacements.size(), 0);
        QVERIFY(m_verrou->estActif());
    }

    // La demande du code refusée : l'écran reste à sa première étape.
    void envoiRefuse_data()
    {
        QTest::addColumn<Panne>("panne");
        QTest::addColumn<QString>("erreur");

        QTest::newRow("sans message")
            << corps(R"({"ok":false})") << QStringLiteral("Envoi impossible.");
        QTest::newRow("hors ligne") << Panne([](ServiceSimule& s) { s.arreter(); })
                                    << QStringLiteral("Pas de connexion Internet.");
    }

    void envoiRefuse()
    {
        QFETCH(Panne, panne);
        QFETCH(QString, erreur);
        connecter(proprietaire);
        panne(*m_service);

        CodeOublieControleur oubli;
        attendre(oubli.demanderCode());
        QCOMPARE(oubli.erreur(), erreur);
        QVERIFY(!oubli.codeEnvoye());
        QVERIFY(!oubli.occupe());
    }
};

QTEST_GUILESS_MAIN(TestPartage)

#include "tst_partage.moc"
