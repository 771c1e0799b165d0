#include "app/attente.h"
#include "app/store.h"
#include "routeros/routeros_client.h"
#include "simulation/routeur_simule.h"
#include "sites/donnees.h"
#include "vouchers/reglages_site_controleur.h"

#include "commun.h"
#include "lecture_pdf.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

Routeur zoneAkwa()
{
    Routeur r;
    r.id = QStringLiteral("1700000000000000");
    r.nom = QStringLiteral("Akwa Nord");
    r.hote = QStringLiteral("192.168.88.1");
    r.port = 8729;
    return r;
}

QString cleOptions() { return QStringLiteral("ticket.") + zoneAkwa().id; }

// Le texte rangé des options tel qu'il est dans les préférences, sans passer par le Store.
QVariant optionsBrutes() { return QSettings().value(cleOptions()); }

// Un fichier de la taille donnée dans le dossier, rempli d'octets qui changent.
QString fichierDe(const QTemporaryDir& dossier, qint64 taille, const QString& nom)
{
    const QString chemin = dossier.filePath(nom);
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return {};
    QByteArray octets(taille, Qt::Uninitialized);
    for (qint64 i = 0; i < taille; ++i)
        octets[i] = char(i * 31 % 251);
    fichier.write(octets);
    return chemin;
}

// Des propriétés d'un profil de serveur du hotspot, posées sur le routeur sans passer par l'API.
void poserProfil(RouteurSimule& routeur, const QString& nom,
                 const QList<std::pair<QString, QString>>& valeurs)
{
    Menu* menu = routeur.routeros().menu(QStringLiteral("/ip/hotspot/profile"));
    for (Element element : menu->elements()) {
        if (element.valeur(u"name") != nom)
            continue;
        for (const auto& [propriete, valeur] : valeurs)
            element.definir(propriete, valeur);
        menu->remplacer(element);
    }
}

QString loginByDe(RouteurSimule& routeur, const QString& nom)
{
    for (const Element& element :
         routeur.routeros().elements(QStringLiteral("/ip/hotspot/profile"))) {
        if (element.valeur(u"name") == nom)
            return element.valeur(u"login-by");
    }
    return {};
}

} // namespace

class TestReglages : public QObject {
    Q_OBJECT

private:
    Store* m_store = nullptr;

    // Le contrôleur comme le QML le crée : la zone posée, puis componentComplete.
    std::unique_ptr<ReglagesSiteControleur> ouvrir(const Routeur& zone = zoneAkwa())
    {
        auto controleur = std::make_unique<ReglagesSiteControleur>();
        controleur->setZone(zone);
        controleur->componentComplete();
        return controleur;
    }

private slots:
    void initTestCase()
    {
        preparerTest();
        m_store = new Store(QStringLiteral("Vantrel-tests"), this);
        Store::definirInstance(m_store);
        attendre(m_store->init());
    }

    void init()
    {
        QSettings().remove(cleOptions());
        m_store->setLogoTicket(zoneAkwa().id, std::nullopt);
    }

    void cleanupTestCase() { attendre(m_store->enregistrerRouteurs({})); }

    // Une zone qui n'a rien rangé : les valeurs par défaut, et l'ouverture n'écrit rien.
    void zoneSansOptions()
    {
        const auto reglages = ouvrir();
        QCOMPARE(reglages->resumeModele(), QStringLiteral("Classique"));
        QCOMPARE(reglages->resumeImpression(), QStringLiteral("Noir et blanc"));
        QCOMPARE(reglages->resumeLogo(), QStringLiteral("Aucun logo"));
        QCOMPARE(reglages->resumeElements(), QStringLiteral("4 sur 6 éléments affichés"));
        QCOMPARE(reglages->piedDePage(), QStringLiteral("Halvory Technologies"));
        QCOMPARE(reglages->resumePied(), QStringLiteral("Halvory Technologies"));
        QCOMPARE(reglages->resumeCouleur(), QStringLiteral("Couleur 1 sur 6"));
        QCOMPARE(reglages->adresse(), QStringLiteral("192.168.88.1:8729"));
        QVERIFY(!reglages->aLogo());
        reglages->setPiedDePage(QStringLiteral("Halvory Technologies"));
        QVERIFY(!optionsBrutes().isValid());
    }

