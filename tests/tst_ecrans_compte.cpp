/*
 * Drives the controllers behind the sign-up, login, forgotten password and account screens against
 * a simulated service, and checks the form and phone number functions on their own. Every test
 * starts from a new Store and GestionCompte, linked to each other and pointed at the service's
 * address. A typical test sets up accounts, zones or a failure on the service side, awaits a
 * controller action, then reads the controller's state and what the service and the Store hold.
 * The session belongs to GestionCompte and not to the controllers, so it outlives a screen and is
 * shared by those built on the same account.
 */
#include "account/connexion_controleur.h"
#include "account/formulaire_inscription.h"
#include "account/gestion_compte.h"
#include "account/inscription_controleur.h"
#include "account/mon_compte_controleur.h"
#include "account/oubliee_controleur.h"
#include "account/zone_serveur.h"
#include "app/attente.h"
#include "app/store.h"
#include "commun.h"
#include "simulation/service_simule.h"
#include "zones_de_test.h"

#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

#include <memory>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// All in lower case: several tests type it with capitals or spaces and still expect to reach this
// account.
const QString email = QStringLiteral("awa@exemple.com");
const QString motDePasse = QStringLiteral("sahel 2024");
const QString numeroRefuse =
    QStringLiteral("Entrez votre numéro WhatsApp avec l'indicatif, ex : +227 90 12 34 56");
const QString codeTropCourt = QStringLiteral("Le code contient 6 chiffres.");

} // namespace

// Les contrôleurs des écrans du compte face au service simulé, dans le processus.
class TestEcransCompte : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceSimule> m_service;
    // Declared before the account, which is built on it, so the account is destroyed first.
    std::unique_ptr<Store> m_store;
    std::unique_ptr<GestionCompte> m_compte;

    // Les actions reçues par le service, dans l'ordre.
    QStringList actionsRecues() const
    {
        QStringList actions;
        for (const RequeteRecue& requete : m_service->requetesRecues())
            actions.append(requete.action);
        return actions;
    }

    // Creates the account directly in the service, then opens a session with it. A failed QVERIFY
    // leaves only this helper: the calling test goes on, already marked as failed. The login also
    // stays in the request log, which matters to tests that count requests.
    void connecter()
    {
        m_service->comptes().creerCompte(email, motDePasse);
        attendre(m_compte->connexion(email, motDePasse));
        QVERIFY(m_compte->sessionOuverte());
    }

