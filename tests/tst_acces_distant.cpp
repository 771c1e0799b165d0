/*
 * Drives the remote access controllers from end to end against a simulated router and a simulated
 * service that listen locally. init prepares only the store. Each test then calls demarrer, which
 * starts both simulators, signs in, saves one zone and opens a direct client. The screen
 * controllers work on the shared m_donnees, and results are read in four places: the controller's
 * properties, the router's tables, the relay's enrolment record and the zone kept in the store.
 * cleanup undoes it all in an order that follows who points to whom.
 */
#include "account/gestion_compte.h"
#include "app/attente.h"
#include "app/store.h"
#include "commun.h"
#include "remote/acces_distant_controleur.h"
#include "remote/client_relais.h"
#include "remote/distant.h"
#include "remote/proposition_acces.h"
#include "routeros/routeros_client.h"
#include "simulation/relais_simule.h"
#include "simulation/routeur_simule.h"
#include "simulation/service_simule.h"
#include "sites/donnees.h"
#include "sites/sites_controleur.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The account signed in during the tests; the second one exists so that the router can belong to
// somebody else.
const QString email = QStringLiteral("awa@exemple.com");
const QString autreEmail = QStringLiteral("paul@exemple.com");
const QString motDePasse = QStringLiteral("sahel 2024");
// Used both for the stored zone and for computing the expected reference, so the two agree.
const QString idZone = QStringLiteral("1700000000000001");

// The whole text the controller must show when no check finds the tunnel up; it is compared word
// for word.
const QString conseil = QStringLiteral(
    "La configuration est posée, mais la liaison ne s'établit pas. Vérifiez que le routeur a bien "
    "accès à Internet, puis appuyez sur Vérifier.");

// Gives a port where nobody answers: the system picks a free one, its number is read while the
// server listens, then the server closes as it goes out of scope.
quint16 portFerme()
{
    QTcpServer libre;
    libre.listen(QHostAddress::LocalHost);
    return libre.serverPort();
}

} // namespace

// Les écrans de l'accès à distance, par leurs contrôleurs, sur le routeur simulé et le service
// simulé avec son relais : activer, reprendre, vérifier, désactiver, quitter en route.
class TestAccesDistant : public QObject {
    Q_OBJECT

    std::unique_ptr<RouteurSimule> m_routeur;
    std::unique_ptr<ServiceSimule> m_service;
    // Built in init, before the account manager that receives it, and released after that manager
    // in cleanup.
    std::unique_ptr<Store> m_store;
    std::unique_ptr<GestionCompte> m_compte;
    std::unique_ptr<RouterOsClient> m_client;
    // Holds raw pointers to m_client and m_store, so it must be reset before either of them is
    // replaced or destroyed.
    std::unique_ptr<Donnees> m_donnees;
    // Zero until demarrer makes the router listen; zone() and ouvrirDirect read it, so they come
    // after.
    quint16 m_portApi = 0;

    // Puts the whole scene in place, and the order matters: the router's port goes into the zone,
    // the service's address into the account manager, and the stored zone into m_donnees. The
    // router options must be chosen before the call.
    void demarrer(OptionsRouteur options = {})
    {
        m_routeur = std::make_unique<RouteurSimule>(options);
        m_portApi = m_routeur->ecouter();
        m_service = std::make_unique<ServiceSimule>();
        QVERIFY(m_service->ecouter() != 0);
        m_service->comptes().creerCompte(email, motDePasse);
        m_service->comptes().creerCompte(autreEmail, motDePasse);
        AccesService acces;
        // Read once the service is listening, since the account manager will talk to that address.
        acces.adresse = m_service->adresse();
        m_compte = std::make_unique<GestionCompte>(*m_store, acces);
        // The controllers and the Distant functions used here are handed no account, hence the
        // shared instance. cleanup withdraws it before the object is destroyed.
        GestionCompte::definirInstance(m_compte.get());
        m_store->brancherCompte(*m_compte);
        QVERIFY(estAccepte(attendre(m_compte->connexion(email, motDePasse))));
        // Saved after the sign-in, and before ouvrirDirect, which reads this zone back from the
        // store.
        attendre(m_store->enregistrerRouteurs({zone()}));
        ouvrirDirect();
    }