    // Chaque changement est écrit aussitôt, dans son seul champ, et notifié.
    void chaqueChangementEstEcrit_data()
    {
        QTest::addColumn<QByteArray>("propriete");
        QTest::addColumn<QVariant>("valeur");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("rangee");

        QTest::newRow("modèle") << QByteArray("modele") << QVariant(3) << "modele"
                                << "3";
        QTest::newRow("ticket de caisse") << QByteArray("modele") << QVariant(6) << "modele"
                                          << "6";
        QTest::newRow("couleur") << QByteArray("impressionCouleur") << QVariant(true) << "coul"
                                 << "true";
        QTest::newRow("teinte") << QByteArray("couleur") << QVariant(4) << "couleur"
                                << "4";
        QTest::newRow("logo") << QByteArray("afficherLogo") << QVariant(false) << "logo"
                              << "false";
        QTest::newRow("zone") << QByteArray("afficherZone") << QVariant(false) << "zone"
                              << "false";
        QTest::newRow("forfait") << QByteArray("afficherForfait") << QVariant(true) << "forfait"
                                 << "true";
        QTest::newRow("durée") << QByteArray("afficherDuree") << QVariant(false) << "duree"
                               << "false";
        QTest::newRow("validité") << QByteArray("afficherValidite") << QVariant(true) << "validite"
                                  << "true";
        QTest::newRow("prix") << QByteArray("afficherPrix") << QVariant(false) << "prix"
                              << "false";
        QTest::newRow("téléphone") << QByteArray("afficherTelephone") << QVariant(false) << "tel"
                                   << "false";
        QTest::newRow("code QR") << QByteArray("codeQr") << QVariant(true) << "qr"
                                 << "true";
        QTest::newRow("adresse du portail")
            << QByteArray("adressePortail") << QVariant(QStringLiteral("login.wifi:8080"))
            << "portail"
            << "\"login.wifi:8080\"";
        // Le texte tel qu'il est tapé : les espaces restent.
        QTest::newRow("pied") << QByteArray("piedDePage") << QVariant(QStringLiteral(" Akwa  "))
                              << "pied"
                              << "\" Akwa  \"";
    }

    void chaqueChangementEstEcrit()
    {
        QFETCH(QByteArray, propriete);
        QFETCH(QVariant, valeur);
        QFETCH(QString, cle);
        QFETCH(QString, rangee);

        const auto reglages = ouvrir();
        QSignalSpy notifie(reglages.get(), &ReglagesSiteControleur::optionsChanged);
        QVERIFY(reglages->setProperty(propriete.constData(), valeur));
        QCOMPARE(notifie.size(), 1);
        QCOMPARE(reglages->property(propriete.constData()), valeur);

        nlohmann::ordered_json attendu = OptionsTicket().toJson();
        attendu[cle.toStdString()] = nlohmann::json::parse(rangee.toStdString());
        QCOMPARE(optionsBrutes().toString(), QString::fromStdString(attendu.dump()));
        QCOMPARE(ouvrir()->options(), reglages->options());
    }

    void resumes()
    {
        const auto reglages = ouvrir();
        reglages->setModele(3);
        QCOMPARE(reglages->resumeModele(), QStringLiteral("Détaillé"));
        reglages->setImpressionCouleur(true);
        QCOMPARE(reglages->resumeImpression(), QStringLiteral("Couleur"));
        reglages->setAfficherForfait(true);
        reglages->setAfficherPrix(false);
        reglages->setAfficherTelephone(false);
        QCOMPARE(reglages->resumeElements(), QStringLiteral("3 sur 6 éléments affichés"));
        reglages->setPiedDePage(QString());
        QCOMPARE(reglages->resumePied(), QStringLiteral("Non défini"));
    }

