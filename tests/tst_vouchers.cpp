#include "vouchers/lien_connexion.h"
#include "vouchers/nom_fichier.h"
#include "vouchers/options_ticket.h"
#include "vouchers/pdf_tickets.h"
#include "vouchers/tickets_exemple.h"
#include "vouchers/winansi.h"

#include "commun.h"
#include "lecture_pdf.h"

#include <QPdfDocument>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(ModeleTicket)

namespace {

const QList<ModeleTicket> modelesA4 = {ModeleTicket::simple, ModeleTicket::elegant,
                                       ModeleTicket::compact, ModeleTicket::detaille,
                                       ModeleTicket::classique};
const QList<ModeleTicket> tousLesModeles =
    modelesA4 + QList<ModeleTicket>{ModeleTicket::ticket58, ModeleTicket::ticket80};

const char* nom(ModeleTicket modele)
{
    static const QByteArray noms[] = {"simple",    "elegant",  "compact", "detaille",
                                      "classique", "ticket58", "ticket80"};
    return noms[static_cast<int>(modele)].constData();
}

// Chaque champ a une valeur qu'aucun autre texte du ticket ne contient.
TicketImprime ticketComplet(const QString& code = QStringLiteral("K7M2PQ"))
{
    TicketImprime t;
    t.code = code;
    t.zone = QStringLiteral("Zone Akwa");
    t.forfait = QStringLiteral("Forfait-Nuit");
    t.duree = QStringLiteral("3 heures");
    t.volume = QStringLiteral("750 Mo");
    t.validite = QStringLiteral("2 jours");
    t.prix = 1500;
    t.telephone = QStringLiteral("6 99 00 11 22");
    return t;
}

QList<TicketImprime> lot(int nombre)
{
    QList<TicketImprime> tickets;
    for (int i = 1; i <= nombre; ++i)
        tickets.append(ticketComplet(QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'))));
    return tickets;
}

OptionsTicket toutAffiche(ModeleTicket modele)
{
    return OptionsTicket().copie({.modele = modele,
                                  .afficherForfait = true,
                                  .afficherValidite = true,
                                  .piedDePage = QStringLiteral("Pied Maison")});
}

OptionsTicket rienAffiche(ModeleTicket modele)
{
    return toutAffiche(modele).copie({.afficherZone = false,
                                      .afficherForfait = false,
                                      .afficherDuree = false,
                                      .afficherValidite = false,
                                      .afficherPrix = false,
                                      .afficherTelephone = false});
}

QString texte(const QByteArray& pdf) { return lirePages(pdf).textes.join(u'\n'); }

// Une image de la taille donnée, un rectangle noir sur fond transparent, en Base64.
QString imageBase64(QSize taille, const char* format = "PNG")
{
    QImage image(taille, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(QRect(QPoint(), taille).adjusted(2, 2, -2, -2), Qt::black);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, format);
    return QString::fromLatin1(octets.toBase64());
}

// Les images du document telles que pdfimages les liste (« type largeur×hauteur »), une fois par
// objet du fichier : une image jointe deux fois y paraît deux fois.
QStringList images(const QByteArray& pdf)
{
    const std::optional<QStringList> lignes =
        outilPoppler(QStringLiteral("pdfimages"), {QStringLiteral("-list")}, pdf);
    if (!lignes)
        return {QStringLiteral("pdfimages en échec")};
    QStringList objets;
    QStringList vues;
    for (const QString& ligne : *lignes) {
        const QStringList c = ligne.simplified().split(u' ');
        // Le masque d'une image porte le numéro d'objet de l'image.
        const QString objet = c[2] + u' ' + c[10];
        if (objets.contains(objet))
            continue;
        objets.append(objet);
        vues.append(QStringLiteral("%1 %2×%3").arg(c[2], c[3], c[4]));
    }
    return vues;
}

bool procheDe(QRgb pixel, QRgb couleur)
{
    return qAbs(qRed(pixel) - qRed(couleur)) <= 10 && qAbs(qGreen(pixel) - qGreen(couleur)) <= 10 &&
           qAbs(qBlue(pixel) - qBlue(couleur)) <= 10;
}

} // namespace

class TestVouchers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerTest(); }

    // Options

    void copieRemplaceLesChampsNommes()
    {
        const OptionsTicket depart;
        QCOMPARE(depart.copie({}), depart);
        const OptionsTicket copie = depart.copie({.afficherPrix = false, .couleurIndex = 3});
        QCOMPARE(copie.afficherPrix, false);
        QCOMPARE(copie.couleurIndex, 3);
        QCOMPARE(copie.copie({.afficherPrix = true, .couleurIndex = 0}), depart);
    }

    void formeJsonAllerRetour()
    {
        const OptionsTicket autres{ModeleTicket::compact,
                                   false,
                                   true,
                                   false,
                                   true,
                                   false,
                                   false,
                                   QStringLiteral("Chez « Éloïse » 🚀"),
                                   -7,
                                   false,
                                   true,
                                   true,
                                   QStringLiteral("wifi.local:8080")};
        QVERIFY(!(autres == OptionsTicket()));
        QCOMPARE(OptionsTicket::fromJson(nlohmann::json::parse(autres.toJson().dump())), autres);
        QCOMPARE(OptionsTicket::fromJson(nlohmann::json::parse("[]")), std::nullopt);
    }

    // Une zone rangée avant le code QR, sur cette machine ou sur le service de comptes, se lit
    // sans lui ; une zone qui ne s'en sert pas écrit l'objet d'avant, mot pour mot, pour les
    // autres clients du compte.
    void codeQrAbsentDesObjetsAnciens()
    {
        const nlohmann::ordered_json ancien = {
            {"modele", 3},       {"zone", true}, {"forfait", false}, {"duree", true},
            {"validite", false}, {"prix", true}, {"tel", true},      {"pied", "Chez nous"},
            {"couleur", 1},      {"logo", true}, {"coul", true}};
        const std::optional<OptionsTicket> lu = OptionsTicket::fromJson(nlohmann::json(ancien));
        QVERIFY(lu);
        QCOMPARE(lu->codeQr, false);
        QCOMPARE(lu->adressePortail, QString());
        QCOMPARE(lu->piedDePage, QStringLiteral("Chez nous"));
        QCOMPARE(QString::fromStdString(lu->toJson().dump()),
                 QString::fromStdString(ancien.dump()));

        const OptionsTicket avecQr =
            lu->copie({.codeQr = true, .adressePortail = QStringLiteral("10.5.50.1")});
        const nlohmann::ordered_json objet = avecQr.toJson();
        QVERIFY(objet.value("qr", false));
        QVERIFY(objet.value("portail", "") == "10.5.50.1");
        QCOMPARE(OptionsTicket::fromJson(nlohmann::json::parse(objet.dump())), avecQr);
        // Une valeur d'un mauvais type suit la règle des autres clés.
        QCOMPARE(OptionsTicket::fromJson({{"qr", "oui"}}), std::nullopt);
    }