    // Describes the simulated router as a fresh zone. distant is left alone, so a reference found
    // later in the store was put there by an activation.
    Routeur zone() const
    {
        Routeur z;
        z.id = idZone;
        z.nom = QStringLiteral("AKWA NORD");
        z.hote = QStringLiteral("127.0.0.1");
        z.port = m_portApi;
        return z;
    }

    // Reads the store again at each call, so a test sees what a controller has just written. The
    // store must hold a zone, because first() has no answer for an empty list.
    Routeur zoneRangee() const { return m_store->routeurs().first(); }

    void ouvrirDirect()
    {
        // Goes first: the old data object points to the client that the next line destroys.
        m_donnees.reset();
        m_client = std::make_unique<RouterOsClient>(QStringLiteral("127.0.0.1"), m_portApi, false);
        attendre(m_client->connect(QStringLiteral("admin"), QString()));
        m_donnees = std::make_unique<Donnees>(m_client.get(), zoneRangee(), m_store.get());
    }

    // Computes the reference from the serial number and the zone id, with no account involved.
    // That is why a router enrolled by the other account is found under the same reference.
    QString reference() const
    {
        return Distant::referencePour(m_routeur->options().numeroSerie, idZone);
    }

    // Le contrôleur comme le crée l'écran, son premier examen fini.
    std::unique_ptr<AccesDistantControleur> ecran(bool activerAuDebut = false)
    {
        auto controleur = std::make_unique<AccesDistantControleur>();
        // Data and properties are set before componentComplete, the order QML follows when it
        // creates an element, so the controller starts with its settings known.
        controleur->setDonnees(m_donnees.get());
        // Shortens the pause between two link checks, otherwise the case that goes through all
        // eight of them would be slow.
        controleur->setProperty("intervalleVerification", 20);
        controleur->setProperty("activerAuDebut", activerAuDebut);
        controleur->componentComplete();
        // The examination is asynchronous; the event loop runs until it ends, for ten seconds at
        // most.
        const bool examine = QTest::qWaitFor([&] { return !controleur->chargement(); }, 10000);
        // QVERIFY returns without a value, which a function returning a pointer can't do. A
        // timeout is therefore only logged, and the controller is handed over as it is.
        if (!examine)
            qWarning("L'examen du routeur ne finit pas.");
        return controleur;
    }

    // Counts directly in the simulator's tables, without going through the client under test.
    qsizetype elements(const char* menu) const
    {
        return m_routeur->routeros().elements(QString::fromLatin1(menu)).size();
    }

    // Tout ce que l'installation pose sur le routeur.
    QList<qsizetype> configurationDuTunnel() const
    {
        // Counts the entries where one property has the given value, so addresses and filter rules
        // that have nothing to do with the tunnel are left out.
        const auto compter = [this](const char* menu, const char16_t* nom, const char16_t* valeur) {
            const auto liste = m_routeur->routeros().elements(QString::fromLatin1(menu));
            return qsizetype(std::ranges::count_if(
                liste, [&](const Element& e) { return e.valeur(nom) == valeur; }));
        };
        // Order of the four counts: interfaces, peers, addresses, filter rules. {1, 1, 1, 1} means
        // installed once, {0, 0, 0, 0} not installed, and a 2 would reveal a duplicate. The first
        // two count the whole menu, so the router must start without WireGuard.
        return {elements("/interface/wireguard"), elements("/interface/wireguard/peers"),
                compter("/ip/address", u"interface", u"vantrel"),
                compter("/ip/firewall/filter", u"comment", u"Vantrel - acces a distance")};
    }

