#include "app/attente.h"
#include "commun.h"
#include "hotspot/commentaires.h"
#include "hotspot/surveillance.h"
#include "routeros/protocole.h"
#include "routeros/routeros_client.h"
#include "simulation/activite_demo.h"
#include "simulation/donnees_demo.h"
#include "simulation/requete.h"
#include "simulation/routeur_simule.h"

#include <QSslCipher>
#include <QSslSocket>
#include <QTest>

#include <memory>

namespace {

// Ce qu'un client doit demander pour joindre API-SSL avec ou sans certificat : les suites
// anonymes ne sont offertes qu'en TLS 1.2, et OpenSSL 3 ne les accepte qu'au niveau 0.
QSslConfiguration configurationClientTls()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setBackendConfigurationOption(
        "CipherString", "HIGH:-aNULL:ADH-AES256-GCM-SHA384:ADH-AES128-GCM-SHA256:@SECLEVEL=0");
    return configuration;
}

// Un client minimal de l'API, écrit à part du vrai pour juger le simulateur sur le fil.
class Client {
public:
    bool connecter(quint16 port)
    {
        m_socket = std::make_unique<QTcpSocket>();
        m_socket->connectToHost(QHostAddress::LocalHost, port);
        return m_socket->waitForConnected(5000);
    }

    bool connecterTls(quint16 port)
    {
        auto socket = std::make_unique<QSslSocket>();
        socket->setSslConfiguration(configurationClientTls());
        socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        const bool chiffre = QTest::qWaitFor([&] { return socket->isEncrypted(); }, 5000);
        m_socket = std::move(socket);
        return chiffre;
    }

    QSslSocket* tls() const { return qobject_cast<QSslSocket*>(m_socket.get()); }

    void envoyer(const QStringList& phrase) { m_socket->write(protocole::encoderPhrase(phrase)); }

    // Les phrases de la réponse, jusqu'à « !done » ou « !fatal » (ou la fermeture).
    QList<QStringList> echanger(const QStringList& phrase)
    {
        envoyer(phrase);
        return reponse();
    }

    QList<QStringList> reponse()
    {
        QList<QStringList> phrases;
        const bool complete = QTest::qWaitFor(
            [&] {
                lire();
                while (!m_recues.isEmpty()) {
                    phrases.append(m_recues.takeFirst());
                    const QString& mot = phrases.last().first();
                    if (mot == u"!done" || mot == u"!fatal")
                        return true;
                }
                return ferme();
            },
            10000);
        if (!complete)
            qWarning("réponse incomplète");
        return phrases;
    }

    // Ce qui arrive pendant ce temps, sans rien attendre de précis.
    QList<QStringList> pendant(int ms)
    {
        QTest::qWait(ms);
        lire();
        return std::exchange(m_recues, {});
    }

    bool attendreFermeture()
    {
        return QTest::qWaitFor([&] { return ferme(); }, 5000);
    }

    bool ferme() const { return m_socket->state() == QAbstractSocket::UnconnectedState; }

    bool identifier(const QString& nom = QStringLiteral("admin"), const QString& motDePasse = {})
    {
        const auto r =
            echanger({QStringLiteral("/login"), u"=name="_qs + nom, u"=password="_qs + motDePasse});
        return r.size() == 1 && r[0] == QStringList{QStringLiteral("!done")};
    }

private:
    void lire()
    {
        m_decodeur.ajouter(m_socket->readAll());
        while (auto phrase = m_decodeur.suivante())
            m_recues.append(*phrase);
    }

    std::unique_ptr<QTcpSocket> m_socket;
    protocole::DecodeurPhrases m_decodeur;
    QList<QStringList> m_recues;
};

QStringList motsReponse(const QList<QStringList>& phrases)
{
    QStringList premiers;
    for (const QStringList& p : phrases)
        premiers.append(p.value(0));
    return premiers;
}

QString attribut(const QStringList& phrase, const QString& nom)
{
    for (const QString& mot : phrase) {
        const auto a = protocole::attribut(mot);
        if (a && a->first == nom)
            return a->second;
    }
    return {};
}

QStringList valeurs(const QList<QStringList>& phrases, const QString& nom)
{
    QStringList liste;
    for (const QStringList& p : phrases) {
        if (p.value(0) == u"!re")
            liste.append(attribut(p, nom));
    }
    return liste;
}

QList<QStringList> refus(const QStringList& messages)
{
    QList<QStringList> phrases;
    for (const QString& m : messages)
        phrases.append({QStringLiteral("!trap"), u"=message="_qs + m});
    phrases.append({QStringLiteral("!done")});
    return phrases;
}

OptionsRouteur enVersion(const QString& version)
{
    OptionsRouteur options;
    options.version = version;
    return options;
}

// Un routeur qui écoute, et un client déjà identifié.
struct Banc {
    explicit Banc(OptionsRouteur options = {})
        : routeur(std::move(options))
    {
        port = routeur.ecouter();
        if (client.connecter(port))
            identifie =
                client.identifier(routeur.options().utilisateur, routeur.options().motDePasse);
    }

    QList<QStringList> echanger(const QStringList& phrase) { return client.echanger(phrase); }

    RouteurSimule routeur;
    quint16 port = 0;
    Client client;
    bool identifie = false;
};

} // namespace