    // Une couleur rangée hors de la palette se montre ramenée dedans, comme elle s'imprime.
    void couleurRangeeHorsPalette()
    {
        m_store->setOptionsTicket(zoneAkwa().id, OptionsTicket().copie({.couleurIndex = 9}));
        const auto reglages = ouvrir();
        QCOMPARE(reglages->couleur(), 5);
        QCOMPARE(reglages->resumeCouleur(), QStringLiteral("Couleur 6 sur 6"));
    }

    // Couper la couleur garde la teinte choisie : la rallumer la retrouve.
    void couleurCoupeeGardeSaTeinte()
    {
        const auto reglages = ouvrir();
        reglages->setImpressionCouleur(true);
        reglages->setCouleur(3);
        reglages->setImpressionCouleur(false);
        QCOMPARE(m_store->optionsTicket(zoneAkwa().id).couleurIndex, 3);
        QVERIFY(!m_store->optionsTicket(zoneAkwa().id).impressionCouleur);
        const auto rouverts = ouvrir();
        rouverts->setImpressionCouleur(true);
        QCOMPARE(rouverts->couleur(), 3);
    }

    // Des options rangées illisibles se montrent par défaut, restent telles quelles tant que rien
    // ne change, et sont remplacées au premier changement.
    void optionsIllisiblesRemplacees_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::newRow("pas du JSON") << "{modele: 2";
        QTest::newRow("pas un objet") << "[1, 2]";
        QTest::newRow("mauvais type") << "{\"modele\": 2, \"zone\": \"oui\"}";
    }

    void optionsIllisiblesRemplacees()
    {
        QFETCH(QString, texte);
        QSettings().setValue(cleOptions(), texte);
        const auto reglages = ouvrir();
        QCOMPARE(reglages->options(), OptionsTicket());
        reglages->setModele(int(ModeleTicket::classique));
        reglages->setPiedDePage(QStringLiteral("Halvory Technologies"));
        QCOMPARE(optionsBrutes().toString(), texte);

        reglages->setAfficherPrix(false);
        QCOMPARE(
            optionsBrutes().toString(),
            QString::fromStdString(OptionsTicket().copie({.afficherPrix = false}).toJson().dump()));
    }

    // 900 Kio passent tels quels ; un octet de plus, ou un fichier illisible, laissent le logo
    // d'avant avec un message.
    void choixDuLogo_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("message");
        QTest::newRow("921600 octets") << "921600" << QString();
        QTest::newRow("921601 octets")
            << "921601" << QStringLiteral("Image trop lourde, choisissez-en une plus petite.");
        QTest::newRow("fichier absent")
            << "absent" << QStringLiteral("Impossible de lire cette image.");
        QTest::newRow("dossier") << "dossier" << QStringLiteral("Impossible de lire cette image.");
    }

    void choixDuLogo()
    {
        QFETCH(QString, cas);
        QFETCH(QString, message);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString avant = QStringLiteral("AAEC");
        m_store->setLogoTicket(zoneAkwa().id, avant);
        const auto reglages = ouvrir();
        QSignalSpy messages(reglages.get(), &ReglagesSiteControleur::message);
        QSignalSpy logo(reglages.get(), &ReglagesSiteControleur::logoChanged);

        QString chemin = dossier.filePath(QStringLiteral("absent.png"));
        if (cas == QLatin1String("dossier"))
            chemin = dossier.path();
        else if (cas != QLatin1String("absent"))
            chemin = fichierDe(dossier, cas.toLongLong(), QStringLiteral("logo.png"));
        reglages->choisirLogoDepuis(chemin);

        if (message.isEmpty()) {
            QCOMPARE(messages.size(), 0);
            QCOMPARE(logo.size(), 1);
            QFile fichier(chemin);
            QVERIFY(fichier.open(QIODevice::ReadOnly));
            const QString attendu = QString::fromLatin1(fichier.readAll().toBase64());
            QCOMPARE(m_store->logoTicket(zoneAkwa().id), attendu);
            QCOMPARE(reglages->resumeLogo(), QStringLiteral("Logo actif"));
        } else {
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages.first().first().toString(), message);
            QCOMPARE(logo.size(), 0);
            QCOMPARE(m_store->logoTicket(zoneAkwa().id), avant);
            QCOMPARE(reglages->logo(), avant);
        }
    }

    // Retirer le logo laisse « Imprimer le logo » comme il était : un nouveau logo s'imprime, ou
    // non, comme le précédent.
    void retirerLeLogoGardeSonInterrupteur_data()
    {
        QTest::addColumn<bool>("imprimer");
        QTest::newRow("imprimé") << true;
        QTest::newRow("pas imprimé") << false;
    }

    void retirerLeLogoGardeSonInterrupteur()
    {
        QFETCH(bool, imprimer);
        QTemporaryDir dossier;
        const QString image = fichierDe(dossier, 64, QStringLiteral("logo.png"));
        const auto reglages = ouvrir();
        reglages->choisirLogoDepuis(image);
        reglages->setAfficherLogo(imprimer);
        reglages->retirerLogo();
        QVERIFY(!m_store->logoTicket(zoneAkwa().id));
        QVERIFY(!reglages->aLogo());
        QCOMPARE(reglages->resumeLogo(), QStringLiteral("Aucun logo"));
        QCOMPARE(m_store->optionsTicket(zoneAkwa().id).afficherLogo, imprimer);
        reglages->choisirLogoDepuis(image);
        QCOMPARE(reglages->afficherLogo(), imprimer);
    }

    // L'écran ne montre que ce qui se lit comme une image ; le reste est gardé mais pas montré.
    void imageDuLogo()
    {
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("logo.png"));
        QVERIFY(image.save(chemin));
        const auto reglages = ouvrir();
        reglages->choisirLogoDepuis(chemin);
        QVERIFY(reglages->imageLogo().startsWith(QStringLiteral("data:image/png;base64,")));
        reglages->choisirLogoDepuis(fichierDe(dossier, 64, QStringLiteral("bruit.png")));
        QVERIFY(reglages->aLogo());
        QCOMPARE(reglages->imageLogo(), QString());
    }

    // La feuille d'exemple du détaillé : 18 tickets, de 470193 à 470312 de 7 en 7, sur une page.
    void feuilleDExempleDuDetaille()
    {
        const auto reglages = ouvrir();
        reglages->setModele(int(ModeleTicket::detaille));
        QSignalSpy feuille(reglages.get(), &ReglagesSiteControleur::feuilleExemple);
        reglages->apercu();
        QCOMPARE(feuille.size(), 1);
        QCOMPARE(feuille.first().at(1).toString(), QStringLiteral("apercu-tickets.pdf"));
        QCOMPARE(feuille.first().at(2).toInt(), 18);

        const PagesPdf pages = lirePages(feuille.first().at(0).toByteArray());
        QVERIFY(pages.lisible);
        QCOMPARE(pages.textes.size(), 1);
        static const QRegularExpression code(QStringLiteral("\\b47\\d\\d\\d\\d\\b"));
        QStringList codes;
        for (auto m = code.globalMatch(pages.textes.first()); m.hasNext();)
            codes.append(m.next().captured());
        QStringList attendus;
        for (int i = 0; i < 18; ++i)
            attendus.append(QString::number(470193 + 7 * i));
        QCOMPARE(codes, attendus);
        QVERIFY(pages.textes.first().contains(QStringLiteral("Akwa Nord")));
    }

    // Une adresse refusée n'est pas rangée : celle d'avant reste, et le message le dit jusqu'à
    // la prochaine bonne adresse.
    void adresseDuPortailRefusee()
    {
        const auto reglages = ouvrir();
        reglages->setCodeQr(true);
        reglages->setAdressePortail(QStringLiteral(" 10.5.50.1 "));
        QCOMPARE(reglages->adressePortail(), QStringLiteral("10.5.50.1"));
        QSignalSpy erreur(reglages.get(), &ReglagesSiteControleur::erreurAdresseChanged);
        reglages->setAdressePortail(QStringLiteral("http://10.5.50.1/login"));
        QCOMPARE(erreur.size(), 1);
        QVERIFY(reglages->erreurAdresse().contains(QStringLiteral("http://")));
        QCOMPARE(m_store->optionsTicket(zoneAkwa().id).adressePortail, QStringLiteral("10.5.50.1"));
        reglages->setAdressePortail(QStringLiteral("login.wifi"));
        QCOMPARE(reglages->erreurAdresse(), QString());
        QCOMPARE(m_store->optionsTicket(zoneAkwa().id).adressePortail,
                 QStringLiteral("login.wifi"));
        QCOMPARE(reglages->resumeCodeQr(), QStringLiteral("login.wifi"));
    }

    // La feuille d'exemple porte le code QR de chaque ticket quand il est allumé.
    void feuilleDExempleAvecCodeQr()
    {
        const auto reglages = ouvrir();
        reglages->setModele(int(ModeleTicket::elegant));
        reglages->setCodeQr(true);
        reglages->setAdressePortail(QStringLiteral("10.5.50.1"));
        QSignalSpy feuille(reglages.get(), &ReglagesSiteControleur::feuilleExemple);
        reglages->apercu();
        QCOMPARE(feuille.size(), 1);
        QStringList attendus;
        for (int i = 0; i < 32; ++i)
            attendus.append(QStringLiteral("http://10.5.50.1/login?username=%1&password=%1")
                                .arg(470193 + 7 * i));
        attendus.sort();
        QCOMPARE(liensLus(feuille.first().at(0).toByteArray(), ModeleTicket::elegant, 4), attendus);
    }

    // Le code QR allumé fait lire les serveurs du hotspot de la zone ouverte : l'adresse de la
    // page de connexion proposée quand le champ est vide, http-pap manquant dit et, après
    // confirmation, ajouté au seul profil des serveurs.
    void portailDuHotspot_data()
    {
        QTest::addColumn<QString>("loginBy"); // de « hsprof1 »
        QTest::addColumn<QString>("dnsName"); // de « hsprof1 »
        QTest::addColumn<QString>("rangee");  // l'adresse déjà rangée
        QTest::addColumn<QString>("adresse"); // l'adresse montrée ensuite
        QTest::addColumn<bool>("papManquant");
        QTest::newRow("usine : nom DNS proposé, http-pap manquant") << "cookie,http-chap"
                                                                    << "login.wifi"
                                                                    << ""
                                                                    << "login.wifi" << true;
        QTest::newRow("sans nom DNS : l'adresse du hotspot") << "cookie,http-chap"
                                                             << ""
                                                             << ""
                                                             << "10.5.50.1" << true;
        QTest::newRow("adresse rangée gardée") << "cookie,http-chap"
                                               << "login.wifi"
                                               << "wifi.zone:8080"
                                               << "wifi.zone:8080" << true;
        QTest::newRow("http-pap déjà là") << "http-pap,cookie"
                                          << "login.wifi"
                                          << ""
                                          << "login.wifi" << false;
    }

    void portailDuHotspot()
    {
        QFETCH(QString, loginBy);
        QFETCH(QString, dnsName);
        QFETCH(QString, rangee);
        QFETCH(QString, adresse);
        QFETCH(bool, papManquant);

        RouteurSimule routeur;
        const quint16 port = routeur.ecouter();
        poserProfil(routeur, QStringLiteral("hsprof1"),
                    {{QStringLiteral("login-by"), loginBy}, {QStringLiteral("dns-name"), dnsName}});
        RouterOsClient client(QStringLiteral("127.0.0.1"), port, false);
        attendre(client.connect(QStringLiteral("admin"), QString()));
        Donnees donnees(&client, zoneAkwa(), m_store);
        m_store->setOptionsTicket(zoneAkwa().id, OptionsTicket().copie({.adressePortail = rangee}));

        auto reglages = std::make_unique<ReglagesSiteControleur>();
        reglages->setZone(zoneAkwa());
        reglages->setDonnees(&donnees);
        reglages->componentComplete();
        // Éteint, le code QR ne fait rien lire.
        QVERIFY(!reglages->occupePortail());
        reglages->setCodeQr(true);
        QVERIFY(reglages->occupePortail());
        QTRY_VERIFY(!reglages->occupePortail());
        QCOMPARE(reglages->adressePortail(), adresse);
        QCOMPARE(m_store->optionsTicket(zoneAkwa().id).adressePortail, adresse);
        QCOMPARE(reglages->papManquant(), papManquant);
        QCOMPARE(reglages->avisPortail().contains(QStringLiteral("http-pap")), papManquant);
        if (!papManquant)
            return;

        QSignalSpy message(reglages.get(), &ReglagesSiteControleur::message);
        attendre(reglages->ajouterPap());
        QCOMPARE(message.size(), 1);
        QCOMPARE(message.first().first().toString(),
                 QStringLiteral("http-pap autorisé (hsprof1)."));
        QCOMPARE(loginByDe(routeur, QStringLiteral("hsprof1")),
                 QStringLiteral("cookie,http-chap,http-pap"));
        // Le profil « default », qu'aucun serveur n'utilise, n'est pas touché.
        QCOMPARE(loginByDe(routeur, QStringLiteral("default")), QStringLiteral("cookie,http-chap"));
        QVERIFY(!reglages->papManquant());
        QCOMPARE(reglages->avisPortail(), QString());
        attendre(client.close());
    }

    // Un routeur qui refuse la lecture : rien n'est proposé, rien n'est écrit, et l'écran dit
    // qu'il n'a pas pu vérifier.
    void portailIllisible()
    {
        RouteurSimule routeur;
        const quint16 port = routeur.ecouter();
        routeur.refuserCommande(QStringLiteral("/ip/hotspot/profile/print"),
                                QStringLiteral("not enough permissions (9)"));
        RouterOsClient client(QStringLiteral("127.0.0.1"), port, false);
        attendre(client.connect(QStringLiteral("admin"), QString()));
        Donnees donnees(&client, zoneAkwa(), m_store);
        auto reglages = std::make_unique<ReglagesSiteControleur>();
        reglages->setZone(zoneAkwa());
        reglages->setDonnees(&donnees);
        reglages->componentComplete();
        reglages->setCodeQr(true);
        QTRY_VERIFY(!reglages->occupePortail());
        QCOMPARE(reglages->adressePortail(), QString());
        QVERIFY(!reglages->papManquant());
        QVERIFY(reglages->avisPortail().startsWith(QStringLiteral("Impossible de lire")));
        attendre(reglages->ajouterPap());
        QCOMPARE(loginByDe(routeur, QStringLiteral("hsprof1")), QStringLiteral("cookie,http-chap"));
        attendre(client.close());
    }

    // La fiche de la zone s'ouvre depuis les réglages : ce qu'elle enregistre s'y voit.
    void zoneModifieeAilleurs()
    {
        attendre(m_store->enregistrerRouteurs({zoneAkwa()}));
        const auto reglages = ouvrir();
        QSignalSpy zone(reglages.get(), &ReglagesSiteControleur::zoneChanged);
        Routeur modifiee = zoneAkwa();
        modifiee.hote = QStringLiteral("10.0.0.1");
        modifiee.port = 8728;
        attendre(m_store->ajouterOuMettreAJour(modifiee));
        QCOMPARE(zone.size(), 1);
        QCOMPARE(reglages->adresse(), QStringLiteral("10.0.0.1:8728"));
        // L'accueil rouvre les réglages avec la zone de son ouverture : c'est la rangée qui compte.
        QCOMPARE(ouvrir(zoneAkwa())->adresse(), QStringLiteral("10.0.0.1:8728"));
    }
};

QTEST_MAIN(TestReglages)
#include "tst_reglages.moc"
