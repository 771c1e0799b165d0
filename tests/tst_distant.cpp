/*
 * Exercises the remote access code against a simulated router: key and reference generation, then
 * writing and removing a WireGuard tunnel through a client session on 127.0.0.1. A new router and
 * a connected client exist for every test and every data row, so tests share no state through
 * them. Calls go through the client, while checks read the simulator's tables directly or look at
 * the commands it received. The last test adds a simulated relay, which reaches the same router
 * only once the tunnel has been written with the enrolled key.
 */
#include "app/attente.h"
#include "commun.h"
#include "remote/distant.h"
#include "remote/routeur_distant.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_client.h"
#include "simulation/cles_wireguard.h"
#include "simulation/relais_simule.h"
#include "simulation/routeur_simule.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Menu paths without a verb. The commands found in the router's log are such a path followed by a
// verb, for instance /ip/address/remove.
const QString interfaceWg = QStringLiteral("/interface/wireguard");
const QString pairsWg = QStringLiteral("/interface/wireguard/peers");
const QString adressesIp = QStringLiteral("/ip/address");
const QString filtre = QStringLiteral("/ip/firewall/filter");

// The fields are positional: tunnel address of the router, address of the relay, endpoint, public
// key of the relay. The key comes from a new pair at each call, so a test that checks it
// afterwards has to keep the returned object.
Enrolement enrolementExemple(const QString& endpoint = QStringLiteral("relais.exemple.net:51820"))
{
    return {QStringLiteral("10.66.0.7"), QStringLiteral("10.66.0.1"), endpoint,
            Distant::genererClesWireguard().publique};
}

// Looks in the simulator's tables without sending a command through the client. The comparison is
// on the exact text, and no match gives an empty list, so callers check the size before indexing.
QList<Element> elementsSur(RouteurSimule& routeur, const QString& menu, QStringView nom,
                           QStringView valeur)
{
    QList<Element> trouves;
    for (const Element& e : routeur.routeros().elements(menu)) {
        if (e.valeur(nom) == valeur)
            trouves.append(e);
    }
    return trouves;
}

// Les ordres reçus par le routeur, sans la connexion.
QStringList commandesRecues(const RouteurSimule& routeur)
{
    QStringList commandes;
    for (const PhraseRecue& p : routeur.phrasesRecues()) {
        // The first word of a phrase is the command. Its arguments are left out, so counts and
        // comparisons made on this list concern commands alone.
        if (p.mots.first() != u"/login")
            commandes.append(p.mots.first());
    }
    return commandes;
}

} // namespace

class TestDistant : public QObject {
    Q_OBJECT

    std::unique_ptr<RouteurSimule> m_routeur;
    // Declared after the router, hence destroyed before it, which is also the order cleanup
    // follows.
    std::unique_ptr<RouterOsClient> m_client;

private slots:
    void initTestCase() { preparerTest(); }

    // Qt Test runs this before every test function and every data row. The router must listen
    // first, because the client is built with the port that ecouter returns.
    void init()
    {
        m_routeur = std::make_unique<RouteurSimule>();
        const quint16 port = m_routeur->ecouter();
        m_client = std::make_unique<RouterOsClient>(QStringLiteral("127.0.0.1"), port, false);
        attendre(m_client->connect(QStringLiteral("admin"), QString()));
    }

    // Also runs after a failed test. The session is closed while the router is still there to take
    // part, and only then do the two objects go.
    void cleanup()
    {
        attendre(m_client->close());
        m_client.reset();
        m_routeur.reset();
    }

