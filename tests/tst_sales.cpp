#include "sales/repartition.h"
#include "sales/totaux.h"

#include <QCoroTask>
#include <QTest>

Q_DECLARE_METATYPE(Ligne)

namespace {

// Une entrée de vente telle que le routeur la rend, dans la forme des dates depuis 7.10.
Ligne vente(const QString& date, const QString& heure, int prix, const QString& id = {})
{
    return Ligne{
        {".id", id},
        {"name", QStringList{date, heure, "k7m2pq", QString::number(prix), "10.5.50.12",
                             "AA:BB:CC:DD:EE:FF", "1d", "500F-1d", "vc-123-05.17.24-Lot A"}
                     .join(QStringLiteral("-|-"))},
        {"owner", "052025"},
        {"source", date},
    };
}

Ligne vente(const QDateTime& quand, int prix, const QString& id = {})
{
    return vente(quand.toString(QStringLiteral("yyyy-MM-dd")),
                 quand.toString(QStringLiteral("HH:mm:ss")), prix, id);
}

QList<qint64> septJours(const ResultatTotaux& r)
{
    return QList<qint64>(r.septJours.begin(), r.septJours.end());
}

const QDateTime maintenant(QDate(2025, 5, 15), QTime(12, 0));

} // namespace

class TestSales : public QObject {
    Q_OBJECT

private slots:
    void aucuneVente()
    {
        const ResultatTotaux r = calculerTotaux({}, maintenant);
        QVERIFY(r.ventes.isEmpty());
        QCOMPARE(r.aujourdhui, qint64(0));
        QCOMPARE(r.mois, qint64(0));
        QCOMPARE(septJours(r), QList<qint64>(7, 0));
        QCOMPARE(r.jamaisUtilises, 0);
    }

    // Une seule vente, et où elle compte. « Maintenant » est le 15 mai 2025 à midi.
    void uneVente_data()
    {
        QTest::addColumn<QDateTime>("quand");
        QTest::addColumn<bool>("gardee");
        QTest::addColumn<bool>("duJour");
        QTest::addColumn<bool>("duMois");
        QTest::addColumn<int>("jour"); // indice dans les sept jours, -1 : aucun

        const QDate j = maintenant.date();
        QTest::newRow("ce matin") << QDateTime(j, QTime(8, 0)) << true << true << true << 6;
        QTest::newRow("ce soir, horloge du routeur en avance")
            << QDateTime(j, QTime(23, 0)) << true << true << true << 6;
        QTest::newRow("hier 23:59")
            << QDateTime(j.addDays(-1), QTime(23, 59)) << true << false << true << 5;
        QTest::newRow("il y a six jours, minuit")
            << QDateTime(j.addDays(-6), QTime(0, 0)) << true << false << true << 0;
        QTest::newRow("il y a sept jours, 23:59")
            << QDateTime(j.addDays(-7), QTime(23, 59)) << true << false << true << -1;
        QTest::newRow("mois précédent")
            << QDateTime(QDate(2025, 4, 30), QTime(12, 0)) << true << false << false << -1;
        QTest::newRow("demain") << QDateTime(j.addDays(1), QTime(9, 0)) << true << false << true
                                << -1;
        QTest::newRow("il y a 364 jours")
            << maintenant.addDays(-364) << true << false << false << -1;
        QTest::newRow("il y a 365 jours moins une seconde")
            << maintenant.addSecs(-31536000 + 1) << true << false << false << -1;
        QTest::newRow("il y a 365 jours tout juste")
            << maintenant.addSecs(-31536000) << false << false << false << -1;
        QTest::newRow("il y a 366 jours")
            << maintenant.addDays(-366) << false << false << false << -1;
    }