private slots:
    void initTestCase() { preparerTest(); }

    void init()
    {
        // Comes before the Store is created. Tests that save zones are followed by others that
        // expect an empty list.
        QVERIFY(repartirDeZero());
        m_service = std::make_unique<ServiceSimule>();
        // A port of 0 means that the service is not listening. The address is read only after
        // this, once there is a port.
        QVERIFY(m_service->ecouter() != 0);
        m_store = std::make_unique<Store>();
        attendre(m_store->init());
        AccesService acces;
        acces.adresse = m_service->adresse();
        // Short limits, so that the rows where the service stays mute end quickly. They remain
        // well above the 200 ms delay of reponseApresFermeture, whose answer must still arrive.
        acces.delaiConnexion = 2s;
        acces.delaiSilence = 2s;
        m_compte = std::make_unique<GestionCompte>(*m_store, acces);
        // The link goes both ways: the account needs the Store to be built, so the Store can only
        // receive the account in a second step.
        m_store->brancherCompte(*m_compte);
    }

    // The reverse of the order in init: the account goes while the Store it was built on still
    // exists, and the service goes last.
    void cleanup()
    {
        m_compte.reset();
        m_store.reset();
        m_service.reset();
    }

    // What the rows settle together: spaces and punctuation are dropped, a leading 00 stands for
    // +, exactly eight digits with no prefix get +227, and another number without + simply gets
    // one.
    void numeroComplet_data()
    {
        QTest::addColumn<QString>("saisi");
        QTest::addColumn<QString>("numero");
        QTest::newRow("huit chiffres sans indicatif") << "90 12 34 56"
                                                      << "+22790123456";
        QTest::newRow("00 et indicatif") << "00227 90 12 34 56"
                                         << "+22790123456";
        // Eleven digits are taken as already carrying their country code, so only the + is added.
        QTest::newRow("onze chiffres sans +") << "33612345678"
                                              << "+33612345678";
        QTest::newRow("préfixe du champ") << "+227 90 12 34 56"
                                          << "+22790123456";
        QTest::newRow("ponctuation retirée") << "+227 (90) 12-34-56"
                                             << "+22790123456";
        // Without the space this is 00001234. The first 00 becomes + and the second one stays,
        // hence +001234. The prefix is handled before the length: the eight digits typed do not
        // bring +227.
        QTest::newRow("00 retiré une fois") << "0000 1234"
                                            << "+001234";
        // One digit more than the eight that call for +227, so nothing but the + is put in front.
        QTest::newRow("neuf chiffres") << "901234567"
                                       << "+901234567";
    }

    void numeroComplet()
    {
        QFETCH(QString, saisi);
        QFETCH(QString, numero);
        // The leading :: is needed because this slot has the same name as the function under test,
        // and would be found first.
        QCOMPARE(::numeroComplet(saisi), numero);
    }

    // Le premier refus l'emporte ; "" quand le formulaire peut partir.
    void controler_data()
    {
        // The columns follow the order of controler's arguments, with the expected message last.
        // Apart from the empty form, the refused rows start from valid values and spoil a single
        // field, so the message can only come from that one.
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("whatsapp");
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("refus");

        const QString prenom = QStringLiteral("Awa");
        const QString nom = QStringLiteral("Diallo");
        const QString numero = QStringLiteral("+227 90 12 34 56");
        QTest::newRow("valide") << prenom << nom << numero << email << motDePasse << QString();
        // Five fields are wrong here, and only the first name is reported.
        QTest::newRow("tout vide") << ""
                                   << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "Entrez votre prénom.";
        // Three characters as typed but one letter once the spaces are removed: the length is
        // taken after trimming.
        QTest::newRow("prénom d'une lettre entre espaces")
            << " A " << nom << numero << email << motDePasse << "Entrez votre prénom.";
        QTest::newRow("nom d'une lettre")
            << prenom << "D" << numero << email << motDePasse << "Entrez votre nom.";
        // Ten digits with the country code are accepted and the nine of the next row are refused,
        // so the limit lies between the two.
        QTest::newRow("préfixe et sept chiffres")
            << prenom << nom << "+227 9012345" << email << motDePasse << QString();
        QTest::newRow("préfixe et six chiffres")
            << prenom << nom << "+227 901234" << email << motDePasse << numeroRefuse;
        // What remains when the user leaves the field with just its prefix: it counts as no
        // number.
        QTest::newRow("préfixe seul")
            << prenom << nom << "+227 " << email << motDePasse << numeroRefuse;
        QTest::newRow("adresse sans point") << prenom << nom << numero << "awa@exemple"
                                            << motDePasse << "Entrez une adresse email valide.";
        QTest::newRow("adresse sans @") << prenom << nom << numero << "awa.exemple.com"
                                        << motDePasse << "Entrez une adresse email valide.";
        // The password is measured as typed: five spaces and a letter make six characters and
        // pass. Trimming would leave one and refuse it.
        QTest::newRow("cinq espaces et une lettre")
            << prenom << nom << numero << email << "     a" << QString();
        QTest::newRow("cinq caractères") << prenom << nom << numero << email << "sahel"
                                         << "Le mot de passe doit faire au moins 6 caractères.";
    }

    void controler()
    {
        QFETCH(QString, prenom);
        QFETCH(QString, nom);
        QFETCH(QString, whatsapp);
        QFETCH(QString, adresse);
        QFETCH(QString, mot);
        QFETCH(QString, refus);
        // The :: reaches the free function, hidden here by the slot of the same name.
        QCOMPARE(::controler(prenom, nom, whatsapp, adresse, mot), refus);
    }

    // The noun and the participle agree together: singular for 1, plural from 2.
    void zonesRecuperees_data()
    {
        QTest::addColumn<int>("nombre");
        QTest::addColumn<QString>("texte");
        QTest::newRow("une") << 1 << "1 zone récupérée";
        QTest::newRow("deux") << 2 << "2 zones récupérées";
        QTest::newRow("douze") << 12 << "12 zones récupérées";
    }

    void zonesRecuperees()
    {
        QFETCH(int, nombre);
        QFETCH(QString, texte);
        // Called on the class itself: the text depends on the number alone, not on a session or a
        // Store.
        QCOMPARE(ConnexionControleur::zonesRecuperees(nombre), texte);
    }

    // Un formulaire refusé ne part pas ; accepté, le code reçu par courrier ouvre la session.
    void inscription()
    {
        InscriptionControleur controleur(*m_compte);
        QSignalSpy inscrit(&controleur, &InscriptionControleur::inscrit);

        attendre(controleur.creerCompte(QStringLiteral("Awa"), QStringLiteral("Diallo"),
                                        QStringLiteral("+227 901234"), email, motDePasse));
        QCOMPARE(controleur.erreur(), numeroRefuse);
        // The refusal comes from the form check on this computer. The empty log shows that nothing
        // was sent, not even a request the service would have turned down.
        QVERIFY(m_service->requetesRecues().isEmpty());

        // Spaces around the first name and the address, capitals in the address, and a number
        // without a country code: this input has to be tidied before it leaves.
        attendre(controleur.creerCompte(QStringLiteral(" Awa "), QStringLiteral("Diallo"),
                                        QStringLiteral("90 12 34 56"),
                                        QStringLiteral(" Awa@Exemple.com "), motDePasse));
        QCOMPARE(controleur.erreur(), QString());
        QVERIFY(!controleur.occupe());
        QCOMPARE(controleur.etape(), 2);
        // The message shows the address without its spaces but with the capitals that were typed.
        // The account, on the other hand, is found below under the lower-case form.
        QCOMPARE(controleur.information(),
                 "Code envoyé à Awa@Exemple.com. Regardez aussi vos courriers indésirables.");
        // The body as received by the service: the eight digits have become +22790123456 and the
        // name has lost its spaces. A missing field would read as an empty string and fail the
        // comparison.
        const Json corps = m_service->dernierCorps(QStringLiteral("inscription"));
        QCOMPARE(corps.value("whatsapp", std::string()), "+22790123456");
        QCOMPARE(corps.value("prenom", std::string()), "Awa");

        const std::optional<QString> code = m_service->comptes().dernierCode(email);
        QVERIFY(code);
        // The code is given with a space on either side, as a paste may leave it, and must still
        // be accepted.
        attendre(controleur.validerCode(u' ' + *code + u' '));
        QCOMPARE(controleur.erreur(), QString());
        QCOMPARE(inscrit.size(), 1);
        QVERIFY(m_compte->sessionOuverte());
        // Un compte neuf n'a rien à ramener.
        QVERIFY(m_service->requetes(QStringLiteral("zones_lire")).isEmpty());
    }

    // Refusée, l'inscription reste au formulaire ; un code faux laisse l'étape 2, sans session,
    // et « Corriger » revient au formulaire sans l'erreur.
    void inscriptionRefusee()
    {
        // The address is already taken, so the first attempt is refused by the service itself and
        // not by the form.
        m_service->comptes().creerCompte(email, motDePasse);
        InscriptionControleur controleur(*m_compte);
        QSignalSpy inscrit(&controleur, &InscriptionControleur::inscrit);
        const auto creer = [&] {
            attendre(controleur.creerCompte(QStringLiteral("Awa"), QStringLiteral("Diallo"),
                                            QStringLiteral("+227 90 12 34 56"), email, motDePasse));
        };
        creer();
        QCOMPARE(controleur.etape(), 1);
        QVERIFY(!controleur.erreur().isEmpty());
        QVERIFY(!controleur.occupe());

        // The imposed answer accepts the sign-up although the account exists. It is the way to
        // step 2 in this test, with no real registration behind it.
        m_service->imposerCorps(R"({"ok":true})");
        creer();
        QCOMPARE(controleur.etape(), 2);
        // A refusal without a message: the text then comes from the screen, hence the fixed
        // wording expected below.
        m_service->imposerCorps(R"({"ok":false})");
        attendre(controleur.validerCode(QStringLiteral("123456")));
        QCOMPARE(controleur.erreur(), "Code refusé.");
        QCOMPARE(controleur.etape(), 2);
        QVERIFY(!controleur.occupe());
        QVERIFY(!m_compte->sessionOuverte());
        QCOMPARE(inscrit.size(), 0);

        controleur.corriger();
        QCOMPARE(controleur.etape(), 1);
        QCOMPARE(controleur.erreur(), QString());
    }

    // Un code de cinq chiffres, sur chaque étape à code : refusé sans requête.
    void codeIncomplet_data()
    {
        // A single flag chooses which of the two controllers is taken to its code step; the other
        // is built but stays idle.
        QTest::addColumn<bool>("inscription");
        QTest::newRow("inscription") << true;
        QTest::newRow("mot de passe oublié") << false;
    }

    void codeIncomplet()
    {
        QFETCH(bool, inscription);
        m_service->comptes().creerCompte(email, motDePasse);
        InscriptionControleur inscrire(*m_compte);
        OublieeControleur oubli(*m_compte);
        if (inscription) {
            // The account already exists for the benefit of the forgotten password case, so the
            // sign-up needs an imposed answer to get past step 1.
            m_service->imposerCorps(R"({"ok":true})");
            attendre(inscrire.creerCompte(QStringLiteral("Awa"), QStringLiteral("Diallo"),
                                          QStringLiteral("+227 90 12 34 56"), email, motDePasse));
            QCOMPARE(inscrire.etape(), 2);
        } else {
            attendre(oubli.demanderCode(email));
            QCOMPARE(oubli.etape(), 2);
        }
        // Taken once step 2 is reached, after the request that led there. An identical list at the
        // end proves that the short code was stopped before any request.
        const QStringList avant = actionsRecues();

        // Both codes are six characters long counting the space, but five digits without it. A
        // length check made before trimming would let them through.
        if (inscription)
            attendre(inscrire.validerCode(QStringLiteral("12345 ")));
        else
            attendre(
                oubli.changerMotDePasse(QStringLiteral(" 12345"), QStringLiteral("neuf 2025")));
        // The two controllers are siblings with no conversion between them. The cast gives the
        // conditional their common base as its type, and the result is a reference, not a copy.
        const ControleurCompte& ecran =
            inscription ? static_cast<const ControleurCompte&>(inscrire) : oubli;
        QCOMPARE(ecran.erreur(), codeTropCourt);
        QCOMPARE(actionsRecues(), avant);
    }

    // Les refus de la connexion : le message du service, ou le texte de l'écran. Une réponse
    // acceptée sans jeton n'ouvre pas de session : c'est un refus. Un service en panne (erreur
    // 500, page HTML, n'importe quoi, rien du tout) finit aussi en texte français, l'écran rendu,
    // et la zone déjà sur cet ordinateur reste là.
    void connexionRefusee_data()
    {
        using Derive = ServiceSimule::Derive;
        // Besides the password, a row can impose a reply body, choose a fault or stop the service;
        // the neutral values are an empty body, Aucune and false. The fault travels as an int and
        // is cast back in the test.
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QByteArray>("corps");
        QTest::addColumn<int>("derive");
        QTest::addColumn<bool>("arrete");
        QTest::addColumn<QString>("erreur");
        const int aucune = static_cast<int>(Derive::Aucune);
        QTest::newRow("mot de passe faux") << "sahel 2023" << QByteArray() << aucune << false
                                           << "Email ou mot de passe incorrect.";
        // The service says yes but gives no token. The screen must treat this as a failure and
        // supply its own text, since the reply contains no message.
        QTest::newRow("accepté sans jeton") << motDePasse << QByteArray(R"({"ok":true})")
                                            << aucune << false << "Connexion refusée.";
        QTest::newRow("refus sans message") << motDePasse << QByteArray(R"({"ok":false})")
                                            << aucune << false << "Connexion refusée.";
        // Nothing listens at the address any more, and that is reported as a missing connection.
        // The rows further down, where a service is there but answers badly or not at all, say
        // "Serveur injoignable." instead.
        QTest::newRow("service arrêté")
            << motDePasse << QByteArray() << aucune << true << "Pas de connexion Internet.";
        // Here the text shown is about the server's own error, unlike the HTML page or the cut
        // reply, which give the general message.
        QTest::newRow("erreur 500") << motDePasse << QByteArray()
                                    << static_cast<int>(Derive::Erreur500) << false
                                    << "Erreur interne du serveur.";
        QTest::newRow("page HTML") << motDePasse << QByteArray()
                                   << static_cast<int>(Derive::PageHtml) << false
                                   << "Serveur injoignable.";
        // The first byte can begin neither a JSON text nor a UTF-8 character, so the reply cannot
        // be read, and the raw parsing error must not reach the screen.
        QTest::newRow("n'importe quoi") << motDePasse << QByteArray("\x89PNG\r\n\x1a\n\0\xff")
                                        << aucune << false << "Serveur injoignable.";
        QTest::newRow("coupé en cours") << motDePasse << QByteArray()
                                        << static_cast<int>(Derive::CoupureEnCours) << false
                                        << "Serveur injoignable.";
        QTest::newRow("muet") << motDePasse << QByteArray() << static_cast<int>(Derive::Muet)
                              << false << "Serveur injoignable.";
    }

    void connexionRefusee()
    {
        QFETCH(QString, mot);
        QFETCH(QByteArray, corps);
        QFETCH(int, derive);
        QFETCH(bool, arrete);
        QFETCH(QString, erreur);
        // Saved before the login so that the end of the test can show that a failure leaves the
        // local list alone.
        attendre(m_store->enregistrerRouteurs({zone(QStringLiteral("ici"))}));
        m_service->comptes().creerCompte(email, motDePasse);
        // An empty body means that nothing is imposed and the service gives its normal answer.
        if (!corps.isEmpty())
            m_service->imposerCorps(corps);
        if (derive != static_cast<int>(ServiceSimule::Derive::Aucune))
            m_service->deriver(static_cast<ServiceSimule::Derive>(derive));
        if (arrete)
            m_service->arreter();

        ConnexionControleur controleur(*m_compte, *m_store);
        QSignalSpy connecte(&controleur, &ConnexionControleur::connecte);
        attendre(controleur.seConnecter(email, mot));
        QCOMPARE(controleur.erreur(), erreur);
        QVERIFY(!controleur.occupe());
        QVERIFY(!m_compte->sessionOuverte());
        QCOMPARE(connecte.size(), 0);
        QCOMPARE(ids(m_store->routeurs()), QStringList{QStringLiteral("ici")});
        // The id alone would not reveal a zone that was rewritten, so its password is checked as
        // well.
        QCOMPARE(m_store->routeurs().first().motDePasse, QStringLiteral("secret-ici"));
    }

    // Sur une deuxième machine dont la liste a déjà une des zones du compte : seules les zones
    // ajoutées comptent, et la zone locale n'est pas remplacée.
    void connexionRamene_data()
    {
        // The toast counts the zones added, not those of the account: with a and b on the server
        // and a already here, one is announced. With nothing to add there is no toast at all.
        QTest::addColumn<QStringList>("serveur");
        QTest::addColumn<QStringList>("locales");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<QStringList>("liste");
        QTest::newRow("une ajoutée") << QStringList{"a", "b"} << QStringList{"a"}
                                     << QStringList{"1 zone récupérée"} << QStringList{"a", "b"};
        // Four zones on the account, d already here: three are announced. The local zone keeps the
        // head of the list and the others follow in the server's order, hence d, a, b, c.
        QTest::newRow("trois ajoutées")
            << QStringList{"a", "b", "c", "d"} << QStringList{"d"}
            << QStringList{"3 zones récupérées"} << QStringList{"d", "a", "b", "c"};
        QTest::newRow("aucune ajoutée")
            << QStringList{"a"} << QStringList{"a"} << QStringList{} << QStringList{"a"};
    }

    void connexionRamene()
    {
        QFETCH(QStringList, serveur);
        QFETCH(QStringList, locales);
        QFETCH(QStringList, toasts);
        QFETCH(QStringList, liste);
        m_service->comptes().creerCompte(email, motDePasse);
        // The zones are placed directly in the account, in the form the service stores, without
        // going through an upload.
        for (const QString& id : serveur)
            m_service->comptes().ajouterZone(email, versServeur(zone(id), {}));
        QList<Routeur> ici;
        // The local copy has the same id but another name. That name tells afterwards which of the
        // two copies was kept.
        for (const QString& id : locales)
            ici.append(zone(id, QStringLiteral("Locale ") + id));
        attendre(m_store->enregistrerRouteurs(ici));

        ConnexionControleur controleur(*m_compte, *m_store);
        QSignalSpy toast(&controleur, &ConnexionControleur::toast);
        QSignalSpy connecte(&controleur, &ConnexionControleur::connecte);
        attendre(controleur.seConnecter(QStringLiteral(" AWA@exemple.com"), motDePasse));
        QCOMPARE(controleur.erreur(), QString());
        QCOMPARE(connecte.size(), 1);
        QStringList recus;
        // The text is the first argument of each recorded signal. Comparing the whole list checks
        // the wording and the number of toasts at once.
        for (const QList<QVariant>& signal : toast)
            recus.append(signal.at(0).toString());
        QCOMPARE(recus, toasts);
        QCOMPARE(ids(m_store->routeurs()), liste);
        // The first zone must be the local one, still under its local name: the server's copy did
        // not overwrite it.
        QCOMPARE(m_store->routeurs().first().nom, QStringLiteral("Locale ") + locales.first());
    }

    // Une zone illisible du compte, ou le service coupé pendant la lecture des zones : rien
    // n'est écrit, la session reste et l'écran avance en le disant.
    void restaurationManquee_data()
    {
        QTest::addColumn<bool>("coupure");
        QTest::newRow("zone illisible") << false;
        QTest::newRow("service coupé pendant la lecture") << true;
    }

    void restaurationManquee()
    {
        QFETCH(bool, coupure);
        m_service->comptes().creerCompte(email, motDePasse);
        Json illisible = versServeur(zone(QStringLiteral("b")), {});
        // Text where a number is expected makes this zone unreadable. Zone a, beside it, is valid
        // and yet is not kept either: the list is restored whole or not at all.
        illisible["port"] = "huit mille";
        m_service->comptes().ajouterZone(email, versServeur(zone(QStringLiteral("a")), {}));
        // The long delay holds back the reply to zones_lire, leaving time to stop the service
        // after the login and before the zones arrive.
        if (!coupure)
            m_service->comptes().ajouterZone(email, illisible);
        else
            m_service->retarder(QStringLiteral("zones_lire"), 5s);

        ConnexionControleur controleur(*m_compte, *m_store);
        QSignalSpy toast(&controleur, &ConnexionControleur::toast);
        QSignalSpy connecte(&controleur, &ConnexionControleur::connecte);
        // The task is kept instead of awaited at once. A QCoro task starts running when it is
        // called, so the test can step in while the login is under way.
        QCoro::Task<> connexion = controleur.seConnecter(email, motDePasse);
        if (coupure) {
            // Turns the event loop until the request for the zones has arrived. Stopping any
            // earlier could break the login itself, which is another case.
            QTRY_VERIFY(!m_service->requetes(QStringLiteral("zones_lire")).isEmpty());
            m_service->arreter();
        }
        // A task cannot be copied, so it is moved into the wait.
        attendre(std::move(connexion));
        QCOMPARE(toast.size(), 1);
        QCOMPARE(toast.at(0).at(0).toString(),
                 "Vos zones n'ont pas pu être récupérées pour l'instant.");
        // connecte is emitted despite the toast: failing to fetch the zones does not undo the
        // login.
        QCOMPARE(connecte.size(), 1);
        QVERIFY(m_compte->sessionOuverte());
        QVERIFY(m_store->routeurs().isEmpty());
    }

    // L'écran fermé pendant l'attente : la réponse arrive sur un contrôleur détruit et n'y
    // touche pas (les sanitiseurs le vérifient) ; la session, elle, est ouverte.
    void reponseApresFermeture()
    {
        m_service->comptes().creerCompte(email, motDePasse);
        // The delay keeps the reply on its way long enough for the controller to be destroyed
        // before it arrives.
        m_service->retarder(QStringLiteral("connexion"), 200ms);
        auto controleur = std::make_unique<ConnexionControleur>(*m_compte, *m_store);
        // Unlike seConnecter, which the other tests await, entrer is launched and left to run. The
        // controller is busy as soon as the call returns.
        controleur->entrer(email, motDePasse);
        QVERIFY(controleur->occupe());
        // Déjà occupé : le second appui ne part pas.
        controleur->entrer(email, motDePasse);
        controleur.reset();
        // The session is held by GestionCompte, which is still alive, so the login can finish
        // without the screen that asked for it.
        QVERIFY(QTest::qWaitFor([this] { return m_compte->sessionOuverte(); }, 5000));
        // Leaves the event loop a little more time, so that a late access to the destroyed
        // controller or a stray request would show up before the final checks.
        QTest::qWait(100);
        // Two presses, one request: the second was ignored because the first was still in
        // progress.
        QCOMPARE(m_service->requetes(QStringLiteral("connexion")).size(), 1);
        // Fetching the zones is the controller's next step after the login. With the controller
        // gone, that step must not start.
        QVERIFY(m_service->requetes(QStringLiteral("zones_lire")).isEmpty());
    }

    // Le mot de passe oublié : le code du courrier et le nouveau mot de passe ouvrent la session.
    void motDePasseOublie()
    {
        m_service->comptes().creerCompte(email, motDePasse);
        OublieeControleur oubli(*m_compte);
        QSignalSpy change(&oubli, &OublieeControleur::change);
        // Capitals and a trailing space, yet the code must be issued for the account under its
        // lower-case address.
        attendre(oubli.demanderCode(QStringLiteral("Awa@exemple.com ")));
        QCOMPARE(oubli.etape(), 2);
        QVERIFY(!oubli.information().isEmpty());
        const std::optional<QString> code = m_service->comptes().dernierCode(email);
        QVERIFY(code);

        // Right code, password too short: four characters out of the six required.
        attendre(oubli.changerMotDePasse(*code, QStringLiteral("neuf")));
        QCOMPARE(oubli.erreur(), "Le mot de passe doit faire au moins 6 caractères.");
        // This time the password is good and the code is wrong. The controller must be free again
        // and must not have announced a change.
        attendre(oubli.changerMotDePasse(QStringLiteral("000000"), QStringLiteral("neuf 2025")));
        QVERIFY(!oubli.erreur().isEmpty());
        QVERIFY(!oubli.occupe());
        QCOMPARE(change.size(), 0);

        // The same code as at the first attempt: neither the password refused for its length nor
        // the wrong code has used it up.
        attendre(oubli.changerMotDePasse(*code, QStringLiteral("neuf 2025")));
        QCOMPARE(oubli.erreur(), QString());
        QCOMPARE(change.size(), 1);

        // Proves the change on the service side: the old password no longer opens a session, the
        // new one does.
        ConnexionControleur connexion(*m_compte, *m_store);
        attendre(connexion.seConnecter(email, motDePasse));
        QVERIFY(!m_compte->sessionOuverte());
        attendre(connexion.seConnecter(email, QStringLiteral("neuf 2025")));
        QCOMPARE(connexion.erreur(), QString());
        QVERIFY(m_compte->sessionOuverte());
    }

    // La demande passe à l'étape 2 même refusée : son message devient l'information.
    void oubliHorsLigne()
    {
        m_service->arreter();
        OublieeControleur oubli(*m_compte);
        attendre(oubli.demanderCode(email));
        // Unlike a refused sign-up, which stays at step 1, the request moves on even without a
        // connection, and the error stays empty.
        QCOMPARE(oubli.etape(), 2);
        QCOMPARE(oubli.information(), "Pas de connexion Internet.");
        QCOMPARE(oubli.erreur(), QString());
    }

    void actualiser_data()
    {
        QTest::addColumn<bool>("arrete");
        QTest::addColumn<QString>("resultat");
        QTest::newRow("sauvegardées") << false << "Vos zones sont sauvegardées sur votre compte.";
        // The same stopped service reads "Pas de connexion Internet." on the login screen. This
        // screen has its own wording.
        QTest::newRow("service arrêté") << true << "Serveur injoignable.";
    }

    void actualiser()
    {
        QFETCH(bool, arrete);
        QFETCH(QString, resultat);
        // The session has to be opened while the service is still running; the row that stops it
        // does so later.
        connecter();
        attendre(m_store->enregistrerRouteurs({zone(QStringLiteral("a"))}));
        MonCompteControleur controleur(*m_compte, *m_store);
        QCOMPARE(controleur.email(), email);
        // The count comes from the local list, before any refresh has been asked for.
        QCOMPARE(controleur.nombreZones(), 1);
        if (arrete)
            m_service->arreter();
        attendre(controleur.rafraichir());
        QVERIFY(!controleur.occupe());
        QCOMPARE(controleur.resultat(), resultat);
        if (!arrete)
            QCOMPARE(m_service->comptes().zonesDe(email).size(), 1);
    }

    // Sans zone ici, le départ n'envoie rien : la liste du compte reste entière.
    void departSansZone()
    {
        connecter();
        // This zone exists on the account only. It is the one that would be lost if an empty local
        // list were sent in its place.
        m_service->comptes().ajouterZone(email, versServeur(zone(QStringLiteral("a")), {}));
        MonCompteControleur controleur(*m_compte, *m_store);
        QSignalSpy deconnecte(&controleur, &MonCompteControleur::deconnecte);
        // Clears the traces of the login, so that the check on zones_ecrire concerns the departure
        // alone.
        m_service->oublierRequetes();
        attendre(controleur.quitter());
        QCOMPARE(deconnecte.size(), 1);
        QVERIFY(m_service->requetes(QStringLiteral("zones_ecrire")).isEmpty());
        QVERIFY(!m_compte->sessionOuverte());
        QVERIFY(m_store->routeurs().isEmpty());
        QCOMPARE(m_service->comptes().zonesDe(email).size(), 1);
    }

    // Le départ avec des zones : elles partent sur le compte, puis la liste se vide. Service
    // arrêté : elles restent ici avec la session, et l'écran le dit.
    void departAvecZones_data()
    {
        QTest::addColumn<bool>("arrete");
        QTest::newRow("service joint") << false;
        QTest::newRow("service arrêté") << true;
    }

    void departAvecZones()
    {
        QFETCH(bool, arrete);
        connecter();
        attendre(
            m_store->enregistrerRouteurs({zone(QStringLiteral("a")), zone(QStringLiteral("b"))}));
        MonCompteControleur controleur(*m_compte, *m_store);
        QSignalSpy deconnecte(&controleur, &MonCompteControleur::deconnecte);
        // Stopped only after the session is open and the zones are saved: it is the upload on
        // departure that fails, not the preparation.
        if (arrete)
            m_service->arreter();
        attendre(controleur.quitter());
        // The local list is emptied only once the zones are on the account. If the upload fails,
        // nothing may change: same zones, same session, no signal, and a controller ready for
        // another try.
        if (arrete) {
            QVERIFY(!controleur.occupe());
            QCOMPARE(deconnecte.size(), 0);
            QCOMPARE(controleur.resultat(), "Serveur injoignable.");
            // The outer parentheses are needed: the preprocessor would take the comma between the
            // braces for a separator of macro arguments.
            QCOMPARE(ids(m_store->routeurs()), (QStringList{"a", "b"}));
            QCOMPARE(controleur.nombreZones(), 2);
            QVERIFY(m_compte->sessionOuverte());
        } else {
            // Everything moved: two zones on the account, none here, and the count shown by the
            // screen follows the emptied list.
            QCOMPARE(deconnecte.size(), 1);
            QCOMPARE(m_service->comptes().zonesDe(email).size(), 2);
            QVERIFY(m_store->routeurs().isEmpty());
            QCOMPARE(controleur.nombreZones(), 0);
            QVERIFY(!m_compte->sessionOuverte());
        }
    }
};

// No graphical interface is needed, since the controllers are driven without their screens; the
// application object still provides the event loop for the network and the timers.
QTEST_GUILESS_MAIN(TestEcransCompte)
#include "tst_ecrans_compte.moc"