    // Le routeur enrôlé par un autre compte, son tunnel posé.
    void prisParUnAutreCompte()
    {
        // Enrolment is recorded for whoever is signed in, hence the change of account before it
        // and the return to the first account after it.
        attendre(m_compte->connexion(autreEmail, motDePasse));
        // Only the relay learns of this enrolment; nothing is written to the router, whose four
        // counts stay at zero. The private half of the key pair is dropped.
        attendre(Distant::enroler(reference(), QStringLiteral("Ailleurs"),
                                  Distant::genererClesWireguard().publique, m_portApi,
                                  QStringLiteral("admin"), QString(), false));
        attendre(m_compte->connexion(email, motDePasse));
    }

private slots:
    void initTestCase() { preparerTest(); }

    // The simulators are not started here, because a test may first want to choose the router's
    // options, as routerOs6 does.
    void init()
    {
        QVERIFY(repartirDeZero());
        m_store = std::make_unique<Store>();
        attendre(m_store->init());
        Store::definirInstance(m_store.get());
    }

    // Takes things down from the users to what they use: data, client, account, store, then the
    // simulators. The client may be a relay one left by desactivation, so both service and router
    // are still up when it closes.
    void cleanup()
    {
        m_donnees.reset();
        // The client is null when demarrer stopped before opening it.
        if (m_client)
            attendre(m_client->close());
        m_client.reset();
        // Empties the list of zones while the store and its account are still alive.
        attendre(m_store->enregistrerRouteurs({}));
        // Withdrawn before the object is destroyed, so that the shared instance never points to a
        // dead account manager.
        GestionCompte::definirInstance(nullptr);
        m_compte.reset();
        m_store.reset();
        m_service.reset();
        m_routeur.reset();
    }

    // L'activation en une pression : le routeur porte le tunnel, le relais le compte en ligne, la
    // zone garde sa référence (et le compte sa copie), le point de la liste des zones passe au
    // vert ; puis « Vérifier la liaison » relit tout.
    void activationDeBoutEnBout()
    {
        demarrer();
        const auto controleur = ecran();
        QVERIFY2(controleur->erreur().isEmpty(), qPrintable(controleur->erreur()));
        QVERIFY(controleur->infosConnues());
        QCOMPARE(controleur->version(), QStringLiteral("7.16.2 (stable)"));
        QVERIFY(controleur->versionCompatible());
        QVERIFY(!controleur->actif());
        // The zone has no reference yet, so the examination reads the router but leaves the state
        // of the link unknown.
        QVERIFY(!controleur->etatConnu());

        QStringList etapes;
        // etatChanged also fires for changes other than the step. A step is kept when it is not
        // empty and differs from the last one kept; on an empty list, value(-1) gives an empty
        // string, so the first step gets in.
        connect(controleur.get(), &AccesDistantControleur::etatChanged, this, [&] {
            if (!controleur->etape().isEmpty() &&
                etapes.value(etapes.size() - 1) != controleur->etape())
                etapes.append(controleur->etape());
        });
        attendre(controleur->activerAcces());
        QVERIFY2(controleur->erreur().isEmpty(), qPrintable(controleur->erreur()));
        QCOMPARE(etapes,
                 (QStringList{"Vérification du routeur...", "Création des clés...",
                              "Enregistrement auprès du serveur...", "Configuration du routeur...",
                              "Vérification de la liaison..."}));
        QVERIFY(!controleur->occupe());
        QVERIFY(controleur->etape().isEmpty());
        QVERIFY(controleur->actif());
        QVERIFY(controleur->enLigne());
        // The requests were not forgotten since the start, so this 1 also shows that the
        // examination before the activation asked the relay nothing.
        QCOMPARE(m_service->requetes(QStringLiteral("etat")).size(), 1);
        // Null when the relay doesn't know the reference, hence the check before reading its
        // fields.
        const RelaisSimule::Inscrit* inscrit = m_service->relais().inscrit(reference());
        QVERIFY(inscrit);
        QCOMPARE(inscrit->proprietaire, email);
        QCOMPARE(inscrit->nom, QStringLiteral("AKWA NORD"));
        QCOMPARE(controleur->adresseTunnel(), inscrit->adresseVpn);
        QVERIFY(!controleur->derniereLiaison().isEmpty());
        // The key on the router and the one at the relay must come from the same pair, or the
        // tunnel could not be established.
        QCOMPARE(m_routeur->routeros()
                     .elements(QStringLiteral("/interface/wireguard"))
                     .first()
                     .valeur(u"public-key"),
                 inscrit->clePublique);
        QCOMPARE(configurationDuTunnel(), (QList<qsizetype>{1, 1, 1, 1}));
        QCOMPARE(zoneRangee().distant, reference());
        QCOMPARE(m_donnees->referenceDistante(), reference());
        // The copy in the account arrives after the activation has returned, so the check is
        // repeated. A zone without the field takes the default and doesn't match.
        QTRY_VERIFY(std::ranges::any_of(m_service->comptes().zonesDe(email), [&](const auto& z) {
            return z.value("ref_distante", std::string()) == reference().toStdString();
        }));

        // A separate controller that is given nothing: it must find the zone and its state by
        // itself, a little later.
        SitesControleur liste;
        QTRY_COMPARE(liste.etats(), (QVariantMap{{idZone, QStringLiteral("en_ligne")}}));

        // Vérifier : un nouvel examen, qui relit l'état au relais.
        m_service->oublierRequetes();
        // The requests were forgotten just before, so the count below concerns this examination
        // alone.
        attendre(controleur->examinerRouteur());
        QVERIFY(controleur->actif() && controleur->enLigne());
        QCOMPARE(m_service->requetes(QStringLiteral("etat")).size(), 1);
    }

