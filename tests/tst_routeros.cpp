#include "commun.h"
#include "routeros/ligne.h"
#include "routeros/protocole.h"

#include <QTest>

using namespace protocole;

class TestRouterOs : public QObject {
    Q_OBJECT

private slots:
    // Vecteurs de référence pris hors du projet, et bornes de chaque forme.
    void longueurs_data()
    {
        QTest::addColumn<quint32>("longueur");
        QTest::addColumn<QByteArray>("octets");
        const std::pair<quint32, const char*> cas[] = {
            {0, "00"},
            {0x01, "01"},
            {0x7F, "7F"},
            {0x80, "8080"},
            {0x82, "8082"},
            {0x87, "8087"},
            {0x1C42, "9C42"},
            {0x3FFF, "BFFF"},
            {0x4000, "C04000"},
            {0x4321, "C04321"},
            {0xAD73B, "CAD73B"},
            {0x1FFFF4, "DFFFF4"},
            {0x1FFFFF, "DFFFFF"},
            {0x200000, "E0200000"},
            {0x2ACDEF, "E02ACDEF"},
            {0x5AD736B, "E5AD736B"},
            {0xFFFFFF0, "EFFFFFF0"},
            {0xFFFFFFF, "EFFFFFFF"},
            {0x10000000, "F010000000"},
            {0x10000080, "F010000080"},
        };
        for (const auto& [longueur, hexa] : cas)
            QTest::addRow("%x", longueur) << longueur << QByteArray::fromHex(hexa);
    }

    void longueurs()
    {
        QFETCH(quint32, longueur);
        QFETCH(QByteArray, octets);
        QCOMPARE(encoderLongueur(longueur), octets);
        const auto premier = static_cast<quint8>(octets[0]);
        QCOMPARE(octetsSuivants(premier), std::optional<int>(octets.size() - 1));
        QCOMPARE(longueurDepuis(premier, QByteArrayView(octets).sliced(1)), longueur);
    }

    void octetsReserves()
    {
        for (int premier = 0xF8; premier <= 0xFF; ++premier)
            QCOMPARE(octetsSuivants(static_cast<quint8>(premier)), std::nullopt);
    }

    void reponseAuDefi_data()
    {
        QTest::addColumn<QString>("ret");
        QTest::addColumn<QString>("motDePasse");
        QTest::addColumn<QString>("reponse");
        QTest::newRow("test") << "259e0bc05acd6f46926dc2f809ed1bba"
                              << "test"
                              << "00c7fd865183a43a772dde231f6d0bff13";
        QTest::newRow("vide 1") << "93b438ec9b80057c06dd9fe67d56aa9a"
                                << ""
                                << "00e134102a9d330dd7b1849fedfea3cb57";
        QTest::newRow("vide 2") << "856780b7411eefd3abadee2058c149a3"
                                << ""
                                << "005062f7a5ef124d34675bf3e81f56c556";
        QTest::newRow("court") << "abc123"
                               << "passTest"
                               << "0021277bff9ac7caf06aa608e46616d47f";
        // Un dernier chiffre impair ne compte pas.
        QTest::newRow("impair") << "abc1234"
                                << "passTest"
                                << "0021277bff9ac7caf06aa608e46616d47f";
    }

    void reponseAuDefi()
    {
        QFETCH(QString, ret);
        QFETCH(QString, motDePasse);
        QTEST(reponseDefi(ret, motDePasse), "reponse");
    }

    void attributs_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<bool>("estAttribut");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("valeur");
        QTest::newRow("simple") << "=name=admin" << true << "name"
                                << "admin";
        QTest::newRow("égal dans la valeur") << "=on-login=:local a \"x=y\"" << true << "on-login"
                                             << ":local a \"x=y\"";
        QTest::newRow("sans second égal") << "=only-key" << true << "only-key"
                                          << "";
        QTest::newRow("valeur vide") << "=comment=" << true << "comment"
                                     << "";
        QTest::newRow("étiquette") << ".tag=abc123" << false << ""
                                   << "";
    }

    void attributs()
    {
        QFETCH(QString, mot);
        QFETCH(bool, estAttribut);
        const auto a = attribut(mot);
        QCOMPARE(a.has_value(), estAttribut);
        if (a) {
            QTEST(a->first, "nom");
            QTEST(a->second, "valeur");
        }
    }

    // Les longueurs comptent les octets UTF-8, et un flux se découpe quel que soit le découpage
    // de son arrivée.
    void phrasesAuFilDesOctets()
    {
        const QStringList premiere{"/ip/hotspot/user/add", "=name=łódź",
                                   "=comment=" + QString(200, u'x')};
        const QStringList seconde{"/system/identity/print"};
        const QByteArray flux = encoderPhrase(premiere) + encoderPhrase(seconde);
        QCOMPARE(encoderPhrase({"ł"}), QByteArray::fromHex("02c5820"
                                                           "0"));

        DecodeurPhrases decodeur;
        QList<QStringList> recues;
        for (char octet : flux) {
            decodeur.ajouter(QByteArrayView(&octet, 1));
            while (auto phrase = decodeur.suivante())
                recues.append(*phrase);
        }
        QCOMPARE(recues, (QList<QStringList>{premiere, seconde}));
        QVERIFY(!decodeur.enErreur());
    }

    void fautesDeProtocole_data()
    {
        QTest::addColumn<QByteArray>("flux");
        QTest::newRow("octet réservé") << QByteArray::fromHex("F8");
        QTest::newRow("mot démesuré") << QByteArray::fromHex("E8000000");
    }

    void fautesDeProtocole()
    {
        QFETCH(QByteArray, flux);
        DecodeurPhrases decodeur;
        decodeur.ajouter(flux);
        QCOMPARE(decodeur.suivante(), std::nullopt);
        QVERIFY(decodeur.enErreur());
    }

    void utf8MalFormeRemplace()
    {
        QCOMPARE(motDepuisOctets("a\xff"
                                 "b"),
                 QStringLiteral("a\uFFFDb"));
    }

    void ligne()
    {
        Ligne l{{"name", "a"}, {"ret", "*1A"}};
        QCOMPARE(l.valeur(u"ret"), QStringLiteral("*1A"));
        QCOMPARE(l.valeur(u"absent"), QString());
        QVERIFY(l.contient(u"name"));
        QVERIFY(!l.contient(u"absent"));
    }
};

QTEST_GUILESS_MAIN(TestRouterOs)
#include "tst_routeros.moc"