    void uneVente()
    {
        QFETCH(QDateTime, quand);
        QFETCH(bool, gardee);
        QFETCH(bool, duJour);
        QFETCH(bool, duMois);
        QFETCH(int, jour);

        const ResultatTotaux r = calculerTotaux({{}, {vente(quand, 500)}}, maintenant);
        QCOMPARE(r.ventes.size(), gardee ? 1 : 0);
        QCOMPARE(r.aujourdhui, qint64(duJour ? 500 : 0));
        QCOMPARE(r.mois, qint64(duMois ? 500 : 0));
        QList<qint64> attendus(7, 0);
        if (jour >= 0)
            attendus[jour] = 500;
        QCOMPARE(septJours(r), attendus);
    }

    void premierJourDuMois()
    {
        const QDateTime premier(QDate(2025, 6, 1), QTime(10, 0));
        const Resultat scripts = {
            vente(QDateTime(QDate(2025, 6, 1), QTime(8, 0)), 500),
            vente(QDateTime(QDate(2025, 5, 31), QTime(22, 0)), 300),
            vente(QDateTime(QDate(2025, 5, 27), QTime(9, 0)), 200),
        };
        const ResultatTotaux r = calculerTotaux({{}, scripts}, premier);
        QCOMPARE(r.aujourdhui, qint64(500));
        QCOMPARE(r.mois, qint64(500));
        QCOMPARE(septJours(r), (QList<qint64>{0, 200, 0, 0, 0, 300, 500}));
    }

    void ordreEtEntreesIllisibles()
    {
        const QDate j = maintenant.date();
        const Resultat scripts = {
            vente(QDateTime(j.addDays(-2), QTime(9, 0)), 100, "*1"),
            Ligne{{".id", "*2"}, {"name", "pas une vente"}},
            vente(QDateTime(j, QTime(7, 30)), 200, "*3"),
            vente(QStringLiteral("xyz/15/2025"), QStringLiteral("07:00:00"), 999, "*4"),
            Ligne{{".id", "*5"}},
            // Avant RouterOS 7.10, à la minute.
            vente(QStringLiteral("may/14/2025"), QStringLiteral("18:45:10"), 300, "*6"),
            vente(QDateTime(j, QTime(7, 30)), 50, "*7"),
        };
        const ResultatTotaux r = calculerTotaux({{}, scripts}, maintenant);
        QStringList ids;
        for (const Vente& v : r.ventes)
            ids.append(v.id);
        QCOMPARE(ids, (QStringList{"*3", "*7", "*6", "*1"}));
        QCOMPARE(r.ventes[2].date, HeureMurale(QDate(2025, 5, 14), QTime(18, 45)));
        QCOMPARE(r.aujourdhui, qint64(250));
        QCOMPARE(r.mois, qint64(650));
        QCOMPARE(septJours(r), (QList<qint64>{0, 0, 0, 0, 100, 300, 250}));
    }

    void jamaisUtilises_data()
    {
        QTest::addColumn<Ligne>("utilisateur");
        QTest::addColumn<bool>("compte");
        QTest::newRow("profil default")
            << Ligne{{"profile", "default"}, {"comment", ""}, {"uptime", "0s"}} << false;
        QTest::newRow("autre profil")
            << Ligne{{"profile", "500F"}, {"comment", ""}, {"uptime", "0s"}} << true;
        QTest::newRow("profil Default") << Ligne{{"profile", "Default"}, {"uptime", "0s"}} << true;
        QTest::newRow("sans profil") << Ligne{{"comment", "vc-1"}, {"uptime", "0s"}} << true;
        QTest::newRow("du générateur, sans uptime")
            << Ligne{{"profile", "500F"}, {"comment", "vc-123-05.17.24-Lot A"}} << true;
        QTest::newRow("up") << Ligne{{"profile", "500F"}, {"comment", "up-7"}} << true;
        QTest::newRow("commentaire blanc")
            << Ligne{{"profile", "500F"}, {"comment", "   "}, {"uptime", "0s"}} << true;
        QTest::newRow("a servi") << Ligne{{"profile", "500F"},
                                          {"comment", "vc-1"},
                                          {"uptime", "5m"}}
                                 << false;
        // RouterOS 6 écrit les durées avec une horloge.
        QTest::newRow("neuf, RouterOS 6")
            << Ligne{{"profile", "500F"}, {"comment", "vc-1"}, {"uptime", "00:00:00"}} << true;
        QTest::newRow("a servi, RouterOS 6")
            << Ligne{{"profile", "500F"}, {"comment", "vc-1"}, {"uptime", "1d00:05:00"}} << false;
        QTest::newRow("en service") << Ligne{{"profile", "500F"},
                                             {"comment", "2025-05-18 10:20:30|Lot A"},
                                             {"uptime", "0s"}}
                                    << false;
    }