    // Le tunnel monte à la deuxième vérification, ou jamais : la configuration et la référence
    // restent, l'écran dit « Liaison interrompue » avec le conseil.
    void verificationsDeLaLiaison_data()
    {
        // How many checks find the tunnel still down. With 1, the first fails and the second
        // succeeds, so two requests; 100 is more than the controller's eight attempts, so all
        // eight fail.
        QTest::addColumn<int>("retenus");
        QTest::addColumn<bool>("enLigne");
        QTest::addColumn<qsizetype>("verifications");
        QTest::newRow("à la deuxième") << 1 << true << qsizetype(2);
        QTest::newRow("jamais") << 100 << false << qsizetype(8);
    }

    // actif and enLigne are distinct here: the first holds as soon as the router is configured and
    // the reference kept, the second needs the tunnel to be up.
    void verificationsDeLaLiaison()
    {
        QFETCH(int, retenus);
        QFETCH(bool, enLigne);
        QFETCH(qsizetype, verifications);
        demarrer();
        const auto controleur = ecran();
        // Set before the activation, whose checks use up the withheld answers.
        m_service->relais().retenirTunnel(retenus);
        attendre(controleur->activerAcces());
        QCOMPARE(m_service->requetes(QStringLiteral("etat")).size(), verifications);
        QVERIFY(controleur->actif());
        QCOMPARE(controleur->enLigne(), enLigne);
        QCOMPARE(controleur->erreur(), enLigne ? QString() : conseil);
        QCOMPARE(zoneRangee().distant, reference());
        QCOMPARE(configurationDuTunnel(), (QList<qsizetype>{1, 1, 1, 1}));
    }