    // The literals pin the output, so a change in the hashing or in the padding shows here. The
    // length is not fixed: after the r come 16 digits for ABC123, 17 for the accents row and 11
    // for the empty source.
    void reference_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("attendue");
        QTest::newRow("série connue") << "ABC123"
                                      << "zone-1"
                                      << "r9f1db11974db96c6";
        // Same expected value as the row above: the spaces around the serial must go before it is
        // hashed.
        QTest::newRow("série entourée d'espaces") << "  ABC123 "
                                                  << "zone-1"
                                                  << "r9f1db11974db96c6";
        QTest::newRow("source vide, complétée à douze") << ""
                                                        << ""
                                                        << "rf7d82719100";
        // Octets UTF-8 pour le premier hachage, unités UTF-16 pour le second et la longueur.
        QTest::newRow("accents") << "Zoné-Ω"
                                 << ""
                                 << "rc21d67a23e87c7c56";
        QTest::newRow("hors du plan de base") << "📶"
                                              << ""
                                              << "r77191d91392ccdcb2";
    }

    void reference()
    {
        QFETCH(QString, serie);
        QFETCH(QString, id);
        QFETCH(QString, attendue);
        QCOMPARE(Distant::referencePour(serie, id), attendue);
    }

    void referenceSansSerieTireeDeLaZone()
    {
        const QString id = QStringLiteral("1718000000000");
        // A serial made of spaces counts as missing and the zone id takes its place. The result is
        // the one obtained when that id is itself the serial, and there the second argument,
        // "autre", leaves no trace.
        QCOMPARE(Distant::referencePour(QStringLiteral("   "), id),
                 Distant::referencePour(id, QStringLiteral("autre")));
        // The two ids differ only in their last digit, 0 against 1, and that must be enough to
        // change the reference. One serial is blank and the other null; both fall back on the id.
        QVERIFY(Distant::referencePour(QStringLiteral("   "), id) !=
                Distant::referencePour(QString(), QStringLiteral("1718000000001")));
    }

    void clesWireguard()
    {
        const PaireWireguard a = Distant::genererClesWireguard();
        const PaireWireguard b = Distant::genererClesWireguard();
        // Two successive calls must not return the same pair.
        QVERIFY(a.privee != b.privee);
        QVERIFY(a.publique != b.publique);
        for (const PaireWireguard& paire : {a, b}) {
            for (const QString& cle : {paire.privee, paire.publique}) {
                // 32 bytes in base64 make 11 groups of 4 characters, the last one padded: 44 in
                // all.
                QCOMPARE(cle.size(), 44);
                // By default Qt skips characters that are not base64. With this option a bad one
                // makes the decoding fail, and the result then tests false on the next check.
                const auto octets = QByteArray::fromBase64Encoding(
                    cle.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
                QVERIFY(octets);
                QCOMPARE(octets.decoded.size(), 32);
            }
            // La clé publique est bien celle de la clé privée, comme WireGuard la calcule.
            QCOMPARE(clePublique(paire.privee).value_or(QString()), paire.publique);
        }
    }

    // The rule these rows describe: leading spaces are skipped, the number at the start is read,
    // and it must be at least 7. What follows that number, such as a minor version, a beta mark or
    // a channel, does not count.
    void versionCompatible_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("compatible");
        QTest::newRow("7 stable") << "7.14.3 (stable)" << true;
        QTest::newRow("7 bêta") << "7.1beta2" << true;
        QTest::newRow("6 long terme") << "6.48.6 (long-term)" << false;
        // A high minor number does not make up for the major one: 6 is still below 7.
        QTest::newRow("6.49.10") << "6.49.10" << false;
        QTest::newRow("espaces devant") << "  7.16" << true;
        // Catches a comparison made on text, where "10" would sort before "7".
        QTest::newRow("plus tard") << "10.0" << true;
        // Thirty digits do not fit in a 64-bit integer. The conversion must not turn this overflow
        // into a refusal.
        QTest::newRow("nombre démesuré") << "123456789012345678901234567890" << true;
        // The number has to come first: the v in front is enough to refuse, although 7.14 follows.
        QTest::newRow("texte") << "v7.14" << false;
        QTest::newRow("vide") << "" << false;
    }

    void versionCompatible()
    {
        QFETCH(QString, version);
        QFETCH(bool, compatible);
        QCOMPARE(RouteurDistant::versionCompatible(version), compatible);
    }

    // Installs on a router without a tunnel, then compares what was written in four menus with the
    // keys and the enrolment given. dejaInstalle is asked before and after, so it is checked in
    // both directions.
    void installationNeuve()
    {
        const PaireWireguard cles = Distant::genererClesWireguard();
        const Enrolement enrolement = enrolementExemple();
        QVERIFY(!attendre(RouteurDistant::dejaInstalle(m_client.get())));
        attendre(RouteurDistant::installer(m_client.get(), cles, enrolement));
        QVERIFY(attendre(RouteurDistant::dejaInstalle(m_client.get())));

        const QList<Element> interfaces = elementsSur(*m_routeur, interfaceWg, u"name", u"vantrel");
        QCOMPARE(interfaces.size(), 1);
        QCOMPARE(interfaces[0].valeur(u"private-key"), cles.privee);
        QCOMPARE(interfaces[0].valeur(u"public-key"), cles.publique);
        // The port given to an interface that the installation creates itself. One that already
        // exists keeps its own, as the next test shows.
        QCOMPARE(interfaces[0].valeur(u"listen-port"), QStringLiteral("13231"));
        QCOMPARE(interfaces[0].valeur(u"comment"), QStringLiteral("Vantrel - acces a distance"));

        const QList<Element> adresses =
            elementsSur(*m_routeur, adressesIp, u"interface", u"vantrel");
        QCOMPARE(adresses.size(), 1);
        QCOMPARE(adresses[0].valeur(u"address"), QStringLiteral("10.66.0.7/16"));

        const QList<Element> pairs = elementsSur(*m_routeur, pairsWg, u"interface", u"vantrel");
        QCOMPARE(pairs.size(), 1);
        QCOMPARE(pairs[0].valeur(u"public-key"), enrolement.cleServeur);
        // The endpoint "relais.exemple.net:51820" is written as two separate fields, host and
        // port.
        QCOMPARE(pairs[0].valeur(u"endpoint-address"), QStringLiteral("relais.exemple.net"));
        QCOMPARE(pairs[0].valeur(u"endpoint-port"), QStringLiteral("51820"));
        // With /32 the peer covers the relay's address alone, not the whole /16 of the tunnel.
        QCOMPARE(pairs[0].valeur(u"allowed-address"), QStringLiteral("10.66.0.1/32"));
        // A regular packet from the router keeps the path through an address translator open, so
        // the relay can still reach it after a silence.
        QCOMPARE(pairs[0].valeur(u"persistent-keepalive"), QStringLiteral("25s"));

        // La règle passe avant celles de l'usine, qui refuseraient le relais.
        const QList<Element> regles = m_routeur->routeros().elements(filtre);
        // The test takes the first rule of the table rather than searching for it by its comment,
        // because RouterOS tries filter rules in order and the position is what matters here.
        QCOMPARE(regles.first().valeur(u"comment"), QStringLiteral("Vantrel - acces a distance"));
        // The rule accepts on two conditions together: the relay's address as source, and arrival
        // by the tunnel interface.
        QCOMPARE(regles.first().valeur(u"src-address"), QStringLiteral("10.66.0.1"));
        QCOMPARE(regles.first().valeur(u"in-interface"), QStringLiteral("vantrel"));
        QCOMPARE(regles.first().valeur(u"action"), QStringLiteral("accept"));
    }

    void installationSurConfigurationExistante()
    {
        auto& routeros = m_routeur->routeros();
        // The old interface and the two old addresses are put straight into the tables. They leave
        // nothing in the command log, which is counted further down.
        routeros.ajouter(interfaceWg, {{QStringLiteral("name"), QStringLiteral("vantrel")},
                                       {QStringLiteral("listen-port"), QStringLiteral("51999")}});
        for (const char* ancienne : {"10.66.0.3/16", "10.66.0.4/16"})
            routeros.ajouter(adressesIp,
                             {{QStringLiteral("address"), QString::fromLatin1(ancienne)},
                              {QStringLiteral("interface"), QStringLiteral("vantrel")}});

        const PaireWireguard cles = Distant::genererClesWireguard();
        attendre(RouteurDistant::installer(m_client.get(), cles, enrolementExemple()));
        // Une seconde installation remplace tout sans rien doubler.
        const PaireWireguard nouvelles = Distant::genererClesWireguard();
        attendre(RouteurDistant::installer(m_client.get(), nouvelles, enrolementExemple()));

        const QStringList commandes = commandesRecues(*m_routeur);
        // The log covers both installations. An interface of that name was there from the start,
        // so it is modified and never added.
        QVERIFY(!commandes.contains(QStringLiteral("/interface/wireguard/add")));
        QCOMPARE(commandes.count(QStringLiteral("/ip/address/remove")), 3);
        const QList<Element> interfaces = elementsSur(*m_routeur, interfaceWg, u"name", u"vantrel");
        QCOMPARE(interfaces.size(), 1);
        QCOMPARE(interfaces[0].valeur(u"private-key"), nouvelles.privee);
        // The keys are replaced but the port found on the router stays 51999, not 13231.
        QCOMPARE(interfaces[0].valeur(u"listen-port"), QStringLiteral("51999"));
        QCOMPARE(elementsSur(*m_routeur, adressesIp, u"interface", u"vantrel").size(), 1);
        QCOMPARE(elementsSur(*m_routeur, pairsWg, u"interface", u"vantrel").size(), 1);
        QCOMPARE(elementsSur(*m_routeur, filtre, u"comment", u"Vantrel - acces a distance").size(),
                 1);
        // Being unique is not enough: after the second installation the rule must again stand at
        // the head of the table.
        QCOMPARE(m_routeur->routeros().elements(filtre).first().valeur(u"comment"),
                 QStringLiteral("Vantrel - acces a distance"));
    }

    void pointDeSortieDuRelais_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("hote");
        QTest::addColumn<QString>("port");
        QTest::newRow("hôte et port") << "203.0.113.9:51820"
                                      << "203.0.113.9"
                                      << "51820";
        // Without a port in the endpoint, 13231 is used, the same number as the listening port of
        // a new interface.
        QTest::newRow("sans port") << "relais.exemple.net"
                                   << "relais.exemple.net"
                                   << "13231";
        // The host ends at the first colon and the port starts after the last one: "a:b:4500"
        // gives a and 4500, and b is dropped.
        QTest::newRow("plusieurs deux-points") << "a:b:4500"
                                               << "a"
                                               << "4500";
    }

    void pointDeSortieDuRelais()
    {
        QFETCH(QString, endpoint);
        QFETCH(QString, hote);
        QFETCH(QString, port);
        attendre(RouteurDistant::installer(m_client.get(), Distant::genererClesWireguard(),
                                           enrolementExemple(endpoint)));
        const QList<Element> pairs = elementsSur(*m_routeur, pairsWg, u"interface", u"vantrel");
        QCOMPARE(pairs.size(), 1);
        QCOMPARE(pairs[0].valeur(u"endpoint-address"), hote);
        QCOMPARE(pairs[0].valeur(u"endpoint-port"), port);
    }

    void refusDuRouteur()
    {
        Enrolement enrolement = enrolementExemple();
        // Not a valid WireGuard key, so the router refuses the peer. The error must come out of
        // the awaited installation as a RouterOsException.
        enrolement.cleServeur = QStringLiteral("pas une clé");
        try {
            attendre(RouteurDistant::installer(m_client.get(), Distant::genererClesWireguard(),
                                               enrolement));
            QFAIL("une clé refusée doit faire échouer l'installation");
        } catch (const RouterOsException& e) {
            QVERIFY(!QString::fromUtf8(e.what()).isEmpty());
        }
        // Ce qui est écrit avant le refus reste, et la désinstallation le retrouve.
        QVERIFY(attendre(RouteurDistant::dejaInstalle(m_client.get())));
        // A half-finished installation counts as installed, which is what lets the uninstallation
        // clear what was written before the refusal.
        attendre(RouteurDistant::desinstaller(m_client.get()));
        QVERIFY(!attendre(RouteurDistant::dejaInstalle(m_client.get())));
    }

    // apiActive does more than read: it switches the service on when it finds it disabled. The
    // last column is the number of set commands expected: none if it is already on, one if it was
    // off, none if there is no such service.
    void serviceApi_data()
    {
        QTest::addColumn<QString>("etat");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("ecritures");
        QTest::newRow("allumé") << "false" << true << 0;
        QTest::newRow("coupé") << "true" << true << 1;
        QTest::newRow("absent") << "" << false << 0;
    }

    void serviceApi()
    {
        QFETCH(QString, etat);
        QFETCH(bool, present);
        QFETCH(int, ecritures);
        auto& routeros = m_routeur->routeros();
        const Element api =
            elementsSur(*m_routeur, QStringLiteral("/ip/service"), u"name", u"api").first();
        // A row without a state stands for a router that lacks the service. The change is made
        // directly in the tables, so it does not add to the writes counted below.
        if (etat.isEmpty())
            routeros.retirer(QStringLiteral("/ip/service"), api.id);
        else
            routeros.modifier(QStringLiteral("/ip/service"), api.id,
                              {{QStringLiteral("disabled"), etat}});

        QCOMPARE(attendre(RouteurDistant::apiActive(m_client.get())), present);
        QCOMPARE(commandesRecues(*m_routeur).count(QStringLiteral("/ip/service/set")), ecritures);
        if (present)
            QCOMPARE(elementsSur(*m_routeur, QStringLiteral("/ip/service"), u"name", u"api")
                         .first()
                         .valeur(u"disabled"),
                     QStringLiteral("false"));
    }

    void desinstallationDeuxFois()
    {
        // The number of factory rules is read rather than written here, so the test holds whatever
        // the simulator starts with.
        const qsizetype reglesUsine = m_routeur->routeros().elements(filtre).size();
        attendre(RouteurDistant::installer(m_client.get(), Distant::genererClesWireguard(),
                                           enrolementExemple()));
        attendre(RouteurDistant::desinstaller(m_client.get()));
        QCOMPARE(m_routeur->routeros().elements(filtre).size(), reglesUsine);
        QVERIFY(elementsSur(*m_routeur, adressesIp, u"interface", u"vantrel").isEmpty());
        QVERIFY(m_routeur->routeros().elements(pairsWg).isEmpty());
        QVERIFY(m_routeur->routeros().elements(interfaceWg).isEmpty());

        // The log only grows during a test. Its size at this point separates the commands of the
        // second uninstallation from those before.
        const qsizetype avant = commandesRecues(*m_routeur).size();
        attendre(RouteurDistant::desinstaller(m_client.get()));
        const QStringList seconde = commandesRecues(*m_routeur).mid(avant);
        const QStringList quatreLectures{QStringLiteral("/ip/firewall/filter/print"),
                                         QStringLiteral("/interface/wireguard/peers/print"),
                                         QStringLiteral("/ip/address/print"),
                                         QStringLiteral("/interface/wireguard/print")};
        // With nothing left to remove, the second pass makes four reads and no write. The order is
        // compared too: rule, peer, address, then the interface that these refer to.
        QCOMPARE(seconde, quatreLectures);
    }

    // Le relais du service simulé : le tunnel ne monte qu'avec la configuration écrite par
    // l'installation avec la clé enrôlée, et seul le compte qui détient le routeur s'en sert.
    void relaisSimule()
    {
        RelaisSimule relais;
        const QString reference = Distant::referencePour(QStringLiteral("HF709B3KQ4M"), {});
        const QString moi = QStringLiteral("awa@exemple.cm");
        const PaireWireguard cles = Distant::genererClesWireguard();
        // api_port is the port the simulated router really listens on, which the client already
        // holds. The public key ties the enrolment to the pair installed further down.
        const QJsonObject champs{{QStringLiteral("reference"), reference},
                                 {QStringLiteral("nom"), QStringLiteral("Zone Akwa")},
                                 {QStringLiteral("cle_publique"), cles.publique},
                                 {QStringLiteral("api_port"), m_client->port()},
                                 {QStringLiteral("api_user"), QStringLiteral("admin")},
                                 {QStringLiteral("api_passe"), QString()}};
        const QJsonObject reponse = relais.enroler(moi, champs);
        QVERIFY(reponse.value(QStringLiteral("ok")).toBool());
        // The relay's reply is put in the order of the structure's fields, as enrolementExemple
        // does.
        const Enrolement enrolement{reponse.value(QStringLiteral("adresse_vpn")).toString(),
                                    reponse.value(QStringLiteral("serveur")).toString(),
                                    reponse.value(QStringLiteral("endpoint")).toString(),
                                    reponse.value(QStringLiteral("cle_serveur")).toString()};

        const QStringList identite{QStringLiteral("/system/identity/print")};
        QJsonObject avant = attendre(relais.commande(moi, reference, identite));
        // Enrolling is not enough: until the configuration is on the router, a command comes back
        // marked as offline.
        QCOMPARE(avant.value(QStringLiteral("hors_ligne")).toBool(), true);
        // Compared as a JSON value: a missing field would not equal false here, whereas toBool()
        // would turn it into false.
        QCOMPARE(attendre(relais.etat(moi, reference)).value(QStringLiteral("en_ligne")), false);

        attendre(RouteurDistant::installer(m_client.get(), cles, enrolement));
        const QJsonObject etat = attendre(relais.etat(moi, reference));
        QCOMPARE(etat.value(QStringLiteral("en_ligne")), true);
        QCOMPARE(etat.value(QStringLiteral("adresse_vpn")).toString(), enrolement.adresseVpn);
        // The second command aims at an id that the router does not have. Its failure must stay in
        // its own result, with the first command still answered and both results in the order
        // sent.
        const QList<QStringList> deux{
            identite, {QStringLiteral("/ip/hotspot/user/remove"), QStringLiteral("=.id=*FFFF")}};
        const QJsonArray resultats = attendre(relais.commandes(moi, reference, deux))
                                         .value(QStringLiteral("resultats"))
                                         .toArray();
        QCOMPARE(resultats.size(), 2);
        QCOMPARE(resultats[0][QStringLiteral("lignes")][0][QStringLiteral("name")].toString(),
                 QStringLiteral("MikroTik"));
        QCOMPARE(resultats[1][QStringLiteral("ok")].toBool(), false);

        // A second account may learn who holds the router, but can neither send it a command nor
        // enrol it as it is. The same fields with "reprendre" move the router over, and the first
        // account then loses it.
        const QString autre = QStringLiteral("paul@exemple.cm");
        const QJsonObject vu = relais.proprietaire(autre, reference);
        QCOMPARE(vu.value(QStringLiteral("a_moi")).toBool(), false);
        QCOMPARE(vu.value(QStringLiteral("email")).toString(), moi);
        QVERIFY(!attendre(relais.commande(autre, reference, identite))
                     .value(QStringLiteral("ok"))
                     .toBool());
        QVERIFY(!relais.enroler(autre, champs).value(QStringLiteral("ok")).toBool());
        QJsonObject reprise = champs;
        reprise.insert(QStringLiteral("reprendre"), true);
        QVERIFY(relais.enroler(autre, reprise).value(QStringLiteral("ok")).toBool());
        QCOMPARE(relais.proprietaire(moi, reference).value(QStringLiteral("a_moi")), false);

        // Le routeur désinstallé ne répond plus par le tunnel.
        attendre(RouteurDistant::desinstaller(m_client.get()));
        // Asked by the new holder, so the answer comes from the missing tunnel and not from a
        // refusal of the account.
        QCOMPARE(attendre(relais.etat(autre, reference)).value(QStringLiteral("en_ligne")), false);
    }
};

// Creates an application object without a graphical interface, which supplies the event loop that
// the awaited calls rely on.
QTEST_GUILESS_MAIN(TestDistant)
#include "tst_distant.moc"
