#include "sites/routeur.h"

#include <QTest>

class TestSites : public QObject {
    Q_OBJECT

private slots:
    void formeJsonDansLOrdreDesChamps()
    {
        Routeur r;
        r.id = QStringLiteral("1700000000000000");
        r.nom = QStringLiteral("Zone Élite");
        r.serie = QStringLiteral("HCQ08ABC");
        QCOMPARE(QByteArray::fromStdString(r.versJson().dump()),
                 QByteArray("{\"id\":\"1700000000000000\",\"nom\":\"Zone Élite\",\"hote\":\"\","
                            "\"port\":8728,\"tls\":false,\"utilisateur\":\"admin\","
                            "\"motDePasse\":\"\",\"telephone\":\"\",\"distant\":null,"
                            "\"serie\":\"HCQ08ABC\"}"));
        QCOMPARE(Routeur::depuisJson(nlohmann::json::parse(r.versJson().dump())), r);
    }

    void lectureTolerante_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("lisible");
        QTest::addColumn<QString>("utilisateur");
        QTest::addColumn<int>("port");

        QTest::newRow("id seul") << QByteArray(R"({"id":"a"})") << true << "admin" << 8728;
        QTest::newRow("nuls") << QByteArray(
                                     R"({"id":"a","utilisateur":null,"port":null,"distant":null})")
                              << true << "admin" << 8728;
        QTest::newRow("utilisateur vide gardé")
            << QByteArray(R"({"id":"a","utilisateur":""})") << true << "" << 8728;
        QTest::newRow("clé inconnue")
            << QByteArray(R"({"id":"a","port":8729,"x":1})") << true << "admin" << 8729;
        QTest::newRow("sans id") << QByteArray(R"({"nom":"a"})") << false << "" << 0;
        QTest::newRow("id numérique") << QByteArray(R"({"id":12})") << false << "" << 0;
        QTest::newRow("port en texte")
            << QByteArray(R"({"id":"a","port":"8728"})") << false << "" << 0;
        QTest::newRow("port décimal")
            << QByteArray(R"({"id":"a","port":8728.5})") << false << "" << 0;
        QTest::newRow("port démesuré")
            << QByteArray(R"({"id":"a","port":99999999999})") << false << "" << 0;
        QTest::newRow("tls en texte")
            << QByteArray(R"({"id":"a","tls":"true"})") << false << "" << 0;
        QTest::newRow("série numérique")
            << QByteArray(R"({"id":"a","serie":5})") << false << "" << 0;
    }

    void lectureTolerante()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, lisible);
        const auto r = Routeur::depuisJson(nlohmann::json::parse(json.toStdString()));
        QCOMPARE(r.has_value(), lisible);
        if (lisible) {
            QTEST(r->utilisateur, "utilisateur");
            QTEST(r->port, "port");
        }
    }

    // Un seul enregistrement illisible rend toute la liste illisible : elle se lit vide.
    void listeEntiereOuRien_data()
    {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("nombre");
        QTest::newRow("vide") << QByteArray() << 0;
        QTest::newRow("tableau vide") << QByteArray("[]") << 0;
        QTest::newRow("deux zones") << QByteArray(R"([{"id":"a"},{"id":"b"}])") << 2;
        QTest::newRow("une sans id") << QByteArray(R"([{"id":"a"},{"nom":"b"}])") << 0;
        QTest::newRow("un élément texte") << QByteArray(R"([{"id":"a"},"b"])") << 0;
        QTest::newRow("objet") << QByteArray(R"({"id":"a"})") << 0;
        QTest::newRow("JSON tronqué") << QByteArray(R"([{"id":"a")") << 0;
        QTest::newRow("UTF-8 invalide") << QByteArray("[{\"id\":\"\xff\"}]") << 0;
    }

    void listeEntiereOuRien()
    {
        QFETCH(QByteArray, texte);
        QTEST(static_cast<int>(routeursDepuisTexte(texte).size()), "nombre");
    }
};

QTEST_GUILESS_MAIN(TestSites)
#include "tst_sites.moc"