    // Liens de connexion

    void adressePortail_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<bool>("bonne");
        QTest::newRow("vide : pas de code QR") << "" << true;
        QTest::newRow("IPv4") << "10.5.50.1" << true;
        QTest::newRow("IPv4 et port") << "10.5.50.1:8080" << true;
        QTest::newRow("nom") << "login.wifi" << true;
        QTest::newRow("nom, espaces autour") << "  login.wifi  " << true;
        QTest::newRow("nom d'une étiquette") << "hotspot" << true;
        QTest::newRow("nom et port") << "wifi.zone-akwa.cm:80" << true;
        QTest::newRow("IPv6 entre crochets") << "[fe80::1]" << true;
        QTest::newRow("IPv6 et port") << "[2001:db8::5]:8080" << true;
        QTest::newRow("avec http://") << "http://10.5.50.1" << false;
        QTest::newRow("chemin") << "10.5.50.1/login" << false;
        QTest::newRow("barre finale") << "login.wifi/" << false;
        QTest::newRow("question") << "login.wifi?x=1" << false;
        QTest::newRow("dièse") << "login.wifi#haut" << false;
        QTest::newRow("espace au milieu") << "login wifi" << false;
        QTest::newRow("tabulation au milieu") << "login\twifi" << false;
        QTest::newRow("arobase") << "moi@login.wifi" << false;
        QTest::newRow("esperluette") << "a&b.wifi" << false;
        QTest::newRow("pourcent") << "login%2ewifi" << false;
        QTest::newRow("port vide") << "login.wifi:" << false;
        QTest::newRow("port trop grand") << "login.wifi:65536" << false;
        QTest::newRow("port nul") << "login.wifi:0" << false;
        QTest::newRow("port signé") << "login.wifi:+80" << false;
        QTest::newRow("deux ports") << "login.wifi:80:81" << false;
        QTest::newRow("IPv6 sans crochets") << "fe80::1" << false;
        QTest::newRow("IPv6 crochet ouvert") << "[fe80::1" << false;
        QTest::newRow("IPv4 entre crochets") << "[10.5.50.1]" << false;
        QTest::newRow("tiret au bord") << "-wifi.cm" << false;
        QTest::newRow("point double") << "login..wifi" << false;
        QTest::newRow("lettre accentuée") << "zoné.cm" << false;
    }

    void adressePortail()
    {
        QFETCH(QString, adresse);
        QFETCH(bool, bonne);
        const std::optional<QString> erreur = erreurAdressePortail(adresse);
        QCOMPARE(!erreur.has_value(), bonne);
        if (erreur)
            QVERIFY(!erreur->isEmpty());
        // Une adresse refusée ne donne aucun lien : jamais un lien au sens changé.
        QCOMPARE(lienConnexion(adresse, QStringLiteral("K7")).isEmpty(),
                 !bonne || adresse.trimmed().isEmpty());
    }

    void liensDeConnexion_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("lien");
        const QString debut = QStringLiteral("http://10.5.50.1:8080/login?");
        QTest::newRow("lettres et chiffres")
            << "K7M2PQ" << debut + "username=K7M2PQ&password=K7M2PQ";
        QTest::newRow("non réservés gardés")
            << "a.b_c-d~e" << debut + "username=a.b_c-d~e&password=a.b_c-d~e";
        QTest::newRow("espace et plus")
            << "a b+c" << debut + "username=a%20b%2Bc&password=a%20b%2Bc";
        QTest::newRow("signes du lien")
            << "1&2=3?#/" << debut + "username=1%262%3D3%3F%23%2F&password=1%262%3D3%3F%23%2F";
        QTest::newRow("pourcent") << "50%" << debut + "username=50%25&password=50%25";
        QTest::newRow("accent, en UTF-8") << "é" << debut + "username=%C3%A9&password=%C3%A9";
    }

    void liensDeConnexion()
    {
        QFETCH(QString, code);
        QTEST(lienConnexion(QStringLiteral(" 10.5.50.1:8080 "), code), "lien");
    }

    void avecLiensSelonLesOptions()
    {
        const QList<TicketImprime> tickets = lot(2);
        const OptionsTicket allume =
            OptionsTicket().copie({.codeQr = true, .adressePortail = QStringLiteral("login.wifi")});
        const QList<TicketImprime> lies = avecLiensConnexion(tickets, allume);
        QCOMPARE(lies[1].lienConnexion,
                 QStringLiteral("http://login.wifi/login?username=K0002&password=K0002"));
        QCOMPARE(lies[1].code, tickets[1].code);
        QCOMPARE(avecLiensConnexion(tickets, allume.copie({.codeQr = false}))[0].lienConnexion,
                 QString());
        QCOMPARE(avecLiensConnexion(tickets, allume.copie({.adressePortail = QString()}))[0]
                     .lienConnexion,
                 QString());
        QCOMPARE(avecLiensConnexion(
                     tickets, allume.copie({.adressePortail = QStringLiteral("login.wifi/x")}))[0]
                     .lienConnexion,
                 QString());
    }

    void couleurAccent_data()
    {
        QTest::addColumn<bool>("couleur");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QRgb>("accent");
        QTest::newRow("noir et blanc") << false << 2 << QRgb(0xFF000000);
        QTest::newRow("première") << true << 0 << QRgb(0xFF0F6E56);
        QTest::newRow("troisième") << true << 2 << QRgb(0xFF7A5AF8);
        QTest::newRow("9 : la dernière") << true << 9 << QRgb(0xFF111827);
        QTest::newRow("négatif : la première") << true << -1 << QRgb(0xFF0F6E56);
    }

    void couleurAccent()
    {
        QFETCH(bool, couleur);
        QFETCH(int, indice);
        const OptionsTicket o =
            OptionsTicket().copie({.couleurIndex = indice, .impressionCouleur = couleur});
        QTEST(o.couleurAccent(), "accent");
    }

    // L'indice rangé garde son sens : les tickets de caisse viennent après les cinq modèles A4,
    // et un indice hors de la liste est ramené au plus proche.
    void indiceRange_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<ModeleTicket>("modele");
        QTest::addColumn<QString>("nom");
        QTest::newRow("0") << 0 << ModeleTicket::simple << "Simple";
        QTest::newRow("4") << 4 << ModeleTicket::classique << "Classique";
        QTest::newRow("5") << 5 << ModeleTicket::ticket58 << "Ticket 58 mm";
        QTest::newRow("6") << 6 << ModeleTicket::ticket80 << "Ticket 80 mm";
        QTest::newRow("au-delà") << 7 << ModeleTicket::ticket80 << "Ticket 80 mm";
        QTest::newRow("négatif") << -1 << ModeleTicket::simple << "Simple";
    }

    void indiceRange()
    {
        QFETCH(int, indice);
        QFETCH(ModeleTicket, modele);
        QFETCH(QString, nom);

        nlohmann::json rangees = OptionsTicket().toJson();
        rangees["modele"] = indice;
        const std::optional<OptionsTicket> lues = OptionsTicket::fromJson(rangees);
        QVERIFY(lues);
        QCOMPARE(lues->modele, modele);
        QCOMPARE(nomModele(lues->modele), nom);
        const OptionsTicket relues =
            OptionsTicket::fromJson(nlohmann::json::parse(lues->toJson().dump())).value();
        QCOMPARE(relues.modele, modele);
        QCOMPARE(relues.toJson()["modele"].get<int>(), static_cast<int>(modele));
    }

    // Noms de fichier

    void nomFichierPropre_data()
    {
        QTest::addColumn<QString>("nomLot");
        QTest::addColumn<QString>("propre");
        QTest::newRow("blancs autour") << "  Lot du 18/05  "
                                       << "lot-du-18-05";
        QTest::newRow("trois dièses") << "###"
                                      << "-";
        QTest::newRow("vide") << ""
                              << "tickets";
        QTest::newRow("blancs seuls") << "   "
                                      << "tickets";
        QTest::newRow("nom proposé") << "KIOSQUE-500F-1j-05-18 14h30"
                                     << "kiosque-500f-1j-05-18-14h30";
        QTest::newRow("tirets aux bords gardés") << "(Lot)"
                                                 << "-lot-";
        QTest::newRow("accents et émoji") << "Été 🚀 réseau"
                                          << "-t-r-seau";
        QTest::newRow("chemin") << "../../etc/passwd"
                                << "-etc-passwd";
        QTest::newRow("démesuré") << QString(500, u'a') << QString(120, u'a');
    }

    void nomFichierPropre()
    {
        QFETCH(QString, nomLot);
        QTEST(::nomFichierPropre(nomLot), "propre");
    }

    void nomsDeFichier()
    {
        QCOMPARE(nomFichierLot(QStringLiteral("Lot du 18/05")),
                 QStringLiteral("tickets-lot-du-18-05.pdf"));
        QCOMPARE(nomFichierApercu(), QStringLiteral("apercu-tickets.pdf"));
    }

    // Texte des polices standard

    void versWinAnsi_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QByteArray>("octets");
        QTest::newRow("latin") << "Zone Élise, café ß" << QByteArray("Zone \xC9lise, caf\xE9 \xDF");
        QTest::newRow("plage Windows")
            << "€ œ “ok” — …" << QByteArray("\x80 \x9C \x93ok\x94 \x97 \x85");
        QTest::newRow("accent combiné")
            << QStringLiteral("e\u0301t\u0065\u0301") << QByteArray("\xE9t\xE9");
        QTest::newRow("lettre de base") << "Győr Łódź"
                                        << QByteArray("Gyor ?\xF3"
                                                      "dz");
        QTest::newRow("autre écriture") << "Zone 東京" << QByteArray("Zone ??");
        QTest::newRow("émoji") << "Wifi 🚀" << QByteArray("Wifi ?");
        QTest::newRow("émoji composé") << QStringLiteral("👨\u200D👩\u200D👧") << QByteArray("???");
        QTest::newRow("commandes et espaces") << QStringLiteral("a\tb\nc\u202Fd\u00A0e")
                                              << QByteArray("a b c d\xA0"
                                                            "e");
        QTest::newRow("ligature") << "ﬁn" << QByteArray("fin");
    }

    void versWinAnsi()
    {
        QFETCH(QString, texte);
        QTEST(::versWinAnsi(texte), "octets");
    }

    // Feuille d'exemple des réglages

    void feuilleDExemple()
    {
        const QList<TicketImprime> sansNom = ticketsExemple(ModeleTicket::detaille, Routeur{});
        QCOMPARE(sansNom.size(), 18);
        QCOMPARE(sansNom.first().code, QStringLiteral("470193"));
        QCOMPARE(sansNom[1].code, QStringLiteral("470200"));
        QCOMPARE(sansNom.last().code, QStringLiteral("470312"));
        QCOMPARE(sansNom.first().zone, QStringLiteral("MA ZONE WIFI"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d \\d\\d \\d\\d \\d\\d$"))
                    .match(sansNom.first().telephone)
                    .hasMatch());
        QCOMPARE(sansNom.first().prix, 100);

        Routeur zone;
        zone.nom = QStringLiteral("Akwa Nord");
        zone.telephone = QStringLiteral("699001122");
        const QList<TicketImprime> nomme = ticketsExemple(ModeleTicket::compact, zone);
        QCOMPARE(nomme.size(), 72);
        QCOMPARE(nomme.last().zone, zone.nom);
        QCOMPARE(nomme.last().telephone, zone.telephone);

        // Un ticket de caisse par page : l'exemple n'en montre qu'un.
        QCOMPARE(ticketsExemple(ModeleTicket::ticket80, zone).size(), 1);
    }

    // Documents

    void pagination_data()
    {
        QTest::addColumn<ModeleTicket>("modele");
        QTest::addColumn<int>("nombre");
        QTest::addColumn<QList<int>>("parPage");

        QTest::newRow("simple 45") << ModeleTicket::simple << 45 << QList<int>{45};
        QTest::newRow("simple 46") << ModeleTicket::simple << 46 << QList<int>{45, 1};
        QTest::newRow("élégant 33") << ModeleTicket::elegant << 33 << QList<int>{32, 1};
        QTest::newRow("compact 145") << ModeleTicket::compact << 145 << QList<int>{72, 72, 1};
        QTest::newRow("détaillé 18") << ModeleTicket::detaille << 18 << QList<int>{18};
        QTest::newRow("détaillé 19") << ModeleTicket::detaille << 19 << QList<int>{18, 1};
        QTest::newRow("classique 46") << ModeleTicket::classique << 46 << QList<int>{45, 1};
        QTest::newRow("un seul") << ModeleTicket::elegant << 1 << QList<int>{1};
        QTest::newRow("ticket 58, 3") << ModeleTicket::ticket58 << 3 << QList<int>{1, 1, 1};
        QTest::newRow("ticket 80, 2") << ModeleTicket::ticket80 << 2 << QList<int>{1, 1};
    }

    // Les tickets se suivent dans l'ordre, page après page, chaque feuille pleine avant la
    // suivante.
    void pagination()
    {
        QFETCH(ModeleTicket, modele);
        QFETCH(int, nombre);
        QFETCH(QList<int>, parPage);

        const PagesPdf pages = lirePages(construirePdfTickets(
            lot(nombre), std::nullopt, OptionsTicket().copie({.modele = modele})));
        QVERIFY(pages.lisible);
        QCOMPARE(pages.textes.size(), parPage.size());
        const QRegularExpression code(QStringLiteral("K\\d{4}"));
        int suivant = 1;
        for (qsizetype p = 0; p < pages.textes.size(); ++p) {
            QStringList codes;
            for (const auto& m : code.globalMatch(pages.textes[p]))
                codes.append(m.captured());
            QCOMPARE(codes.size(), parPage[p]);
            for (const QString& c : codes)
                QCOMPARE(c, QStringLiteral("K%1").arg(suivant++, 4, 10, QLatin1Char('0')));
        }
    }

    void numerotationClassique()
    {
        const PagesPdf pages = lirePages(construirePdfTickets(
            lot(46), std::nullopt, OptionsTicket().copie({.modele = ModeleTicket::classique})));
        QCOMPARE(pages.textes.size(), 2);
        const auto numero = [](int n) {
            return QRegularExpression(QStringLiteral("N°%1(?!\\d)").arg(n));
        };
        QVERIFY(pages.textes[0].contains(numero(1)));
        QVERIFY(pages.textes[0].contains(numero(45)));
        QVERIFY(!pages.textes[0].contains(numero(46)));
        QVERIFY(pages.textes[1].contains(numero(46)));
    }

    void aucunTicket()
    {
        for (const ModeleTicket modele : tousLesModeles) {
            const PagesPdf pages = lirePages(construirePdfTickets(
                {}, imageBase64({40, 40}), OptionsTicket().copie({.modele = modele})));
            QCOMPARE(pages.textes, QStringList{QStringLiteral("Aucun ticket")});
        }
    }

    void ceQueChaqueModeleImprime_data()
    {
        QTest::addColumn<ModeleTicket>("modele");
        QTest::addColumn<bool>("tout");
        QTest::addColumn<QStringList>("presents");
        QTest::addColumn<QStringList>("absents");

        const QString zone = QStringLiteral("Zone Akwa");
        const QString forfait = QStringLiteral("Forfait-Nuit");
        const QString duree = QStringLiteral("3 heures");
        const QString volume = QStringLiteral("750 Mo");
        const QString validite = QStringLiteral("2 jours");
        const QString telephone = QStringLiteral("6 99 00 11 22");
        const QString pied = QStringLiteral("Pied Maison");

        QTest::newRow("simple, tout") << ModeleTicket::simple << true
                                      << QStringList{zone, QStringLiteral("3 heures · 750 Mo"),
                                                     QStringLiteral("1 500 FCFA"), telephone}
                                      << QStringList{forfait, validite, pied};
        QTest::newRow("simple, rien")
            << ModeleTicket::simple << false << QStringList{volume, pied}
            << QStringList{zone, duree, QStringLiteral("1 500"), telephone};
        QTest::newRow("élégant, tout")
            << ModeleTicket::elegant << true
            << QStringList{zone, QStringLiteral("1 500 F"), QStringLiteral("CODE"),
                           QStringLiteral("3 heures · 750 Mo"), telephone}
            << QStringList{QStringLiteral("WIFI"), forfait, validite, pied};
        QTest::newRow("élégant, rien")
            << ModeleTicket::elegant << false << QStringList{QStringLiteral("WIFI"), volume, pied}
            << QStringList{zone, duree, QStringLiteral("1 500"), telephone};
        QTest::newRow("compact, tout")
            << ModeleTicket::compact << true << QStringList{QStringLiteral("1 500 F · 3 heures")}
            << QStringList{zone, forfait, volume, validite, telephone, pied};
        QTest::newRow("compact, rien")
            << ModeleTicket::compact << false << QStringList{}
            << QStringList{zone, duree, QStringLiteral("1 500"), volume, telephone, pied};
        QTest::newRow("détaillé, tout")
            << ModeleTicket::detaille << true
            << QStringList{zone,
                           QStringLiteral("Connectez-vous au WiFi, entrez ce code"),
                           QStringLiteral("Forfait ") + forfait,
                           QStringLiteral("Durée ") + duree,
                           QStringLiteral("Données ") + volume,
                           QStringLiteral("Valable ") + validite,
                           QStringLiteral("Prix 1 500 FCFA"),
                           telephone}
            << QStringList{pied};
        QTest::newRow("détaillé, rien") << ModeleTicket::detaille << false
                                        << QStringList{QStringLiteral("Données ") + volume, pied}
                                        << QStringList{zone,
                                                       QStringLiteral("Forfait"),
                                                       QStringLiteral("Durée"),
                                                       QStringLiteral("Valable"),
                                                       QStringLiteral("Prix"),
                                                       telephone};
        QTest::newRow("classique, tout")
            << ModeleTicket::classique << true
            << QStringList{pied + QStringLiteral(" N°1"), QStringLiteral("CODE DE RECHARGE"),
                           QStringLiteral("1 500 F 3 heures · 750 Mo · 2 jours"),
                           QStringLiteral("WiFi ") + zone}
            << QStringList{telephone, forfait};
        QTest::newRow("classique, rien")
            << ModeleTicket::classique << false
            << QStringList{pied + QStringLiteral(" N°1"), volume, QStringLiteral("WiFi")}
            << QStringList{zone, duree, validite, QStringLiteral("1 500"), telephone};
        for (const ModeleTicket m : {ModeleTicket::ticket58, ModeleTicket::ticket80}) {
            QTest::addRow("%s, tout", nom(m)) << m << true
                                              << QStringList{zone,
                                                             forfait,
                                                             QStringLiteral("CODE WIFI"),
                                                             QStringLiteral("3 heures · 750 Mo"),
                                                             QStringLiteral("Valable ") + validite,
                                                             QStringLiteral("1 500 FCFA"),
                                                             telephone}
                                              << QStringList{pied};
            QTest::addRow("%s, rien", nom(m))
                << m << false << QStringList{QStringLiteral("CODE WIFI"), volume, pied}
                << QStringList{zone, forfait, duree, validite, QStringLiteral("1 500"), telephone};
        }
    }

    void ceQueChaqueModeleImprime()
    {
        QFETCH(ModeleTicket, modele);
        QFETCH(bool, tout);
        QFETCH(QStringList, presents);
        QFETCH(QStringList, absents);

        const OptionsTicket o = tout ? toutAffiche(modele) : rienAffiche(modele);
        const QString t = texte(construirePdfTickets({ticketComplet()}, std::nullopt, o));
        QVERIFY2(t.contains(QStringLiteral("K7M2PQ")), qPrintable(t));
        for (const QString& present : presents)
            QVERIFY2(t.contains(present),
                     qPrintable(present + QStringLiteral(" manque dans ") + t));
        for (const QString& absent : absents)
            QVERIFY2(!t.contains(absent), qPrintable(absent + QStringLiteral(" est dans ") + t));
    }

    void prixNulOuMasque_data()
    {
        QTest::addColumn<ModeleTicket>("modele");
        QTest::addColumn<int>("prix");
        QTest::addColumn<bool>("afficherPrix");
        QTest::addColumn<bool>("imprime");
        for (const ModeleTicket m : tousLesModeles) {
            QTest::addRow("%s, 500", nom(m)) << m << 500 << true << true;
            QTest::addRow("%s, 0", nom(m)) << m << 0 << true << false;
            QTest::addRow("%s, -100", nom(m)) << m << -100 << true << false;
            QTest::addRow("%s, masqué", nom(m)) << m << 500 << false << false;
        }
    }

    void prixNulOuMasque()
    {
        QFETCH(ModeleTicket, modele);
        QFETCH(int, prix);
        QFETCH(bool, afficherPrix);
        QFETCH(bool, imprime);

        TicketImprime t = ticketComplet();
        t.prix = prix;
        const QString lu = texte(construirePdfTickets(
            {t}, std::nullopt, toutAffiche(modele).copie({.afficherPrix = afficherPrix})));
        const bool unPrix = lu.contains(QRegularExpression(QStringLiteral("\\d F(CFA)?\\b"))) ||
                            lu.contains(QStringLiteral("Prix"));
        QVERIFY2(unPrix == imprime, qPrintable(lu));
    }

    void logoSurLeModeleSimple_data()
    {
        QTest::addColumn<bool>("avecLogo");
        QTest::addColumn<bool>("afficherZone");
        QTest::addColumn<bool>("zoneImprimee");
        QTest::newRow("logo et zone") << true << true << true;
        QTest::newRow("logo seul") << true << false << false;
        QTest::newRow("zone seule") << false << true << true;
        QTest::newRow("ni l'un ni l'autre") << false << false << false;
    }

    void logoSurLeModeleSimple()
    {
        QFETCH(bool, avecLogo);
        QFETCH(bool, afficherZone);
        QFETCH(bool, zoneImprimee);

        const QByteArray pdf = construirePdfTickets(
            {ticketComplet()}, avecLogo ? std::optional(imageBase64({60, 20})) : std::nullopt,
            OptionsTicket().copie({.modele = ModeleTicket::simple, .afficherZone = afficherZone}));
        QCOMPARE(texte(pdf).contains(QStringLiteral("Zone Akwa")), zoneImprimee);
        QCOMPARE(images(pdf).size(), avecLogo ? 2 : 0);
    }

    void logoJoint_data()
    {
        QTest::addColumn<QString>("base64");
        QTest::addColumn<bool>("afficherLogo");
        QTest::addColumn<QStringList>("attendues");

        const QString png = imageBase64({60, 20});
        QTest::newRow("PNG transparent")
            << png << true << QStringList{"image 60×20", "smask 60×20"};
        QTest::newRow("JPEG") << imageBase64({60, 20}, "JPG") << true << QStringList{"image 60×20"};
        QTest::newRow("photo immense réduite")
            << imageBase64({3000, 1500}, "JPG") << true << QStringList{"image 600×300"};
        QTest::newRow("logo éteint") << png << false << QStringList{};
        QTest::newRow("pas du Base64") << "iVBOR%%w0KGgo" << true << QStringList{};
        QTest::newRow("Base64 sans image")
            << QString::fromLatin1(QByteArray("pas une image").toBase64()) << true << QStringList{};
        QTest::newRow("PNG tronqué") << png.left(40) << true << QStringList{};
        QTest::newRow("vide") << "" << true << QStringList{};
    }

    // Une seule copie du logo dans le fichier, quel que soit le nombre de tickets, et aucune
    // pour le modèle compact qui ne l'imprime pas ; un logo illisible laisse un document entier,
    // sans image.
    void logoJoint()
    {
        QFETCH(QString, base64);
        QFETCH(bool, afficherLogo);
        QFETCH(QStringList, attendues);
        for (const ModeleTicket m : tousLesModeles) {
            const QByteArray pdf = construirePdfTickets(
                lot(3), base64, OptionsTicket().copie({.modele = m, .afficherLogo = afficherLogo}));
            QCOMPARE(images(pdf), m == ModeleTicket::compact ? QStringList() : attendues);
            QVERIFY(texte(pdf).contains(QStringLiteral("K0003")));
        }
    }

    // Polices standard non incorporées, codées en WinAnsi, et un fichier que poppler lit sans
    // se plaindre, quels que soient les textes.
    void policesStandard()
    {
        TicketImprime etranger = ticketComplet();
        etranger.zone = QStringLiteral("Zone 東京 🚀 Ωmega");
        etranger.telephone = QStringLiteral("☎ 699\t00");
        for (const ModeleTicket m : tousLesModeles) {
            const QByteArray pdf =
                construirePdfTickets({ticketComplet(), etranger}, std::nullopt, toutAffiche(m));
            const std::optional<QStringList> polices =
                outilPoppler(QStringLiteral("pdffonts"), {}, pdf);
            QVERIFY(polices);
            QStringList vues;
            for (const QString& ligne : *polices)
                vues.append(ligne.simplified());
            vues.sort();
            QCOMPARE(vues.size(), 2);
            QVERIFY2(vues[0].startsWith(QStringLiteral("Helvetica Type 1 WinAnsi no no no")),
                     qPrintable(vues[0]));
            QVERIFY2(vues[1].startsWith(QStringLiteral("Helvetica-Bold Type 1 WinAnsi no no no")),
                     qPrintable(vues[1]));
            QVERIFY(!pdf.contains("/FontFile"));
        }
    }

    void texteHorsWinAnsi()
    {
        TicketImprime t = ticketComplet();
        t.zone = QStringLiteral("Zone 東京 🚀 Ωmega");
        const QByteArray pdf =
            construirePdfTickets({t}, std::nullopt,
                                 toutAffiche(ModeleTicket::detaille)
                                     .copie({.piedDePage = QStringLiteral("Café Élise €")}));
        const PagesPdf pages = lirePages(pdf);
        QVERIFY(pages.lisible);
        QVERIFY2(pages.textes.value(0).contains(QStringLiteral("Zone ?? ? ?mega")),
                 qPrintable(pages.textes.value(0)));
        QVERIFY(pages.textes.value(0).contains(QStringLiteral("K7M2PQ")));

        t.telephone.clear();
        QVERIFY(texte(construirePdfTickets(
                          {t}, std::nullopt,
                          OptionsTicket().copie({.modele = ModeleTicket::simple,
                                                 .piedDePage = QStringLiteral("Café Élise €")})))
                    .contains(QStringLiteral("Café Élise €")));
    }

    // Un code trop long rapetisse au lieu d'être coupé ; une zone trop longue est coupée (le
    // ticket de caisse la rapetisse : voir rienNeDepasseLeRouleau).
    void textesTropLongs_data()
    {
        QTest::addColumn<ModeleTicket>("modele");
        for (const ModeleTicket m : modelesA4)
            QTest::addRow("%s", nom(m)) << m;
    }

    void textesTropLongs()
    {
        QFETCH(ModeleTicket, modele);
        TicketImprime t = ticketComplet(QStringLiteral("MRwmwmwmwmwm"));
        t.zone = QStringLiteral("Zone ") + QString(150, u'x') + QStringLiteral("FIN");
        const QString lu = texte(construirePdfTickets({t}, std::nullopt, toutAffiche(modele)));
        QVERIFY2(lu.contains(t.code), qPrintable(lu));
        QVERIFY(!lu.contains(QStringLiteral("FIN")));
        if (modele != ModeleTicket::compact)
            QVERIFY(lu.contains(QStringLiteral("Zone xxx")));
    }

    // Le classique rapetisse son en-tête et ses détails plutôt que de les couper.
    void classiqueRapetisse()
    {
        TicketImprime t = ticketComplet();
        t.duree = QStringLiteral("1 semaine 2 jours 12 heures");
        t.volume = QStringLiteral("10 Go");
        t.validite = QStringLiteral("30 jours");
        t.prix = 1250000;
        const QString pied =
            QStringLiteral("Halvory Technologies — service client 24 h/24 et 7 j/7");
        const QString lu = texte(construirePdfTickets(
            {t}, std::nullopt, toutAffiche(ModeleTicket::classique).copie({.piedDePage = pied})));
        QVERIFY2(lu.contains(pied + QStringLiteral(" N°1")), qPrintable(lu));
        QVERIFY2(lu.contains(
                     QStringLiteral("1 250 000 F 1 semaine 2 jours 12 heures · 10 Go · 30 jours")),
                 qPrintable(lu));
    }

    void couleurs_data()
    {
        QTest::addColumn<ModeleTicket>("modele");
        QTest::addColumn<bool>("couleur");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QRgb>("attendue"); // 0 : aucune couleur, rien que du noir et des gris
        for (const ModeleTicket m : tousLesModeles) {
            QTest::addRow("%s, noir et blanc", nom(m)) << m << false << 2 << QRgb(0);
            // Le papier thermique ne connaît que le noir.
            QTest::addRow("%s, couleur 3", nom(m))
                << m << true << 2 << (enRouleau(m) ? QRgb(0) : QRgb(0xFF7A5AF8));
        }
        QTest::newRow("élégant, couleur 9")
            << ModeleTicket::elegant << true << 9 << QRgb(0xFF111827);
        QTest::newRow("détaillé, couleur -4")
            << ModeleTicket::detaille << true << -4 << QRgb(0xFF0F6E56);
    }

    // Sans couleur, chaque accent (bords, bandeau, barre, zone) passe au noir ; un ticket de caisse
    // reste noir même en couleur.
    void couleurs()
    {
        QFETCH(ModeleTicket, modele);
        QFETCH(bool, couleur);
        QFETCH(int, indice);
        QFETCH(QRgb, attendue);

        const QImage page = rendrePage(
            construirePdfTickets(
                lot(6), std::nullopt,
                toutAffiche(modele).copie({.couleurIndex = indice, .impressionCouleur = couleur})),
            0, 3);
        int teintes = 0;
        int accents = 0;
        for (int y = 0; y < page.height(); ++y) {
            const QRgb* ligne = reinterpret_cast<const QRgb*>(page.constScanLine(y));
            for (int x = 0; x < page.width(); ++x) {
                const QRgb p = ligne[x];
                const int ecart = std::max({qRed(p), qGreen(p), qBlue(p)}) -
                                  std::min({qRed(p), qGreen(p), qBlue(p)});
                teintes += ecart > 12 ? 1 : 0;
                accents += attendue != 0 && procheDe(p, attendue) ? 1 : 0;
            }
        }
        if (attendue == 0)
            QCOMPARE(teintes, 0);
        else
            QVERIFY2(accents > 50, qPrintable(QString::number(accents)));
    }

    // Le cas le plus chargé (tout affiché, textes démesurés, logo haut ou large) ne déborde
    // jamais de sa cellule : les abords de chaque limite de cellule restent blancs.
    void ticketsDansLeursCellules_data()
    {
        QTest::addColumn<ModeleTicket>("modele");
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("codeQr");
        for (const ModeleTicket m : modelesA4) {
            QTest::addRow("%s, sans logo", nom(m)) << m << QString() << false;
            QTest::addRow("%s, logo haut", nom(m)) << m << imageBase64({100, 300}) << false;
            QTest::addRow("%s, logo large", nom(m)) << m << imageBase64({1200, 60}) << false;
            QTest::addRow("%s, code QR", nom(m)) << m << QString() << true;
            QTest::addRow("%s, code QR, logo haut", nom(m)) << m << imageBase64({100, 300}) << true;
        }
    }

    void ticketsDansLeursCellules()
    {
        QFETCH(ModeleTicket, modele);
        QFETCH(QString, image);
        QFETCH(bool, codeQr);

        TicketImprime charge;
        charge.code = QStringLiteral("MRwmwmwmwmwm");
        charge.zone = QStringLiteral("Cybercafé de la Gare Routière de Bonabéri, près du marché");
        charge.forfait = QStringLiteral("Forfait week-end illimité pour toute la famille");
        charge.duree = QStringLiteral("1 semaine 2 jours 12 heures 30 minutes");
        charge.volume = QStringLiteral("10 Go");
        charge.validite = QStringLiteral("30 jours à compter de la première connexion");
        charge.prix = 1250000;
        charge.telephone = QStringLiteral("+237 6 99 88 77 66 / +237 6 55 44 33 22 / WhatsApp");
        const OptionsTicket o = toutAffiche(modele).copie(
            {.piedDePage = QStringLiteral("Halvory Technologies — service client 24 h/24, 7 j/7"),
             .impressionCouleur = true,
             .codeQr = codeQr,
             .adressePortail = QStringLiteral("portail-wifi.gare-routiere-bonaberi.cm:8080")});
        const QList<TicketImprime> feuille =
            avecLiensConnexion(QList<TicketImprime>(ticketsParFeuille(modele), charge), o);

        constexpr double pixelsParPoint = 2;
        const QImage page = rendrePage(
            construirePdfTickets(feuille, image.isEmpty() ? std::nullopt : std::optional(image), o),
            0, pixelsParPoint);
        const GeometrieModele g = geometrie(modele);
        const double largeur = largeurUtile / g.parRangee;
        const auto blanc = [&](double x, double y) {
            const QRgb p = page.pixel(qRound(x * pixelsParPoint), qRound(y * pixelsParPoint));
            return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245;
        };
        // Une bande de 0,6 point de part et d'autre de chaque limite, pas à pas d'un quart.
        const double bas = margePage + g.rangeesParFeuille * g.hauteurCellule;
        for (int k = 0; k <= g.parRangee; ++k) {
            for (double dx = -0.6; dx <= 0.6; dx += 0.25) {
                for (double y = margePage - 0.6; y <= bas + 0.6; y += 0.25)
                    QVERIFY2(blanc(margePage + k * largeur + dx, y),
                             qPrintable(QStringLiteral("colonne %1, y %2").arg(k).arg(y)));
            }
        }
        for (int r = 0; r <= g.rangeesParFeuille; ++r) {
            for (double dy = -0.6; dy <= 0.6; dy += 0.25) {
                for (double x = margePage - 0.6; x <= margePage + largeurUtile + 0.6; x += 0.25)
                    QVERIFY2(blanc(x, margePage + r * g.hauteurCellule + dy),
                             qPrintable(QStringLiteral("rangée %1, x %2").arg(r).arg(x)));
            }
        }
    }

    // Tickets de caisse

    void pagesDuRouleau_data()
    {
        QTest::addColumn<ModeleTicket>("modele");
        QTest::addColumn<double>("largeur"); // en points : 48 et 72 mm
        QTest::newRow("58 mm") << ModeleTicket::ticket58 << 136.063;
        QTest::newRow("80 mm") << ModeleTicket::ticket80 << 204.094;
    }

    // Un ticket par page, de la largeur imprimable du rouleau ; la page a la hauteur de ce
    // qu'elle porte (moins d'options, page plus courte) et s'arrête sous la dernière ligne, sans
    // rouleau perdu.
    void pagesDuRouleau()
    {
        QFETCH(ModeleTicket, modele);
        QFETCH(double, largeur);

        const auto tailles = [](const QByteArray& pdf) {
            QBuffer tampon;
            tampon.setData(pdf);
            tampon.open(QIODevice::ReadOnly);
            QPdfDocument document;
            document.load(&tampon);
            QList<QSizeF> liste;
            for (int i = 0; i < document.pageCount(); ++i)
                liste.append(document.pagePointSize(i));
            return liste;
        };
        const QByteArray tout = construirePdfTickets(lot(3), std::nullopt, toutAffiche(modele));
        const QByteArray rien = construirePdfTickets(lot(3), std::nullopt, rienAffiche(modele));
        const QList<QSizeF> pagesTout = tailles(tout);
        const QList<QSizeF> pagesRien = tailles(rien);
        QCOMPARE(pagesTout.size(), 3);
        QCOMPARE(pagesRien.size(), 3);
        for (const QSizeF& taille : pagesTout + pagesRien)
            QVERIFY2(qAbs(taille.width() - largeur) < 0.01,
                     qPrintable(QString::number(taille.width())));
        QCOMPARE(pagesTout.at(2), pagesTout.at(0));
        QVERIFY2(pagesRien.at(0).height() + 40 < pagesTout.at(0).height(),
                 qPrintable(QStringLiteral("%1 / %2")
                                .arg(pagesRien.at(0).height())
                                .arg(pagesTout.at(0).height())));

        // La dernière ligne sans jambage (le téléphone, le texte du bas) finit à la marge basse
        // plus la descente de sa police.
        for (const QByteArray& pdf : {tout, rien}) {
            constexpr double pixelsParPoint = 4;
            const QImage page = rendrePage(pdf, 0, pixelsParPoint);
            int premiere = -1;
            int derniere = -1;
            for (int y = 0; y < page.height(); ++y) {
                const QRgb* ligne = reinterpret_cast<const QRgb*>(page.constScanLine(y));
                const bool encre =
                    std::any_of(ligne, ligne + page.width(), [](QRgb p) { return qGray(p) < 200; });
                if (encre) {
                    premiere = premiere < 0 ? y : premiere;
                    derniere = y;
                }
            }
            const double haut = premiere / pixelsParPoint;
            const double bas = (page.height() - 1 - derniere) / pixelsParPoint;
            QVERIFY2(haut >= margeRouleauHautBas - 0.5 && haut < margeRouleauHautBas + 4,
                     qPrintable(QString::number(haut)));
            QVERIFY2(bas >= margeRouleauHautBas - 0.5 && bas < margeRouleauHautBas + 4,
                     qPrintable(QString::number(bas)));
        }
    }

    void rienNeDepasseLeRouleau_data()
    {
        QTest::addColumn<ModeleTicket>("modele");
        QTest::addColumn<QString>("image");
        for (const ModeleTicket m : {ModeleTicket::ticket58, ModeleTicket::ticket80}) {
            QTest::addRow("%s, sans logo", nom(m)) << m << QString();
            QTest::addRow("%s, logo haut", nom(m)) << m << imageBase64({100, 300});
            QTest::addRow("%s, logo large", nom(m)) << m << imageBase64({1200, 60});
        }
    }

    // Sur une largeur si étroite, chaque texte trop long rapetisse jusqu'à tenir entier : rien
    // n'entre dans les marges de côté, et tout se lit encore dans le document.
    void rienNeDepasseLeRouleau()
    {
        QFETCH(ModeleTicket, modele);
        QFETCH(QString, image);

        TicketImprime charge;
        charge.code = QStringLiteral("MRwmwmwmwmwmWM");
        charge.zone = QStringLiteral("Cybercafé de la Gare Routière de Bonabéri, près du marché");
        charge.forfait = QStringLiteral("Forfait week-end illimité pour toute la famille");
        charge.duree = QStringLiteral("1 semaine 2 jours 12 heures 30 minutes");
        charge.volume = QStringLiteral("10 Go");
        charge.validite = QStringLiteral("30 jours à compter de la première connexion");
        charge.prix = 1250000;
        charge.telephone = QStringLiteral("+237 6 99 88 77 66 / +237 6 55 44 33 22 / WhatsApp");
        const QByteArray pdf = construirePdfTickets(
            {charge}, image.isEmpty() ? std::nullopt : std::optional(image), toutAffiche(modele));

        const QString lu = texte(pdf);
        for (const QString& entier :
             {charge.code, charge.zone, charge.forfait,
              QStringLiteral("1 semaine 2 jours 12 heures 30 minutes · 10 Go"),
              QStringLiteral("Valable ") + charge.validite, QStringLiteral("1 250 000 FCFA"),
              charge.telephone})
            QVERIFY2(lu.contains(entier),
                     qPrintable(entier + QStringLiteral(" manque dans ") + lu));

        constexpr double pixelsParPoint = 4;
        const QImage page = rendrePage(pdf, 0, pixelsParPoint);
        const int bande = int((margeRouleauCote - 0.5) * pixelsParPoint);
        for (int y = 0; y < page.height(); ++y) {
            for (int dx = 0; dx < bande; ++dx) {
                for (const int x : {dx, page.width() - 1 - dx})
                    QVERIFY2(qGray(page.pixel(x, y)) > 245,
                             qPrintable(QStringLiteral("x %1, y %2").arg(x).arg(y)));
            }
        }
    }

    // Chaque code QR imprimé se lit, par un lecteur indépendant, comme le lien de son ticket :
    // codes à encoder, adresses avec port, dans chaque modèle qui en a la place, en noir et en
    // couleur, avec le logo qui occupe le ticket.
    void codesQrLus_data()
    {
        QTest::addColumn<ModeleTicket>("modele");
        QTest::addColumn<bool>("couleur");
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QStringList>("codes");
        const QStringList simples{QStringLiteral("470193"), QStringLiteral("K7M2PQ")};
        const QStringList aEncoder{QStringLiteral("a b+c"), QStringLiteral("1&2=3?#/"),
                                   QStringLiteral("50%é")};
        const QStringList longs{QStringLiteral("MR4829137465"), QStringLiteral("ZZ-99~x_Y.1")};
        for (const ModeleTicket m : {ModeleTicket::simple, ModeleTicket::elegant,
                                     ModeleTicket::detaille, ModeleTicket::classique}) {
            QTest::addRow("%s, noir, IP", nom(m)) << m << false << "10.5.50.1" << simples;
            QTest::addRow("%s, couleur, à encoder", nom(m))
                << m << true << "login.wifi:8080" << aEncoder;
            QTest::addRow("%s, couleur, adresse longue", nom(m))
                << m << true << "portail-wifi.gare-routiere-bonaberi.cm:8080" << longs;
        }
        for (const ModeleTicket m : {ModeleTicket::ticket58, ModeleTicket::ticket80}) {
            QTest::addRow("%s, à encoder", nom(m)) << m << true << "login.wifi:8080" << aEncoder;
            QTest::addRow("%s, adresse longue", nom(m))
                << m << false << "portail-wifi.gare-routiere-bonaberi.cm:8080" << longs;
        }
    }

    void codesQrLus()
    {
        QFETCH(ModeleTicket, modele);
        QFETCH(bool, couleur);
        QFETCH(QString, adresse);
        QFETCH(QStringList, codes);

        QList<TicketImprime> tickets;
        QStringList attendus;
        for (const QString& code : codes) {
            tickets.append(ticketComplet(code));
            attendus.append(lienConnexion(adresse, code));
        }
        attendus.sort();
        const OptionsTicket o = toutAffiche(modele).copie({.couleurIndex = 5,
                                                           .impressionCouleur = couleur,
                                                           .codeQr = true,
                                                           .adressePortail = adresse});
        const QByteArray pdf =
            construirePdfTickets(avecLiensConnexion(tickets, o), imageBase64({300, 120}), o);
        // Quatre pixels par point : 288 points par pouce, moins qu'une imprimante laser.
        QCOMPARE(liensLus(pdf, modele, 4), attendus);
    }

    // Option éteinte, adresse vide ou refusée, ou modèle compact : aucun code.
    void pasDeCodeQr_data()
    {
        QTest::addColumn<ModeleTicket>("modele");
        QTest::addColumn<bool>("codeQr");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("éteint") << ModeleTicket::simple << false << "10.5.50.1";
        QTest::newRow("sans adresse") << ModeleTicket::elegant << true << "";
        QTest::newRow("adresse refusée") << ModeleTicket::detaille << true << "10.5.50.1/x";
        QTest::newRow("compact") << ModeleTicket::compact << true << "10.5.50.1";
    }

    void pasDeCodeQr()
    {
        QFETCH(ModeleTicket, modele);
        QFETCH(bool, codeQr);
        QFETCH(QString, adresse);
        const OptionsTicket o =
            toutAffiche(modele).copie({.codeQr = codeQr, .adressePortail = adresse});
        const QByteArray pdf = construirePdfTickets(avecLiensConnexion(lot(3), o), std::nullopt, o);
        QCOMPARE(liensLus(pdf, modele, 4), QStringList());
        // Le ticket reste entier sans lui.
        QVERIFY(texte(pdf).contains(QStringLiteral("K0003")));
    }
};

QTEST_MAIN(TestVouchers)
#include "tst_vouchers.moc"