    // Un routeur déjà relié à ce compte se réactive sans question ; relié à un autre, la
    // question nomme son adresse : « Annuler » ne touche à rien, « Reprendre » le prend.
    void proprietaireDuRouteur()
    {
        demarrer();
        // Enrolled under another name by the signed-in account, with nothing on the router: the
        // relay alone knows the owner.
        attendre(Distant::enroler(reference(), QStringLiteral("Avant"),
                                  Distant::genererClesWireguard().publique, m_portApi,
                                  QStringLiteral("admin"), QString(), false));
        {
            const auto controleur = ecran();
            QSignalSpy questions(controleur.get(), &ControleurDistant::repriseDemandee);
            attendre(controleur->activerAcces());
            QCOMPARE(questions.size(), 0);
            QVERIFY(controleur->actif() && controleur->enLigne());
            // Puts the relay and the router back to nothing, which the enrolment by the other
            // account and the zero counts below rely on.
            attendre(controleur->desactiverAcces());
        }

        prisParUnAutreCompte();
        // Refusal comes first because it leaves the other account as owner, so the second pass
        // meets the same question. The other way round, there would be nothing left to take over.
        for (const bool reprendre : {false, true}) {
            const auto controleur = ecran();
            QSignalSpy questions(controleur.get(), &ControleurDistant::repriseDemandee);
            // The question is asked in the middle of the activation, yet the controller must no
            // longer look busy, so that the user can answer.
            connect(controleur.get(), &ControleurDistant::repriseDemandee, this, [&] {
                QVERIFY(!controleur->occupe());
                QVERIFY(controleur->etape().isEmpty());
                // The answer waits for the next turn of the event loop, once the signal has
                // returned and the activation can wait for it. With the controller as context, the
                // timer is dropped if it dies.
                QTimer::singleShot(0, controleur.get(),
                                   [&] { controleur->repondreReprise(reprendre); });
            });
            m_service->oublierRequetes();
            attendre(controleur->activerAcces());
            QCOMPARE(questions.size(), 1);
            QCOMPARE(questions[0][0].toString(), autreEmail);
            QVERIFY(controleur->erreur().isEmpty());
            QVERIFY(!controleur->occupe());
            if (!reprendre) {
                // No enrolment request at all: the question comes before anything is changed at
                // the relay.
                QCOMPARE(m_service->requetes(QStringLiteral("enroler")).size(), 0);
                QCOMPARE(configurationDuTunnel(), (QList<qsizetype>{0, 0, 0, 0}));
                QCOMPARE(zoneRangee().distant, std::nullopt);
                QCOMPARE(m_service->relais().inscrit(reference())->proprietaire, autreEmail);
                QVERIFY(!controleur->actif());
            } else {
                QCOMPARE(m_service->requetes(QStringLiteral("enroler")).size(), 1);
                QCOMPARE(m_service->relais().inscrit(reference())->proprietaire, email);
                QCOMPARE(zoneRangee().distant, reference());
                QVERIFY(controleur->actif() && controleur->enLigne());
            }
        }
    }

    // RouterOS 6 n'a pas WireGuard : rien ne part, ni à la main ni à l'ouverture par la
    // proposition d'une nouvelle zone.
    void routerOs6()
    {
        OptionsRouteur options;
        options.version = QStringLiteral("6.49.10");
        demarrer(options);
        // Forgets the requests of the sign-in and of the saved zone, so that the empty list at the
        // end covers the screen alone.
        m_service->oublierRequetes();
        const auto controleur = ecran(true);
        QVERIFY(controleur->infosConnues());
        QVERIFY(!controleur->versionCompatible());
        // Nothing signals an activation that does not start, so the test leaves it some time to
        // appear.
        QTest::qWait(100);
        QVERIFY(!controleur->occupe());
        // The automatic start stays silent on an old version; the message below appears only after
        // activerAcces is called by hand.
        QVERIFY2(controleur->erreur().isEmpty(), qPrintable(controleur->erreur()));
        attendre(controleur->activerAcces());
        QCOMPARE(controleur->erreur(),
                 QStringLiteral(
                     "Ce routeur est en RouterOS 6.49.10 (long-term). L'accès à distance demande "
                     "la version 7 ou plus récente."));
        QVERIFY(m_service->requetesRecues().isEmpty());
        QCOMPARE(elements("/interface/wireguard"), 0);
    }