    void jamaisUtilises()
    {
        QFETCH(Ligne, utilisateur);
        QFETCH(bool, compte);
        QCOMPARE(calculerTotaux({{utilisateur, utilisateur}, {}}, maintenant).jamaisUtilises,
                 compte ? 2 : 0);
    }

    // Un jour de changement d'heure dure 23 ou 25 heures : chacun des sept jours garde ses
    // recettes, du premier instant au dernier, même une vente écrite à une heure que l'horloge
    // locale a sautée. Ces cas ne mordent que sous un fuseau qui change d'heure (voir
    // tests/CMakeLists.txt).
    void changementDHeure_data()
    {
        QTest::addColumn<QDate>("aujourdhui");
        QTest::newRow("Europe, heure d'été") << QDate(2025, 3, 31);
        QTest::newRow("Europe, heure d'hiver") << QDate(2024, 10, 28);
        QTest::newRow("Amérique du Nord, heure d'été") << QDate(2025, 3, 10);
        QTest::newRow("Amérique du Nord, heure d'hiver") << QDate(2024, 11, 4);
    }

    void changementDHeure()
    {
        QFETCH(QDate, aujourdhui);
        const QDateTime midi(aujourdhui, QTime(12, 0));
        if (midi.offsetFromUtc() == midi.addDays(-6).offsetFromUtc())
            QSKIP("pas de changement d'heure dans ces sept jours sous ce fuseau");

        Resultat scripts;
        QList<qint64> attendus;
        for (int j = 0; j < 7; ++j) {
            const QString jour = aujourdhui.addDays(j - 6).toString(Qt::ISODate);
            const int n = j + 1;
            scripts.append(vente(jour, QStringLiteral("00:00:00"), n));
            scripts.append(vente(jour, QStringLiteral("02:30:00"), 10 * n));
            scripts.append(vente(jour, QStringLiteral("23:59:59"), 100 * n));
            attendus.append(111 * n);
        }
        const ResultatTotaux r = calculerTotaux({{}, scripts}, midi);
        QCOMPARE(r.ventes.size(), 21);
        QCOMPARE(septJours(r), attendus);
        QCOMPARE(r.aujourdhui, qint64(777));
    }

    // Le fuseau n'est demandé qu'une fois par jour : le jour du passage à l'heure d'été, appris
    // après un jour ordinaire, repousse encore l'heure sautée, qui se range alors après celle
    // qui la suit de trois quarts d'heure. Au Chili, c'est minuit qui saute.
    void heureSauteeDansLesTotaux_data()
    {
        QTest::addColumn<QDate>("jour");
        QTest::addColumn<QTime>("sautee");
        QTest::newRow("Europe") << QDate(2025, 3, 30) << QTime(2, 30);
        QTest::newRow("Amérique du Nord") << QDate(2025, 3, 9) << QTime(2, 30);
        QTest::newRow("Chili, minuit") << QDate(2025, 9, 7) << QTime(0, 30);
    }