class TestSimulation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerTest(); }

    // La pile commence pleine de « vrai » ; un élément reste quand aucun « faux » n'y reste.
    void requete_data()
    {
        QTest::addColumn<QStringList>("mots");
        QTest::addColumn<QString>("retenus");
        const auto ligne = [](const char* nom, const char* mots, const char* retenus) {
            QTest::newRow(nom) << QString::fromUtf8(mots).split(u' ', Qt::SkipEmptyParts)
                               << QString::fromUtf8(retenus);
        };
        ligne("sans mot", "", "abcd");
        ligne("ou", "?type=ether ?type=vlan ?#|", "ab");
        ligne("ni l'un ni l'autre", "?type=ether ?type=vlan ?#|!", "cd");
        ligne("et puis non", "?>distance=1 ?gateway=172.16.1.1 ?#&!", "acd");
        ligne("et implicite", "?gateway=172.16.1.1 ?distance=2", "b");
        ligne("commentaire non vide", "?>comment=", "b");
        ligne("présente", "?comment", "b");
        ligne("absente", "?-comment", "acd");
        ligne("forme =nom=", "?=name=br", "c");
        ligne("nombres comparés en nombres", "?<mtu=10000", "abcd");
        ligne("plus petit", "?<mtu=1500", "d");
        ligne("ou sur la pile de départ", "?#|", "abcd");
        ligne("non sur la pile de départ", "?#!", "");
        ligne("indice en fin de mot", "?type=ether ?type=vlan ?#1", "a");
        ligne("copie du sommet", "?type=vlan ?#.!", "");
        ligne("copie par indice", "?type=ether ?type=vlan ?#1.|", "a");
        ligne("l'un de deux, et", "?comment=uplink ?gateway=10.1.1.1 ?gateway=172.16.1.1 ?#| ?#&",
              "b");
    }

    void requete()
    {
        QFETCH(QStringList, mots);
        QFETCH(QString, retenus);
        const QList<QHash<QString, QString>> elements = {
            {{"name", "ether1"},
             {"type", "ether"},
             {"mtu", "1500"},
             {"distance", "1"},
             {"gateway", "172.16.1.1"}},
            {{"name", "vlan10"},
             {"type", "vlan"},
             {"mtu", "1500"},
             {"distance", "2"},
             {"gateway", "172.16.1.1"},
             {"comment", "uplink"}},
            {{"name", "br"},
             {"type", "bridge"},
             {"mtu", "9000"},
             {"distance", "5"},
             {"gateway", "10.1.1.1"}},
            {{"name", "wg"},
             {"type", "wireguard"},
             {"mtu", "1420"},
             {"distance", "2"},
             {"gateway", "10.1.1.1"}},
        };
        const std::optional<Requete> requete = Requete::compiler(mots);
        QVERIFY(requete);
        QString obtenus;
        for (qsizetype i = 0; i < elements.size(); ++i) {
            if (requete->retient([&](const QString& nom) { return elements[i].value(nom); }))
                obtenus += QChar(char16_t(u'a' + i));
        }
        QCOMPARE(obtenus, retenus);
    }

    void requeteIllisible()
    {
        QVERIFY(!Requete::compiler({QStringLiteral("?#|x")}));
        QVERIFY(!Requete::compiler({QStringLiteral("?")}));
        QVERIFY(!Requete::compiler({QStringLiteral("?<name")}));
    }

    void identification_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("defi");
        QTest::addColumn<QString>("motDePasse");
        QTest::addColumn<QString>("envoye");
        QTest::addColumn<QString>("refus");
        QTest::newRow("en clair") << "7.16.2" << false << "s3cret"
                                  << "s3cret"
                                  << "";
        QTest::newRow("mot de passe vide") << "7.16.2" << false << ""
                                           << ""
                                           << "";
        QTest::newRow("refus moderne") << "6.49.10" << false << "s3cret"
                                       << "faux"
                                       << "invalid user name or password (6)";
        QTest::newRow("refus ancien") << "6.42.1" << false << "s3cret"
                                      << "faux"
                                      << "cannot log in";
        QTest::newRow("défi") << "6.40.8" << true << "s3cret"
                              << "s3cret"
                              << "";
        QTest::newRow("défi vide") << "6.40.8" << true << ""
                                   << ""
                                   << "";
        QTest::newRow("défi refusé") << "6.40.8" << true << "s3cret"
                                     << "faux"
                                     << "cannot log in";
    }

    void identification()
    {
        QFETCH(QString, version);
        QFETCH(bool, defi);
        QFETCH(QString, motDePasse);
        QFETCH(QString, envoye);
        QFETCH(QString, refus);
        OptionsRouteur options;
        options.motDePasse = motDePasse;
        options.connexion = defi ? ModeConnexion::Defi : ModeConnexion::Simple;
        options.version = version;
        RouteurSimule routeur(options);
        Client client;
        QVERIFY(client.connecter(routeur.ecouter()));
        auto r = client.echanger(
            {QStringLiteral("/login"), QStringLiteral("=name=admin"), u"=password="_qs + envoye});
        if (defi) {
            QCOMPARE(motsReponse(r), QStringList{QStringLiteral("!done")});
            const QString ret = attribut(r[0], QStringLiteral("ret"));
            QCOMPARE(ret.size(), 32);
            r = client.echanger({QStringLiteral("/login"), QStringLiteral("=name=admin"),
                                 u"=response="_qs + protocole::reponseDefi(ret, envoye)});
        }
        if (refus.isEmpty()) {
            QCOMPARE(r, QList<QStringList>{{QStringLiteral("!done")}});
            QCOMPARE(routeur.identificationsReussies(), 1);
            QCOMPARE(motsReponse(client.echanger({QStringLiteral("/system/identity/print")})),
                     (QStringList{QStringLiteral("!re"), QStringLiteral("!done")}));
        } else {
            QCOMPARE(r, ::refus({refus}));
            QCOMPARE(routeur.identificationsReussies(), 0);
            QCOMPARE(client.echanger({QStringLiteral("/system/identity/print")}),
                     ::refus({QStringLiteral("not logged in")}));
        }
    }

    void identificationsRefuseesSurDemande()
    {
        Banc banc;
        QVERIFY(banc.identifie);
        banc.routeur.refuserConnexions(true);
        Client autre;
        QVERIFY(autre.connecter(banc.port));
        QVERIFY(!autre.identifier());
        banc.routeur.refuserConnexions(false);
        QVERIFY(autre.identifier());
        QCOMPARE(banc.routeur.identificationsReussies(), 2);
    }

    // L'étiquette suit chaque phrase de la réponse, lignes, refus et fin compris.
    void etiquettes()
    {
        Banc banc(enVersion(QStringLiteral("7.18")));
        auto r = banc.echanger({QStringLiteral("/ip/service/print"), QStringLiteral(".tag=abc"),
                                QStringLiteral("?name=api")});
        QCOMPARE(motsReponse(r), (QStringList{QStringLiteral("!re"), QStringLiteral("!done")}));
        for (const QStringList& phrase : r)
            QCOMPARE(phrase.last(), QStringLiteral(".tag=abc"));
        r = banc.echanger({QStringLiteral("/ip/hotspot/user/print"), QStringLiteral(".tag=7")});
        QCOMPARE(r, (QList<QStringList>{{QStringLiteral("!empty"), QStringLiteral(".tag=7")},
                                        {QStringLiteral("!done"), QStringLiteral(".tag=7")}}));
        r = banc.echanger({QStringLiteral("/ip/hotspot/user/remove"), QStringLiteral("=.id=*9"),
                           QStringLiteral(".tag=x")});
        QCOMPARE(r, (QList<QStringList>{{QStringLiteral("!trap"),
                                         QStringLiteral("=message=no such item"),
                                         QStringLiteral(".tag=x")},
                                        {QStringLiteral("!done"), QStringLiteral(".tag=x")}}));
    }

    // « !empty » n'existe qu'à partir de la 7.18.
    void listeVide_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("reponse");
        QTest::newRow("7.16") << "7.16.2" << QStringList{QStringLiteral("!done")};
        QTest::newRow("7.18") << "7.18"
                              << QStringList{QStringLiteral("!empty"), QStringLiteral("!done")};
        QTest::newRow("6.49") << "6.49.10" << QStringList{QStringLiteral("!done")};
    }

    void listeVide()
    {
        QFETCH(QString, version);
        QFETCH(QStringList, reponse);
        Banc banc(enVersion(version));
        QCOMPARE(motsReponse(banc.echanger({QStringLiteral("/system/script/print")})), reponse);
    }

    void quitter()
    {
        Banc banc;
        QCOMPARE(banc.echanger({QStringLiteral("/quit")}),
                 (QList<QStringList>{
                     {QStringLiteral("!fatal"), QStringLiteral("session terminated on request")}}));
        QVERIFY(banc.client.attendreFermeture());
    }

    void utilisateursEtProfils()
    {
        Banc banc;
        QVERIFY(banc.identifie);
        auto r = banc.echanger({QStringLiteral("/ip/hotspot/user/profile/add"),
                                QStringLiteral("=name=500F-1j"),
                                QStringLiteral("=session-timeout=24h")});
        QCOMPARE(motsReponse(r), QStringList{QStringLiteral("!done")});
        const QString profil = attribut(r[0], QStringLiteral("ret"));
        QVERIFY(profil.startsWith(u'*'));
        r = banc.echanger({QStringLiteral("/ip/hotspot/user/add"), QStringLiteral("=name=k7m2pq"),
                           QStringLiteral("=password=k7m2pq"), QStringLiteral("=profile=500F-1j"),
                           QStringLiteral("=limit-uptime=01:30:00")});
        const QString id = attribut(r.value(0), QStringLiteral("ret"));
        QCOMPARE(id, QStringLiteral("*1"));

        r = banc.echanger(
            {QStringLiteral("/ip/hotspot/user/print"),
             QStringLiteral("=.proplist=.id,name,profile,limit-uptime,comment,uptime")});
        QCOMPARE(r, (QList<QStringList>{
                        {QStringLiteral("!re"), QStringLiteral("=.id=*1"),
                         QStringLiteral("=name=k7m2pq"), QStringLiteral("=profile=500F-1j"),
                         QStringLiteral("=limit-uptime=1h30m"), QStringLiteral("=uptime=0s")},
                        {QStringLiteral("!done")}}));
        QCOMPARE(valeurs(banc.echanger({QStringLiteral("/ip/hotspot/user/profile/print"),
                                        QStringLiteral("?name=500F-1j")}),
                         QStringLiteral("session-timeout")),
                 QStringList{QStringLiteral("1d")});

        // Un profil renommé : ses utilisateurs le suivent, comme sur RouterOS.
        QCOMPARE(
            motsReponse(banc.echanger({QStringLiteral("/ip/hotspot/user/profile/set"),
                                       u"=.id="_qs + profil, QStringLiteral("=name=500F-24h")})),
            QStringList{QStringLiteral("!done")});
        QCOMPARE(valeurs(banc.echanger({QStringLiteral("/ip/hotspot/user/print")}),
                         QStringLiteral("profile")),
                 QStringList{QStringLiteral("500F-24h")});

        QCOMPARE(motsReponse(banc.echanger({QStringLiteral("/ip/hotspot/user/set"),
                                            QStringLiteral("=.id=k7m2pq"),
                                            QStringLiteral("=comment=vc-123-05.17.24-Lot A")})),
                 QStringList{QStringLiteral("!done")});
        QCOMPARE(banc.routeur.routeros().elements(QStringLiteral("/ip/hotspot/user"))[0].valeur(
                     u"comment"),
                 QStringLiteral("vc-123-05.17.24-Lot A"));
        QCOMPARE(motsReponse(
                     banc.echanger({QStringLiteral("/ip/hotspot/user/remove"), u"=.id="_qs + id})),
                 QStringList{QStringLiteral("!done")});
        QVERIFY(banc.routeur.routeros().elements(QStringLiteral("/ip/hotspot/user")).isEmpty());
    }

    // Les refus de RouterOS, mot pour mot.
    void refus_data()
    {
        QTest::addColumn<QStringList>("phrase");
        QTest::addColumn<QStringList>("messages");
        const auto ligne = [](const char* nom, const QStringList& phrase, QStringList messages) {
            QTest::newRow(nom) << phrase << messages;
        };
        ligne("nom déjà pris", {"/ip/hotspot/user/add", "=name=existant"},
              {"failure: already have user with this name for this server"});
        ligne("profil inconnu", {"/ip/hotspot/user/add", "=name=x", "=profile=aucun"},
              {"input does not match any value of profile"});
        ligne("nom manquant", {"/ip/hotspot/user/add", "=password=x"},
              {"missing value(s) of argument(s) name"});
        ligne("profil en double", {"/ip/hotspot/user/profile/add", "=name=default"},
              {"failure: already have profile with such name"});
        ligne("profil par défaut", {"/ip/hotspot/user/profile/remove", "=.id=default"},
              {"failure: default profile can not be removed"});
        ligne(".id inconnu", {"/ip/hotspot/user/set", "=.id=*FF", "=comment=x"}, {"no such item"});
        ligne("sans .id", {"/ip/hotspot/user/remove"}, {"missing value(s) of argument(s) numbers"});
        ligne("propriété inconnue", {"/ip/hotspot/user/add", "=name=y", "=couleur=rouge"},
              {"unknown parameter"});
        ligne("propriété calculée", {"/ip/hotspot/user/set", "=.id=existant", "=uptime=1h"},
              {"unknown parameter"});
        ligne("commande inconnue", {"/ip/hotspot/user/frobnicate"}, {"no such command"});
        ligne("menu sans ajout", {"/ip/hotspot/active/add", "=user=x"}, {"no such command"});
        ligne("menu sans compteurs", {"/ip/hotspot/user/profile/reset-counters", "=.id=default"},
              {"no such command"});
        ligne("compteurs d'un ticket inconnu", {"/ip/hotspot/user/reset-counters", "=.id=*FF"},
              {"no such item"});
        ligne("répertoire inconnu", {"/tool/inexistant/print"},
              {"no such command or directory (tool)", "no such command prefix"});
        ligne("adresse et interface", {"/ip/address/add"},
              {"missing value(s) of argument(s) address interface"});
        ligne("interface inconnue", {"/ip/address/add", "=address=10.0.0.1/24", "=interface=eth9"},
              {"input does not match any value of interface"});
        ligne("clé illisible", {"/interface/wireguard/add", "=name=wg", "=private-key=abc"},
              {"invalid value for argument private-key"});
        ligne("pair sans interface",
              {"/interface/wireguard/peers/add", "=interface=vantrel",
               "=public-key=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="},
              {"input does not match any value of interface"});
        ligne("règle introuvable", {"/ip/firewall/filter/add", "=chain=input", "=place-before=*99"},
              {"no such item"});
    }

    void refus()
    {
        QFETCH(QStringList, phrase);
        QFETCH(QStringList, messages);
        Banc banc;
        banc.routeur.routeros().ajouter(QStringLiteral("/ip/hotspot/user"),
                                        {{QStringLiteral("name"), QStringLiteral("existant")}});
        QCOMPARE(banc.echanger(phrase), ::refus(messages));
    }

    void routerboardAbsente()
    {
        OptionsRouteur chr;
        chr.routerboard = false;
        Banc banc(chr);
        QCOMPARE(banc.echanger({QStringLiteral("/system/routerboard/print")}),
                 ::refus({QStringLiteral("no such command or directory (routerboard)"),
                          QStringLiteral("no such command prefix")}));
        QCOMPARE(valeurs(banc.echanger({QStringLiteral("/system/resource/print")}),
                         QStringLiteral("board-name")),
                 QStringList{QStringLiteral("CHR")});
        OptionsRouteur options;
        options.numeroSerie = QStringLiteral("HG509K2");
        Banc materiel(options);
        QCOMPARE(valeurs(materiel.echanger({QStringLiteral("/system/routerboard/print")}),
                         QStringLiteral("serial-number")),
                 QStringList{QStringLiteral("HG509K2")});
    }

    void versionEtDates_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("annoncee");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("wireguard");
        QTest::addColumn<QString>("duree");
        QTest::newRow("6.49") << "6.49.10"
                              << "6.49.10 (long-term)"
                              << "jul/04/2023" << false << "1w1d02:00:05";
        QTest::newRow("7.9") << "7.9"
                             << "7.9 (stable)"
                             << "jul/04/2023" << true << "1w1d2h5s";
        QTest::newRow("7.10") << "7.10"
                              << "7.10 (stable)"
                              << "2023-07-04" << true << "1w1d2h5s";
    }

    void versionEtDates()
    {
        QFETCH(QString, version);
        QFETCH(QString, annoncee);
        QFETCH(QString, date);
        QFETCH(bool, wireguard);
        QFETCH(QString, duree);
        Banc banc(enVersion(version));
        banc.routeur.routeros().horloge().regler(QDateTime(QDate(2023, 7, 4), QTime(9, 5, 7)));
        const auto horloge = banc.echanger({QStringLiteral("/system/clock/print")});
        QCOMPARE(attribut(horloge[0], QStringLiteral("date")), date);
        QCOMPARE(attribut(horloge[0], QStringLiteral("time")), QStringLiteral("09:05:07"));
        banc.routeur.routeros().horloge().avancer(3600);
        QCOMPARE(
            valeurs(banc.echanger({QStringLiteral("/system/clock/print")}), QStringLiteral("time")),
            QStringList{QStringLiteral("10:05:07")});
        QCOMPARE(valeurs(banc.echanger({QStringLiteral("/system/resource/print")}),
                         QStringLiteral("version")),
                 QStringList{annoncee});
        QCOMPARE(motsReponse(banc.echanger({QStringLiteral("/interface/wireguard/print")})).first(),
                 wireguard ? QStringLiteral("!done") : QStringLiteral("!trap"));
        banc.echanger({QStringLiteral("/ip/hotspot/user/add"), QStringLiteral("=name=k7"),
                       QStringLiteral("=limit-uptime=1w1d2h5s")});
        QCOMPARE(valeurs(banc.echanger({QStringLiteral("/ip/hotspot/user/print")}),
                         QStringLiteral("limit-uptime")),
                 QStringList{duree});
    }

    // « /system/device-mode » : à partir de 7.13, en lecture seule, le mode et ses drapeaux.
    void modeAppareil()
    {
        Banc ancien(enVersion(QStringLiteral("7.12")));
        QCOMPARE(ancien.echanger({QStringLiteral("/system/device-mode/print")}),
                 ::refus({QStringLiteral("no such command or directory (device-mode)"),
                          QStringLiteral("no such command prefix")}));
        OptionsRouteur options = enVersion(QStringLiteral("7.13"));
        options.modeAppareil = QStringLiteral("home");
        Banc banc(options);
        const auto r = banc.echanger({QStringLiteral("/system/device-mode/print"),
                                      QStringLiteral("=.proplist=mode,scheduler,hotspot,flagged")});
        QCOMPARE(r.first(), (QStringList{"!re", "=mode=home", "=scheduler=false", "=hotspot=false",
                                         "=flagged=false"}));
        QCOMPARE(banc.echanger(
                     {QStringLiteral("/system/device-mode/set"), QStringLiteral("=scheduler=yes")}),
                 ::refus({QStringLiteral("no such command")}));
    }

    // Un mode d'appareil qui coupe le planificateur : la surveillance que l'application a écrite
    // pour le forfait ne passe jamais, et un ticket daté et échu reste là.
    void surveillanceSelonLeModeAppareil_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("expire");
        QTest::newRow("enterprise") << "enterprise" << true;
        QTest::newRow("advanced") << "advanced" << true;
        QTest::newRow("home") << "home" << false;
    }

    void surveillanceSelonLeModeAppareil()
    {
        QFETCH(QString, mode);
        QFETCH(bool, expire);
        OptionsRouteur options;
        options.modeAppareil = mode;
        RouteurSimule routeur(options);
        RouterOsSimule& ros = routeur.routeros();
        ros.horloge().regler(QDateTime(QDate(2024, 5, 18), QTime(10, 20, 30)));
        const QString forfait = QStringLiteral("1 heure");
        ros.ajouter(QStringLiteral("/ip/hotspot/user/profile"), {{"name", forfait}});
        ros.ajouter(QStringLiteral("/ip/hotspot/user"), {{"name", "k7m2pq"},
                                                         {"password", "k7m2pq"},
                                                         {"profile", forfait},
                                                         {"comment", "2024-05-18 10:00:00|Lot A"}});
        RouterOsClient client(QStringLiteral("127.0.0.1"), routeur.ecouter(), false);
        attendre(client.connect(QStringLiteral("admin"), QString()));
        attendre(majSurveillance(&client, ExpMode::supprimer, forfait));
        const QList<Element> surveillances = ros.elements(QStringLiteral("/system/scheduler"));
        QCOMPARE(surveillances.size(), 1);

        ros.avancer(3600);
        QCOMPARE(ros.elements(QStringLiteral("/ip/hotspot/user")).size(), expire ? 0 : 1);
        const auto passages = ros.lu(QStringLiteral("/system/scheduler"), surveillances.first().id)
                                  ->valeur(u"run-count")
                                  .toInt();
        QCOMPARE(passages > 0, expire);
    }

    // Ce que l'installation de l'accès à distance écrit, et ce qu'elle relit.
    void accesDistant()
    {
        Banc banc;
        const QString cle = QStringLiteral("yAnz5TF+lXXJte14tji3zlMNq+hd2rYUIgJBgB3fBmk=");
        auto r = banc.echanger({QStringLiteral("/interface/wireguard/add"),
                                QStringLiteral("=name=vantrel"), u"=private-key="_qs + cle,
                                QStringLiteral("=listen-port=13231"),
                                QStringLiteral("=comment=Vantrel - acces a distance")});
        QCOMPARE(motsReponse(r), QStringList{QStringLiteral("!done")});
        r = banc.echanger(
            {QStringLiteral("/interface/wireguard/print"), QStringLiteral("?name=vantrel")});
        // La clé publique de cette clé privée, calculée à part.
        QCOMPARE(valeurs(r, QStringLiteral("public-key")),
                 QStringList{QStringLiteral("HIgo9xNzJMWLKASShiTqIybxZ0U3wGLiUeJ1PKf8ykw=")});
        r = banc.echanger({QStringLiteral("/ip/address/add"),
                           QStringLiteral("=address=10.66.0.7/16"),
                           QStringLiteral("=interface=vantrel")});
        QCOMPARE(motsReponse(r), QStringList{QStringLiteral("!done")});
        QCOMPARE(valeurs(banc.echanger({QStringLiteral("/ip/address/print"),
                                        QStringLiteral("?interface=vantrel")}),
                         QStringLiteral("network")),
                 QStringList{QStringLiteral("10.66.0.0")});
        r = banc.echanger({QStringLiteral("/interface/wireguard/peers/add"),
                           QStringLiteral("=interface=vantrel"), u"=public-key="_qs + cle,
                           QStringLiteral("=endpoint-address=relais.example"),
                           QStringLiteral("=endpoint-port=13231"),
                           QStringLiteral("=allowed-address=10.66.0.1/32"),
                           QStringLiteral("=persistent-keepalive=25s")});
        QCOMPARE(motsReponse(r), QStringList{QStringLiteral("!done")});

        const auto avant = banc.echanger(
            {QStringLiteral("/ip/firewall/filter/print"), QStringLiteral("=.proplist=.id")});
        r = banc.echanger({QStringLiteral("/ip/firewall/filter/add"),
                           QStringLiteral("=chain=input"), QStringLiteral("=action=accept"),
                           QStringLiteral("=src-address=10.66.0.1"),
                           QStringLiteral("=in-interface=vantrel"),
                           QStringLiteral("=comment=Vantrel - acces a distance"),
                           QStringLiteral("=place-before=0")});
        const QString regle = attribut(r.value(0), QStringLiteral("ret"));
        const QStringList ordre =
            valeurs(banc.echanger({QStringLiteral("/ip/firewall/filter/print"),
                                   QStringLiteral("=.proplist=.id")}),
                    QStringLiteral(".id"));
        QCOMPARE(ordre, QStringList{regle} + valeurs(avant, QStringLiteral(".id")));

        // Le service API : un « set » sur son numéro, et les booléens rendus en true/false.
        const QString api = valeurs(banc.echanger({QStringLiteral("/ip/service/print"),
                                                   QStringLiteral("?name=api")}),
                                    QStringLiteral(".id"))
                                .value(0);
        QCOMPARE(motsReponse(banc.echanger({QStringLiteral("/ip/service/set"), u"=.id="_qs + api,
                                            QStringLiteral("=disabled=yes")})),
                 QStringList{QStringLiteral("!done")});
        QCOMPARE(valeurs(banc.echanger(
                             {QStringLiteral("/ip/service/print"), QStringLiteral("?name=api")}),
                         QStringLiteral("disabled")),
                 QStringList{QStringLiteral("true")});
    }

    // Le filtre des ventes : commentaire « mikhmon » et l'un des mois demandés.
    void filtreDesVentes()
    {
        Banc banc;
        RouterOsSimule& ros = banc.routeur.routeros();
        const std::pair<const char*, const char*> scripts[] = {{"052024", "mikhmon"},
                                                               {"042024", "mikhmon"},
                                                               {"032024", "mikhmon"},
                                                               {"052024", "autre"},
                                                               {"052024", ""}};
        for (const auto& [mois, commentaire] : scripts)
            ros.ajouter(QStringLiteral("/system/script"),
                        {{QStringLiteral("owner"), QString::fromLatin1(mois)},
                         {QStringLiteral("comment"), QString::fromLatin1(commentaire)}});
        const auto r = banc.echanger(
            {QStringLiteral("/system/script/print"), QStringLiteral("=.proplist=.id,name,owner"),
             QStringLiteral("?comment=mikhmon"), QStringLiteral("?owner=052024"),
             QStringLiteral("?owner=042024"), QStringLiteral("?#|"), QStringLiteral("?#&")});
        QCOMPARE(valeurs(r, QStringLiteral("owner")),
                 (QStringList{QStringLiteral("052024"), QStringLiteral("042024")}));
        QCOMPARE(valeurs(r, QStringLiteral("name")),
                 (QStringList{QStringLiteral("script1"), QStringLiteral("script2")}));
    }

    void planificateur()
    {
        Banc banc;
        banc.routeur.routeros().horloge().regler(QDateTime(QDate(2024, 5, 18), QTime(10, 20, 30)));
        auto r = banc.echanger(
            {QStringLiteral("/system/scheduler/add"), QStringLiteral("=name=xp-k7m2pq"),
             QStringLiteral("=start-date=2024-05-18"), QStringLiteral("=interval=1d")});
        QCOMPARE(motsReponse(r), QStringList{QStringLiteral("!done")});
        r = banc.echanger({QStringLiteral("/system/scheduler/add"), QStringLiteral("=name=court"),
                           QStringLiteral("=interval=00:02:30")});
        r = banc.echanger({QStringLiteral("/system/scheduler/add"), QStringLiteral("=name=an"),
                           QStringLiteral("=interval=365d")});
        r = banc.echanger({QStringLiteral("/system/scheduler/print"),
                           QStringLiteral("=.proplist=name,start-time,interval,next-run,owner")});
        QCOMPARE(valeurs(r, QStringLiteral("start-time")),
                 (QStringList{QStringLiteral("10:20:30"), QStringLiteral("10:20:30"),
                              QStringLiteral("10:20:30")}));
        QCOMPARE(
            valeurs(r, QStringLiteral("interval")),
            (QStringList{QStringLiteral("1d"), QStringLiteral("2m30s"), QStringLiteral("52w1d")}));
        // Abrégé comme la console : le mois et le jour dans l'année, l'heure seule aujourd'hui,
        // la date entière une autre année.
        QCOMPARE(valeurs(r, QStringLiteral("next-run")),
                 (QStringList{QStringLiteral("05-19 10:20:30"), QStringLiteral("10:23:00"),
                              QStringLiteral("2025-05-18 10:20:30")}));
        QCOMPARE(valeurs(r, QStringLiteral("owner")),
                 (QStringList{QStringLiteral("admin"), QStringLiteral("admin"),
                              QStringLiteral("admin")}));
    }

    void couperApresDesPhrases()
    {
        Banc banc;
        for (int i = 0; i < 5; ++i)
            banc.routeur.routeros().ajouter(QStringLiteral("/ip/hotspot/user"),
                                            {{QStringLiteral("name"), QString::number(i)}});
        banc.routeur.couperApres(3);
        banc.client.envoyer({QStringLiteral("/ip/hotspot/user/print")});
        QVERIFY(banc.client.attendreFermeture());
        QCOMPARE(motsReponse(banc.client.pendant(0)), QStringList(3, QStringLiteral("!re")));
        // La panne ne vaut qu'une fois.
        Client suivant;
        QVERIFY(suivant.connecter(banc.port));
        QVERIFY(suivant.identifier());
        QCOMPARE(suivant.echanger({QStringLiteral("/ip/hotspot/user/print")}).size(), 6);
    }

    void couperAuProchainOrdre()
    {
        Banc banc;
        banc.routeur.couperAuProchainOrdre();
        banc.client.envoyer({QStringLiteral("/system/identity/print")});
        QVERIFY(banc.client.attendreFermeture());
        QVERIFY(banc.client.pendant(0).isEmpty());
        QCOMPARE(banc.routeur.phrasesRecues().last().mots,
                 QStringList{QStringLiteral("/system/identity/print")});
    }

    // Entre deux ordres : le client trouve la connexion fermée, le routeur en accepte d'autres.
    void couperConnexions()
    {
        Banc banc;
        banc.routeur.couperConnexions();
        QVERIFY(banc.client.attendreFermeture());
        QCOMPARE(banc.routeur.connexionsOuvertes(), 0);
        Client suivant;
        QVERIFY(suivant.connecter(banc.port));
        QVERIFY(suivant.identifier());
    }

    void muet()
    {
        Banc banc;
        banc.routeur.rendreMuet(true);
        banc.client.envoyer({QStringLiteral("/system/identity/print")});
        QVERIFY(banc.client.pendant(300).isEmpty());
        QVERIFY(!banc.client.ferme());
        banc.routeur.rendreMuet(false);
        QCOMPARE(motsReponse(banc.echanger({QStringLiteral("/system/identity/print")})),
                 (QStringList{QStringLiteral("!re"), QStringLiteral("!done")}));
    }

    void fatal()
    {
        Banc banc;
        banc.routeur.repondreFatal(QStringLiteral("out of memory"));
        QCOMPARE(banc.echanger({QStringLiteral("/system/identity/print")}),
                 (QList<QStringList>{{QStringLiteral("!fatal"), QStringLiteral("out of memory")}}));
        QVERIFY(banc.client.attendreFermeture());
        QCOMPARE(banc.routeur.connexionsOuvertes(), 0);
    }

    void commandeRefusee()
    {
        Banc banc;
        banc.routeur.refuserCommande(QStringLiteral("/ip/hotspot/user/print"),
                                     QStringLiteral("not enough permissions (9)"));
        QCOMPARE(banc.echanger({QStringLiteral("/ip/hotspot/user/print")}),
                 ::refus({QStringLiteral("not enough permissions (9)")}));
        QCOMPARE(motsReponse(banc.echanger({QStringLiteral("/ip/hotspot/active/print")})),
                 QStringList{QStringLiteral("!done")});
        banc.routeur.accepterCommande(QStringLiteral("/ip/hotspot/user/print"));
        QCOMPARE(motsReponse(banc.echanger({QStringLiteral("/ip/hotspot/user/print")})),
                 QStringList{QStringLiteral("!done")});
    }

    void journal()
    {
        Banc banc;
        Client second;
        QVERIFY(second.connecter(banc.port));
        second.echanger({QStringLiteral("/login"), QStringLiteral("=name=admin"),
                         QStringLiteral("=password=")});
        banc.echanger({QStringLiteral("/system/identity/print"), QStringLiteral(".tag=1")});
        QCOMPARE(banc.routeur.connexionsAcceptees(), 2);
        QCOMPARE(banc.routeur.connexionsOuvertes(), 2);
        QCOMPARE(banc.routeur.identificationsReussies(), 2);
        const QList<PhraseRecue>& phrases = banc.routeur.phrasesRecues();
        QCOMPARE(phrases.size(), 3);
        QCOMPARE(phrases[0].connexion, 1);
        QCOMPARE(phrases[1].connexion, 2);
        QCOMPARE(banc.routeur.phrasesRecues(1).last(),
                 (QStringList{QStringLiteral("/system/identity/print"), QStringLiteral(".tag=1")}));
    }

    void tls_data()
    {
        QTest::addColumn<bool>("certificat");
        QTest::newRow("avec certificat") << true;
        QTest::newRow("anonyme") << false;
    }

    // Un même réglage du client joint les deux formes d'API-SSL.
    void tls()
    {
        QFETCH(bool, certificat);
        RouteurSimule routeur;
        const IdentiteTls identite = genererIdentite();
        const quint16 port =
            routeur.ecouterTls(certificat ? std::optional(identite) : std::nullopt);
        QVERIFY(port != 0);
        Client client;
        QVERIFY(client.connecterTls(port));
        QVERIFY(client.identifier());
        QCOMPARE(motsReponse(client.echanger({QStringLiteral("/system/identity/print")})),
                 (QStringList{QStringLiteral("!re"), QStringLiteral("!done")}));
        if (certificat) {
            QCOMPARE(client.tls()->peerCertificate(), identite.certificat);
        } else {
            QVERIFY(client.tls()->peerCertificate().isNull());
            QCOMPARE(client.tls()->sessionProtocol(), QSsl::TlsV1_2);
            QVERIFY(client.tls()->sessionCipher().name().startsWith(u"ADH-"));
        }
    }

    // Un autre certificat sur le même port : de quoi éprouver l'épinglage du client.
    void changementDeCertificat()
    {
        RouteurSimule routeur;
        const IdentiteTls premiere = genererIdentite();
        const IdentiteTls seconde = genererIdentite();
        QVERIFY(premiere.certificat != seconde.certificat);
        const quint16 port = routeur.ecouterTls(premiere);
        Client avant;
        QVERIFY(avant.connecterTls(port));
        QCOMPARE(avant.tls()->peerCertificate(), premiere.certificat);
        routeur.changerIdentiteTls(seconde);
        Client apres;
        QVERIFY(apres.connecterTls(port));
        QCOMPARE(apres.tls()->peerCertificate(), seconde.certificat);
    }

    // Vingt mille tickets posés depuis le C++, relus en entier par l'API.
    void grandeListe()
    {
        Banc banc;
        RouterOsSimule& ros = banc.routeur.routeros();
        for (int i = 0; i < 20000; ++i) {
            const QString code = QStringLiteral("t%1").arg(i, 5, 10, QLatin1Char('0'));
            ros.ajouter(QStringLiteral("/ip/hotspot/user"),
                        {{QStringLiteral("name"), code},
                         {QStringLiteral("password"), code},
                         {QStringLiteral("comment"), QStringLiteral("vc-123-05.17.24-Lot A")}});
        }
        const auto r = banc.echanger({QStringLiteral("/ip/hotspot/user/print"),
                                      QStringLiteral("=.proplist=.id,name,comment")});
        QCOMPARE(r.size(), 20001);
        QCOMPARE(attribut(r[19999], QStringLiteral("name")), QStringLiteral("t19999"));
        QCOMPARE(attribut(r[19999], QStringLiteral(".id")), QStringLiteral("*4E20"));
        QCOMPARE(ros.elements(QStringLiteral("/ip/hotspot/user")).size(), 20000);
    }

    // Les données de démonstration suivent les formats que l'application relit.
    void demonstration()
    {
        RouteurSimule routeur;
        RouterOsSimule& ros = routeur.routeros();
        chargerDemonstration(ros);
        QStringList forfaits;
        for (const Element& profil : ros.elements(QStringLiteral("/ip/hotspot/user/profile"))) {
            forfaits.append(profil.valeur(u"name"));
            const QString script = profil.valeur(u"on-login");
            if (profil.valeur(u"name") == u"default")
                continue;
            QVERIFY(script.startsWith(u":put (\","));
            QVERIFY(script.endsWith(u"}}"));
            const QStringList morceaux = script.split(u',');
            QVERIFY(QStringList({"remc", "ntfc"}).contains(morceaux[1]));
            QVERIFY(morceaux[2].toInt() > 0);
        }
        const QDate aujourdhui = ros.horloge().maintenant().date();
        int ventesDuMois = 0;
        for (const Element& script : ros.elements(QStringLiteral("/system/script"))) {
            const QStringList champs = script.valeur(u"name").split(QStringLiteral("-|-"));
            QCOMPARE(champs.size(), 9);
            QVERIFY(forfaits.contains(champs[7]));
            const QDate jour = QDate::fromString(champs[0], Qt::ISODate);
            QCOMPARE(script.valeur(u"owner"), jour.toString(QStringLiteral("MMyyyy")));
            QCOMPARE(script.valeur(u"comment"), QStringLiteral("mikhmon"));
            QVERIFY(jour >= aujourdhui.addDays(-366) && jour <= aujourdhui);
            ventesDuMois +=
                script.valeur(u"owner") == aujourdhui.toString(QStringLiteral("MMyyyy"));
        }
        QVERIFY(ventesDuMois > 0);
        int neufs = 0;
        int enService = 0;
        QStringList codes;
        for (const Element& user : ros.elements(QStringLiteral("/ip/hotspot/user"))) {
            const QString commentaire = user.valeur(u"comment");
            codes.append(user.valeur(u"name"));
            if (commentaire.startsWith(u"vc-"))
                ++neufs;
            else if (commentaire.size() > 19 && commentaire[19] == u'|')
                ++enService;
        }
        QVERIFY(neufs > 0);
        QVERIFY(enService > 0);
        const QList<Element> actifs = ros.elements(QStringLiteral("/ip/hotspot/active"));
        QVERIFY(!actifs.isEmpty());
        for (const Element& actif : actifs)
            QVERIFY(codes.contains(actif.valeur(u"user")));
    }

    // La démonstration vit : des clients arrivent et achètent, d'autres reviennent ou partent,
    // les surveillances retirent les tickets échus, et aucun script n'échoue.
    void activiteDeDemonstration()
    {
        RouteurSimule routeur;
        RouterOsSimule& ros = routeur.routeros();
        ros.horloge().regler(QDateTime(QDate(2024, 5, 18), QTime(9, 0)));
        chargerDemonstration(ros);
        const auto compter = [&](const QString& menu, auto&& retenir) {
            const QList<Element> elements = ros.elements(menu);
            return std::count_if(elements.cbegin(), elements.cend(), retenir);
        };
        const auto tous = [](const Element&) { return true; };
        const auto neuf = [](const Element& u) { return ::ticketNeuf(u.valeur(u"comment")); };
        const QString utilisateurs = QStringLiteral("/ip/hotspot/user");
        const auto ventes = compter(QStringLiteral("/system/script"), tous);
        const auto neufs = compter(utilisateurs, neuf);
        const auto tickets = compter(utilisateurs, tous);

        // Cinq heures du routeur, une minute par pas.
        ActiviteDemo activite(ros, 60);
        qsizetype plusDeSessions = 0;
        for (int i = 0; i < 300; ++i) {
            activite.pas();
            plusDeSessions =
                std::max(plusDeSessions, ros.elements(QStringLiteral("/ip/hotspot/active")).size());
        }
        QCOMPARE(ros.horloge().maintenant().date(), QDate(2024, 5, 18));
        QVERIFY(plusDeSessions > 7);
        const auto vendus = neufs - compter(utilisateurs, neuf);
        QVERIFY(vendus > 10);
        QCOMPARE(compter(QStringLiteral("/system/script"), tous), ventes + vendus);
        QVERIFY(compter(utilisateurs, tous) < tickets);
        QCOMPARE(compter(QStringLiteral("/log"),
                         [](const Element& l) { return l.valeur(u"topics") == u"script,error"; }),
                 0);
    }
};

QTEST_MAIN(TestSimulation)
#include "tst_simulation.moc"