    // Ouvert par la proposition : l'activation part seule, une fois l'examen fini.
    void activationAuDebut()
    {
        demarrer();
        const auto controleur = ecran(true);
        // ecran returns as soon as the examination ends, while the activation may still be
        // running: both conditions are needed to know it is over.
        QTRY_VERIFY_WITH_TIMEOUT(controleur->actif() && !controleur->occupe(), 10000);
        QVERIFY(controleur->enLigne());
        QCOMPARE(zoneRangee().distant, reference());
    }

    // En direct, la configuration quitte le routeur ; par le relais, le routeur n'est pas touché.
    // Dans les deux cas, le relais oublie le routeur et la zone perd sa référence.
    void desactivation_data()
    {
        QTest::addColumn<bool>("parRelais");
        QTest::newRow("en direct") << false;
        QTest::newRow("par le relais") << true;
    }

    void desactivation()
    {
        QFETCH(bool, parRelais);
        demarrer();
        // The temporary controller lives until the end of the full expression, so until attendre
        // has returned.
        attendre(ecran()->activerAcces());
        QCOMPARE(zoneRangee().distant, reference());
        if (parRelais) {
            // Same order as in ouvrirDirect: the data goes before the client it points to. The
            // zone is then read again, since the relay connection needs the reference that the
            // activation stored.
            m_donnees.reset();
            attendre(m_client->close());
            m_client = attendre(ouvrirParRelais(zoneRangee()));
            QVERIFY(m_client->estRelais());
            m_donnees = std::make_unique<Donnees>(m_client.get(), zoneRangee(), m_store.get());
        }
        // A new controller, which must find the active state by its own examination and not
        // remember it from the activation.
        const auto controleur = ecran();
        QVERIFY2(controleur->erreur().isEmpty(), qPrintable(controleur->erreur()));
        QVERIFY(controleur->actif());
        // L'avertissement avant la désactivation dit si le routeur garde sa configuration.
        QCOMPARE(controleur->parRelais(), parRelais);
        attendre(controleur->desactiverAcces());
        QVERIFY2(controleur->erreur().isEmpty(), qPrintable(controleur->erreur()));
        QVERIFY(!controleur->actif());
        QVERIFY(!controleur->etatConnu());
        QCOMPARE(zoneRangee().distant, std::nullopt);
        QVERIFY(!m_service->relais().inscrit(reference()));
        // Through the relay, the four elements remain on the router although the relay has
        // forgotten it; in direct mode, all four are gone.
        const QList<qsizetype> attendue =
            parRelais ? QList<qsizetype>{1, 1, 1, 1} : QList<qsizetype>{0, 0, 0, 0};
        QCOMPARE(configurationDuTunnel(), attendue);
    }

    // Un refus du service s'affiche tel quel, et l'écran reste utilisable.
    void refusDuService()
    {
        demarrer();
        // Done after demarrer, whose sign-in would otherwise store a token again.
        attendre(m_store->rangerJeton(QString()));
        const auto controleur = ecran();
        attendre(controleur->activerAcces());
        QCOMPARE(controleur->erreur(),
                 QStringLiteral("Connectez-vous à votre compte pour utiliser l'accès à distance."));
        QVERIFY(!controleur->occupe());
        QVERIFY(!controleur->actif());
        // The refusal comes before the router is configured, so there is nothing to undo.
        QCOMPARE(elements("/interface/wireguard"), 0);
    }