    void heureSauteeDansLesTotaux()
    {
        QFETCH(QDate, jour);
        QFETCH(QTime, sautee);
        if (QDateTime(jour, sautee).isValid())
            QSKIP("cette heure existe ce jour-là sous ce fuseau");
        const QString veille = jour.addDays(-1).toString(Qt::ISODate);
        const QString iso = jour.toString(Qt::ISODate);
        const QString texte = sautee.toString(Qt::ISODate);
        const QTime plusTard = sautee.addSecs(45 * 60);
        const Resultat scripts = {
            vente(veille, texte, 100, "*1"),
            vente(iso, plusTard.toString(Qt::ISODate), 200, "*2"),
            vente(iso, texte, 300, "*3"),
        };
        const ResultatTotaux r = calculerTotaux({{}, scripts}, QDateTime(jour, QTime(12, 0)));
        QStringList ids;
        for (const Vente& v : r.ventes)
            ids.append(v.id);
        QCOMPARE(ids, (QStringList{"*3", "*2", "*1"}));
        QCOMPARE(r.ventes[0].date, HeureMurale(jour, sautee.addSecs(3600)));
        QCOMPARE(r.ventes[2].date, HeureMurale(jour.addDays(-1), sautee));
        QCOMPARE(r.aujourdhui, qint64(500));
    }

    void memeJour_data()
    {
        QTest::addColumn<QDateTime>("a");
        QTest::addColumn<QDateTime>("b");
        QTest::addColumn<bool>("meme");
        const QDate j(2025, 5, 15);
        QTest::newRow("même jour")
            << QDateTime(j, QTime(0, 0)) << QDateTime(j, QTime(23, 59, 59)) << true;
        QTest::newRow("minuit sépare")
            << QDateTime(j, QTime(23, 59, 59)) << QDateTime(j.addDays(1), QTime(0, 0)) << false;
        QTest::newRow("même jour, autre mois")
            << QDateTime(j, QTime(9, 0)) << QDateTime(j.addMonths(1), QTime(9, 0)) << false;
        const QDateTime enUtc = QDateTime(j, QTime(12, 0)).toUTC();
        QTest::newRow("un instant en UTC") << QDateTime(j, QTime(12, 0)) << enUtc << true;
    }

    void memeJour()
    {
        QFETCH(QDateTime, a);
        QFETCH(QDateTime, b);
        QTEST(::memeJour(a, b), "meme");
        QTEST(::memeJour(b, a), "meme");
    }

    void surUnFilDeTravail()
    {
        const QDateTime maintenantReel = QDateTime::currentDateTime();
        const EntreeTotaux entree{
            {Ligne{{"profile", "500F"}, {"comment", "vc-1"}, {"uptime", "0s"}}},
            {vente(maintenantReel.addSecs(-60), 500), vente(maintenantReel.addDays(-400), 900)},
        };
        const ResultatTotaux r = QCoro::waitFor(calculerTotauxEnArrierePlan(entree));
        QCOMPARE(r.ventes.size(), 1);
        QCOMPARE(r.jamaisUtilises, 1);
        QCOMPARE(r.septJours.back() + r.septJours[5], qint64(500));
    }

    // Par forfait : le plus gros montant d'abord, à égalité l'ordre d'apparition, le nombre de
    // ventes à côté du montant.
    void repartition()
    {
        const auto v = [](const QString& forfait, int prix) {
            Vente vente;
            vente.forfait = forfait;
            vente.prix = prix;
            return vente;
        };
        const QList<Vente> ventes{v("1h", 200), v("1j", 500), v("semaine", 1000), v("1h", 200),
                                  v("1j", 500), v("", 300),   v("1h", 600)};
        const QList<PartForfait> attendu{
            {"1h", 1000, 3}, {"1j", 1000, 2}, {"semaine", 1000, 1}, {"", 300, 1}};
        QCOMPARE(repartitionParForfait(ventes), attendu);
        QCOMPARE(totalVentes(ventes), qint64(3300));
        QVERIFY(repartitionParForfait({}).isEmpty());
        QCOMPARE(totalVentes({}), qint64(0));
    }

    void couleursDesParts()
    {
        QCOMPARE(couleurPart(0), QColor(0x12, 0xB7, 0x6A));
        QCOMPARE(couleurPart(5), QColor(0xF6, 0x3D, 0x68));
        QCOMPARE(couleurPart(6), couleurPart(0));
        QCOMPARE(couleurPart(13), couleurPart(1));
    }
};

QTEST_GUILESS_MAIN(TestSales)
#include "tst_sales.moc"