    // Quitter l'écran pendant l'enrôlement : l'étape en cours finit (le relais connaît le
    // routeur), mais ni le routeur ni la zone ne changent. Une désactivation, elle, va au bout.
    void quitterEnRoute()
    {
        demarrer();
        // Holds back the reply long enough for the controller to be destroyed while the request is
        // under way.
        m_service->retarder(QStringLiteral("enroler"), 300ms);
        auto controleur = ecran();
        bool fini = false;
        // The pointers are parameters because a coroutine copies its parameters into its frame,
        // whereas captures stay in the lambda object.
        const auto activation = [](AccesDistantControleur* c, bool* drapeau) -> QCoro::Task<> {
            co_await c->activerAcces();
            *drapeau = true;
        };
        // The task starts at once and is not awaited, which leaves the test free to destroy the
        // controller.
        auto tache = activation(controleur.get(), &fini);
        // Waits for the service to have received the request: destroyed earlier, the controller
        // might not have sent anything.
        QTRY_COMPARE(m_service->requetes(QStringLiteral("enroler")).size(), 1);
        controleur.reset();
        // The coroutine must still come to its end after the controller is gone, and not stay
        // suspended for ever.
        QTRY_VERIFY(fini);
        QVERIFY(m_service->relais().inscrit(reference()));
        // Leaves time for a late write to the router or the zone to show up before checking that
        // there is none.
        QTest::qWait(200);
        QCOMPARE(elements("/interface/wireguard"), 0);
        QCOMPARE(zoneRangee().distant, std::nullopt);

        m_service->retarder(QStringLiteral("enroler"), 0ms);
        // The relay still knows the router from the interrupted attempt, under the same account,
        // so this activation goes through without a question.
        attendre(ecran()->activerAcces());
        QCOMPARE(zoneRangee().distant, reference());
        m_service->retarder(QStringLiteral("retirer"), 300ms);
        controleur = ecran();
        fini = false;
        const auto desactivation = [](AccesDistantControleur* c, bool* drapeau) -> QCoro::Task<> {
            co_await c->desactiverAcces();
            *drapeau = true;
        };
        auto retrait = desactivation(controleur.get(), &fini);
        QTRY_COMPARE(m_service->requetes(QStringLiteral("retirer")).size(), 1);
        controleur.reset();
        QTRY_VERIFY(fini);
        // Checked repeatedly, since the store may be written a little after the coroutine has
        // ended.
        QTRY_COMPARE(zoneRangee().distant, std::nullopt);
        QVERIFY(!m_service->relais().inscrit(reference()));
        QCOMPARE(configurationDuTunnel(), (QList<qsizetype>{0, 0, 0, 0}));
    }

    // La proposition d'une nouvelle zone : joignable, ou pas (sans message).
    void propositionApresUneNouvelleZone()
    {
        demarrer();
        PropositionAcces proposition;
        QSignalSpy pretes(&proposition, &PropositionAcces::pretes);
        // The proposal opens its own connection from the zone's id; the signal's argument says
        // whether the router answered.
        proposition.joindre(idZone);
        QTRY_COMPARE(pretes.size(), 1);
        QCOMPARE(pretes[0][0].toBool(), true);
        QVERIFY(proposition.donnees());
        QCOMPARE(proposition.donnees()->zone().id, idZone);
        proposition.fermer();
        QVERIFY(!proposition.donnees());

        // Same id with a closed port, so joindre(idZone) now meets a router that refuses the
        // connection.
        Routeur injoignable = zone();
        injoignable.port = portFerme();
        attendre(m_store->ajouterOuMettreAJour(injoignable));
        PropositionAcces seconde;
        QSignalSpy secondes(&seconde, &PropositionAcces::pretes);
        seconde.joindre(idZone);
        QTRY_COMPARE(secondes.size(), 1);
        QCOMPARE(secondes[0][0].toBool(), false);
        // The data exists even when the router can't be reached; only the signal's argument tells
        // the two cases apart.
        QVERIFY(seconde.donnees());
    }
};

// An event loop without a graphical interface is enough, since the controllers are driven without
// their screens.
QTEST_GUILESS_MAIN(TestAccesDistant)
#include "tst_acces_distant.moc"
