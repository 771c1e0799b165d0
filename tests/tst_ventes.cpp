// L'onglet des ventes : périodes, barres, chiffres, recherche, dates, choix du nettoyage, fichier
// CSV ; puis le contrôleur sur le routeur simulé, jusqu'aux ventes faites par le portail et
// effacées du routeur.
#include "app/attente.h"
#include "app/store.h"
#include "hotspot/cles_mois.h"
#include "hotspot/formats.h"
#include "hotspot/scripts.h"
#include "operations/groupes.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_client.h"
#include "sales/export_ventes.h"
#include "sales/ventes.h"
#include "sales/archive_ventes.h"
#include "sales/ventes_controleur.h"
#include "simulation/routeur_simule.h"
#include "sites/donnees.h"

#include "commun.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(Periode)
Q_DECLARE_METATYPE(Nettoyage)

namespace {

// Un mercredi.
const QDateTime maintenant(QDate(2024, 5, 15), QTime(12, 0));

Vente vente(const QDateTime& date, int prix = 500, const QString& forfait = "500F-1d",
            const QString& code = "k7m2pq", const QString& id = {})
{
    Vente v;
    v.date = HeureMurale(date);
    v.utilisateur = code;
    v.prix = prix;
    v.adresse = QStringLiteral("10.5.50.12");
    v.mac = QStringLiteral("AA:BB:CC:DD:EE:FF");
    v.validite = QStringLiteral("1d");
    v.forfait = forfait;
    v.commentaire = QStringLiteral("vc-123-05.17.24-Lot A");
    v.id = id;
    return v;
}

QList<qint64> valeurs(const QList<Barre>& barres)
{
    QList<qint64> v;
    for (const Barre& b : barres)
        v.append(b.valeur);
    return v;
}

QStringList libelles(const QList<Barre>& barres)
{
    QStringList l;
    for (const Barre& b : barres)
        l.append(b.libelle);
    return l;
}

// Les lignes d'un fichier CSV lues champ par champ, guillemets compris : un champ entre
// guillemets peut porter « ; », des guillemets doublés et des sauts de ligne.
QList<QStringList> lireCsv(const QString& texte)
{
    QList<QStringList> lignes;
    QStringList ligne;
    QString champ;
    bool entreGuillemets = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (entreGuillemets) {
            if (c == u'"' && i + 1 < texte.size() && texte[i + 1] == u'"') {
                champ += u'"';
                ++i;
            } else if (c == u'"') {
                entreGuillemets = false;
            } else {
                champ += c;
            }
        } else if (c == u'"') {
            entreGuillemets = true;
        } else if (c == u';') {
            ligne.append(std::exchange(champ, {}));
        } else if (c == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n') {
            ligne.append(std::exchange(champ, {}));
            lignes.append(std::exchange(ligne, {}));
            ++i;
        } else {
            champ += c;
        }
    }
    if (!champ.isEmpty() || !ligne.isEmpty()) {
        ligne.append(champ);
        lignes.append(ligne);
    }
    return lignes;
}

// Une entrée de vente telle que le script de connexion l'écrit sur le routeur.
Valeurs entreeVente(const QDateTime& date, const QString& code, int prix, const QString& mac)
{
    const QString jour = date.toString(QStringLiteral("yyyy-MM-dd"));
    const QStringList champs = {jour,
                                date.toString(QStringLiteral("HH:mm:ss")),
                                code,
                                QString::number(prix),
                                QStringLiteral("10.5.50.12"),
                                mac,
                                QStringLiteral("1d"),
                                QStringLiteral("500F-1d"),
                                QStringLiteral("vc-123-05.17.24-Lot A")};
    return {{QStringLiteral("name"), champs.join(QStringLiteral("-|-"))},
            {QStringLiteral("owner"), cleMoisVente(date.date())},
            {QStringLiteral("source"), jour},
            {QStringLiteral("comment"), QStringLiteral("mikhmon")}};
}

int compter(const RouteurSimule& routeur, const QString& commande)
{
    int n = 0;
    for (const PhraseRecue& phrase : routeur.phrasesRecues())
        n += phrase.mots.value(0) == commande ? 1 : 0;
    return n;
}

} // namespace

class TestVentes : public QObject {
    Q_OBJECT

    std::unique_ptr<Store> m_store;
    std::unique_ptr<RouteurSimule> m_routeur;
    std::unique_ptr<RouterOsClient> m_client;
    std::unique_ptr<Donnees> m_donnees;

    RouterOsSimule& ros() { return m_routeur->routeros(); }

    // Le contrôleur comme le QML le crée, sa première vue montrée.
    std::unique_ptr<VentesControleur> ouvrir()
    {
        auto controleur = std::make_unique<VentesControleur>();
        controleur->setDonnees(m_donnees.get());
        controleur->componentComplete();
        const bool pret = QTest::qWaitFor([&] { return controleur->pret(); }, 10000);
        if (!pret)
            qCritical("La première vue n'est pas arrivée");
        return controleur;
    }

    // Les calculs lancés par les propriétés finissent avant la suite : aucun ne survit au test.
    static void laisserFinir()
    {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        preparerTest();
        QSettings().clear();
        m_store = std::make_unique<Store>();
        attendre(m_store->init());
        Store::definirInstance(m_store.get());
    }

    void init()
    {
        m_routeur = std::make_unique<RouteurSimule>();
        m_client = std::make_unique<RouterOsClient>(QStringLiteral("127.0.0.1"),
                                                    m_routeur->ecouter(), false);
        attendre(m_client->connect(QStringLiteral("admin"), QString()));
        Routeur zone;
        zone.id = QStringLiteral("ventes");
        zone.nom = QStringLiteral("Marché Akwa");
        m_donnees = std::make_unique<Donnees>(m_client.get(), zone, nullptr);
    }

    void cleanup()
    {
        laisserFinir();
        m_donnees.reset();
        attendre(m_client->close());
        m_client.reset();
        m_routeur.reset();
    }

    void cleanupTestCase() { attendre(m_store->enregistrerRouteurs({})); }

    // Une vente, les périodes qui la gardent et ce qu'en comptent leurs barres : celles de
    // « 7 jours » sont les sept jours du calendrier, minuit d'il y a six jours compris, et une
    // vente datée de demain n'y tombe pas. « Maintenant » : mercredi 15 mai 2024, midi.
    void periode_data()
    {
        QTest::addColumn<QDateTime>("quand");
        QTest::addColumn<Periode>("periode");
        QTest::addColumn<bool>("gardee");
        QTest::addColumn<bool>("dansLesBarres");

        const QDate j = maintenant.date();
        QTest::newRow("aujourd'hui à minuit")
            << QDateTime(j, QTime(0, 0)) << Periode::jour << true << true;
        QTest::newRow("hier 23:59")
            << QDateTime(j.addDays(-1), QTime(23, 59)) << Periode::jour << false << false;
        QTest::newRow("il y a six jours, minuit tout juste")
            << QDateTime(j.addDays(-6), QTime(0, 0)) << Periode::semaine << false << true;
        QTest::newRow("il y a six jours, une seconde après minuit")
            << QDateTime(j.addDays(-6), QTime(0, 0, 1)) << Periode::semaine << true << true;
        QTest::newRow("il y a sept jours, 23:59")
            << QDateTime(j.addDays(-7), QTime(23, 59)) << Periode::semaine << false << false;
        QTest::newRow("demain, horloge du routeur en avance")
            << QDateTime(j.addDays(1), QTime(9, 0)) << Periode::semaine << true << false;
        QTest::newRow("premier du mois")
            << QDateTime(QDate(2024, 5, 1), QTime(0, 0)) << Periode::mois << true << true;
        QTest::newRow("fin du mois précédent")
            << QDateTime(QDate(2024, 4, 30), QTime(23, 59)) << Periode::mois << false << false;
        QTest::newRow("mai de l'an passé")
            << QDateTime(QDate(2023, 5, 15), QTime(12, 0)) << Periode::mois << false << false;
        QTest::newRow("premier janvier")
            << QDateTime(QDate(2024, 1, 1), QTime(0, 0)) << Periode::annee << true << true;
        QTest::newRow("31 décembre passé")
            << QDateTime(QDate(2023, 12, 31), QTime(23, 59)) << Periode::annee << false << false;
    }

    void periode()
    {
        QFETCH(QDateTime, quand);
        QFETCH(Periode, periode);
        QFETCH(bool, gardee);
        QFETCH(bool, dansLesBarres);
        const QList<Vente> ventes = {vente(quand, 700)};
        QCOMPARE(ventesDeLaPeriode(ventes, periode, maintenant).size(), gardee ? 1 : 0);
        const QList<qint64> v = valeurs(calculerBarres(ventes, periode, maintenant));
        QCOMPARE(std::accumulate(v.cbegin(), v.cend(), qint64(0)), dansLesBarres ? 700 : 0);
    }

    void ordreGarde()
    {
        const QList<Vente> ventes = {vente(maintenant.addSecs(-60), 1, "A"),
                                     vente(maintenant.addDays(-40), 2, "B"),
                                     vente(maintenant.addSecs(-3600), 3, "C")};
        const QList<Vente> gardees = ventesDeLaPeriode(ventes, Periode::semaine, maintenant);
        QCOMPARE(gardees.size(), 2);
        QCOMPARE(gardees[0].forfait, QStringLiteral("A"));
        QCOMPARE(gardees[1].forfait, QStringLiteral("C"));
    }

    void barres_data()
    {
        QTest::addColumn<Periode>("periode");
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QList<QDateTime>>("dates");
        QTest::addColumn<QStringList>("attendus");
        QTest::addColumn<QList<qint64>>("sommes");

        const QDate j = maintenant.date();
        QTest::newRow("aujourd'hui : 02:59, 03:00, 23:30, hier")
            << Periode::jour << maintenant
            << QList<QDateTime>{QDateTime(j, QTime(2, 59)), QDateTime(j, QTime(3, 0)),
                                QDateTime(j, QTime(23, 30)), QDateTime(j.addDays(-1), QTime(4, 0))}
            << QStringList{"0h", "3h", "6h", "9h", "12h", "15h", "18h", "21h"}
            << QList<qint64>{100, 100, 0, 0, 0, 0, 0, 100};
        QTest::newRow("sept jours, le dimanche d'abord nommé")
            << Periode::semaine << maintenant
            << QList<QDateTime>{QDateTime(j.addDays(-6), QTime(8, 0)), QDateTime(j, QTime(8, 0)),
                                QDateTime(j.addDays(-7), QTime(8, 0))}
            << QStringList{"Jeu", "Ven", "Sam", "Dim", "Lun", "Mar", "Mer"}
            << QList<qint64>{100, 0, 0, 0, 0, 0, 100};
        QTest::newRow("février bissextile : six barres, la dernière jusqu'au 29")
            << Periode::mois << QDateTime(QDate(2024, 2, 10), QTime(12, 0))
            << QList<QDateTime>{QDateTime(QDate(2024, 2, 29), QTime(8, 0)),
                                QDateTime(QDate(2024, 2, 5), QTime(8, 0)),
                                QDateTime(QDate(2024, 2, 6), QTime(8, 0)),
                                QDateTime(QDate(2024, 3, 1), QTime(8, 0))}
            << QStringList{"1", "6", "11", "16", "21", "26"}
            << QList<qint64>{100, 100, 0, 0, 0, 100};
        QTest::newRow("mai : sept barres, le 31 seul dans la dernière")
            << Periode::mois << maintenant
            << QList<QDateTime>{QDateTime(QDate(2024, 5, 31), QTime(8, 0))}
            << QStringList{"1", "6", "11", "16", "21", "26", "31"}
            << QList<qint64>{0, 0, 0, 0, 0, 0, 100};
        QTest::newRow("l'année, mois par mois")
            << Periode::annee << maintenant
            << QList<QDateTime>{QDateTime(QDate(2024, 3, 31), QTime(23, 59)),
                                QDateTime(QDate(2024, 12, 1), QTime(0, 0)),
                                QDateTime(QDate(2023, 3, 1), QTime(0, 0))}
            << QStringList{"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"}
            << QList<qint64>{0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 100};
    }

    void barres()
    {
        QFETCH(Periode, periode);
        QFETCH(QDateTime, instant);
        QFETCH(QList<QDateTime>, dates);
        QFETCH(QStringList, attendus);
        QFETCH(QList<qint64>, sommes);
        QList<Vente> ventes;
        for (const QDateTime& d : dates)
            ventes.append(vente(d, 100));
        const QList<Barre> b = calculerBarres(ventes, periode, instant);
        QCOMPARE(libelles(b), attendus);
        QCOMPARE(valeurs(b), sommes);
    }

    void chiffres_data()
    {
        QTest::addColumn<QList<int>>("prix");
        QTest::addColumn<qint64>("encaisse");
        QTest::addColumn<qint64>("moyenne");
        QTest::newRow("aucune vente") << QList<int>{} << qint64(0) << qint64(0);
        QTest::newRow("1000 sur 3") << QList<int>{500, 250, 250} << qint64(1000) << qint64(333);
        QTest::newRow("2000 sur 3") << QList<int>{1000, 500, 500} << qint64(2000) << qint64(667);
        QTest::newRow("une moitié, loin de zéro")
            << QList<int>{500, 0} << qint64(500) << qint64(250);
        QTest::newRow("3 sur 2") << QList<int>{1, 2} << qint64(3) << qint64(2);
    }

    void chiffres()
    {
        QFETCH(QList<int>, prix);
        QFETCH(qint64, encaisse);
        QFETCH(qint64, moyenne);
        QList<Vente> ventes;
        for (int p : prix)
            ventes.append(vente(maintenant, p));
        const ChiffresVentes c = chiffresVentes(ventes);
        QCOMPARE(c.encaisse, encaisse);
        QCOMPARE(c.nombre, int(prix.size()));
        QCOMPARE(c.moyenne, moyenne);
    }

    // Dix forfaits vendus : les huit plus grosses sommes, dans l'ordre des sommes.
    void huitForfaits()
    {
        QList<Vente> ventes;
        for (int f = 1; f <= 10; ++f)
            ventes.append(vente(maintenant, f * 100, QStringLiteral("F%1").arg(f)));
        const VentesControleur::Vue vue =
            VentesControleur::calculerVue(ventes, Periode::jour, {}, maintenant);
        QCOMPARE(vue.parts.size(), 8);
        QCOMPARE(vue.parts.first().forfait, QStringLiteral("F10"));
        QCOMPARE(vue.parts.last().forfait, QStringLiteral("F3"));
        QCOMPARE(vue.chiffres.encaisse, qint64(5500));
    }

    void recherche_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("vide") << "   " << QStringList{};
        QTest::newRow("code, blancs autour") << "  k7m " << QStringList{"k7m2pq"};
        QTest::newRow("fragment de MAC en capitales") << "EE:0" << QStringList{"k7m2pq", "x9"};
        QTest::newRow("fragment de MAC en minuscules") << "ee:02" << QStringList{"x9"};
        QTest::newRow("forfait") << "1000f" << QStringList{"x9"};
        QTest::newRow("adresse IP") << "10.5.50.7" << QStringList{"zz"};
        QTest::newRow("origine") << "lot b" << QStringList{"zz"};
        QTest::newRow("date : pas cherchée") << "2024" << QStringList{};
        QTest::newRow("jamais vendu") << "qqq" << QStringList{};
    }

    void recherche()
    {
        QFETCH(QString, texte);
        QFETCH(QStringList, codes);
        Vente a = vente(maintenant, 500, "500F-1d", "k7m2pq");
        a.mac = QStringLiteral("aa:bb:cc:dd:ee:01");
        Vente b = vente(maintenant, 1000, "1000F-7d", "x9");
        b.mac = QStringLiteral("AA:BB:CC:DD:EE:02");
        Vente c = vente(maintenant, 500, "500F-1d", "zz");
        c.adresse = QStringLiteral("10.5.50.77");
        c.commentaire = QStringLiteral("vc-999-05.17.24-Lot B");
        QStringList trouves;
        for (const Vente& v : chercherVentes({a, b, c}, rechercheNormalisee(texte)))
            trouves.append(v.utilisateur);
        QCOMPARE(trouves, codes);
    }

    void datesEnTexte_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("court");
        QTest::addColumn<QString>("longue");
        QTest::newRow("chiffres seuls")
            << QDateTime(QDate(2024, 3, 5), QTime(9, 7)) << "05/03  09h07"
            << "05/03/2024 a 09h07";
        QTest::newRow("fin d'année")
            << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)) << "31/12  23h59"
            << "31/12/2023 a 23h59";
    }

    void datesEnTexte()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, court);
        QFETCH(QString, longue);
        QCOMPARE(quand(HeureMurale(date)), court);
        QCOMPARE(quandLong(HeureMurale(date)), longue);
    }

    void limiteTroisMois_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QDateTime>("limite");
        QTest::newRow("31 mai, année ordinaire : le 31 février court jusqu'au 3 mars")
            << QDateTime(QDate(2023, 5, 31), QTime(18, 0))
            << QDateTime(QDate(2023, 3, 3), QTime(0, 0));
        QTest::newRow("31 mai, année bissextile : 2 mars")
            << QDateTime(QDate(2024, 5, 31), QTime(18, 0))
            << QDateTime(QDate(2024, 3, 2), QTime(0, 0));
        QTest::newRow("15 mai : 15 février")
            << maintenant << QDateTime(QDate(2024, 2, 15), QTime(0, 0));
        QTest::newRow("janvier : l'année d'avant") << QDateTime(QDate(2024, 1, 10), QTime(8, 0))
                                                   << QDateTime(QDate(2023, 10, 10), QTime(0, 0));
    }

    void limiteTroisMois()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QDateTime, limite);
        QCOMPARE(::limiteTroisMois(instant), limite);
    }

    void nettoyage_data()
    {
        QTest::addColumn<Nettoyage>("choix");
        QTest::addColumn<QStringList>("effacees");
        QTest::addColumn<QString>("libelle");
        QTest::newRow("aujourd'hui")
            << Nettoyage::aujourdhui << QStringList{"ce-matin"} << "les ventes d'aujourd'hui";
        QTest::newRow("ce mois") << Nettoyage::mois << QStringList{"ce-matin", "premier-mai"}
                                 << "les ventes de ce mois";
        QTest::newRow("plus de 3 mois")
            << Nettoyage::plusDeTroisMois << QStringList{"veille-limite", "an-passe"}
            << "les ventes de plus de 3 mois";
        QTest::newRow("tout") << Nettoyage::tout
                              << QStringList{"ce-matin", "premier-mai", "limite", "veille-limite",
                                             "an-passe"}
                              << "tout l'historique";
    }

    void nettoyage()
    {
        QFETCH(Nettoyage, choix);
        QFETCH(QStringList, effacees);
        QFETCH(QString, libelle);
        // La dernière n'est plus que sur cet ordinateur (sans « .id ») : rien à effacer.
        const QList<Vente> ventes = {
            vente(QDateTime(maintenant.date(), QTime(8, 0)), 500, "", "ce-matin", "*1"),
            vente(QDateTime(QDate(2024, 5, 1), QTime(0, 0)), 500, "", "premier-mai", "*2"),
            vente(QDateTime(QDate(2024, 2, 15), QTime(0, 0)), 500, "", "limite", "*3"),
            vente(QDateTime(QDate(2024, 2, 14), QTime(23, 59, 59)), 500, "", "veille-limite",
                  "*4"),
            vente(QDateTime(QDate(2023, 5, 15), QTime(8, 0)), 500, "", "an-passe", "*5"),
            vente(QDateTime(maintenant.date(), QTime(7, 0)), 500, "", "archivee")};
        QStringList codes;
        for (const Vente& v : ventesANettoyer(ventes, choix, maintenant))
            codes.append(v.utilisateur);
        QCOMPARE(codes, effacees);
        QCOMPARE(libelleNettoyage(choix), libelle);
    }

    // Le fichier relu champ par champ : les textes qui portent « ; », des guillemets, un saut
    // de ligne ou des accents reviennent tels quels, et ceux qui ressembleraient à une formule
    // ne sont pas pris pour un calcul par le tableur.
    void csv()
    {
        Vente a = vente(QDateTime(QDate(2024, 3, 5), QTime(9, 7)), 1500,
                        QStringLiteral("Nuit \"illimitée\"; 1 jour"), QStringLiteral("k7m2pq"),
                        QStringLiteral("*1A"));
        Vente b = vente(QDateTime(QDate(2024, 3, 6), QTime(21, 30, 5)), 200,
                        QStringLiteral("Forfait été"), QStringLiteral("=HYPERLINK(\"x\")"));
        b.commentaire = QStringLiteral("ligne 1\nligne 2");
        b.mac.clear();
        const QByteArray octets = csvVentes({a, b});
        QVERIFY(octets.startsWith("\xEF\xBB\xBF"));
        const QList<QStringList> lignes = lireCsv(QString::fromUtf8(octets.mid(3)));
        QCOMPARE(lignes.size(), 3);
        QCOMPARE(lignes[0], (QStringList{"Date", "Prix", "Code", "Forfait", "Appareil (MAC)",
                                         "Adresse IP", "Validité", "Origine"}));
        QCOMPARE(lignes[1],
                 (QStringList{"2024-03-05T09:07:00", "1500", "k7m2pq", "Nuit \"illimitée\"; 1 jour",
                              "AA:BB:CC:DD:EE:FF", "10.5.50.12", "1d", "vc-123-05.17.24-Lot A"}));
        QCOMPARE(lignes[2],
                 (QStringList{"2024-03-06T21:30:05", "200", "'=HYPERLINK(\"x\")", "Forfait été", "",
                              "10.5.50.12", "1d", "ligne 1\nligne 2"}));
        QCOMPARE(csvVentes({}), QByteArray("\xEF\xBB\xBF") +
                                    QStringLiteral("Date;Prix;Code;Forfait;Appareil (MAC);"
                                                   "Adresse IP;Validité;Origine\r\n")
                                        .toUtf8());
        QCOMPARE(nomFichierVentes(QStringLiteral("Marché Akwa / 2"), QDate(2024, 3, 5)),
                 QStringLiteral("ventes-march-akwa-2-2024-03-05.csv"));
    }

    // 200 ventes d'aujourd'hui lues sur le routeur : la période, le détail, la recherche, les
    // caches et l'export, avec le modèle sous contrôle.
    void controleur()
    {
        const QDateTime ici = QDateTime::currentDateTime();
        const QDateTime debut(ici.date(), QTime(0, 0, 1));
        const qint64 pas = qMax<qint64>(1, debut.secsTo(ici) / 200);
        for (int i = 0; i < 200; ++i)
            ros().ajouter(QStringLiteral("/system/script"),
                          entreeVente(debut.addSecs(i * pas),
                                      QStringLiteral("c%1").arg(i, 3, 10, QLatin1Char('0')),
                                      i < 10 ? 1000 : 500,
                                      i % 2 ? QStringLiteral("AA:BB:CC:DD:EE:01")
                                            : QStringLiteral("AA:BB:CC:DD:EE:02")));
        attendre(m_donnees->rafraichirTout());
        QCOMPARE(m_donnees->ventes().size(), 200);

        std::unique_ptr<VentesControleur> c = ouvrir();
        QAbstractItemModelTester testeur(c->ventes(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
        QCOMPARE(c->periode(), int(Periode::semaine));
        QVERIFY(!c->detail());
        QVERIFY(c->pret());
        QCOMPARE(c->nombre(), 200);
        QCOMPARE(c->encaisse(), 10 * 1000.0 + 190 * 500.0);
        QCOMPARE(c->moyenne(), 525.0);
        QCOMPARE(c->barres().size(), 7);
        QCOMPARE(c->parForfait().size(), 1);
        QCOMPARE(c->parForfait().first().toMap().value("valeur").toString(),
                 QStringLiteral("105 000 F"));
        QCOMPARE(c->parForfait().first().toMap().value("fraction").toDouble(), 1.0);
        QCOMPARE(c->ventes()->rowCount(), 0);

        c->setDetail(true);
        QCOMPARE(c->ventes()->rowCount(), VentesControleur::rangeesDetail);
        const QModelIndex premiere = c->ventes()->index(0);
        const auto roles = c->ventes()->roleNames();
        QCOMPARE(premiere.data(roles.key("utilisateur")).toString(), QStringLiteral("c199"));
        QCOMPARE(premiere.data(roles.key("prix")).toString(), QStringLiteral("500 F"));
        QCOMPARE(premiere.data(roles.key("cellules")).toStringList().size(), 6);
        const QVariantMap fiche = c->fiche(0);
        QCOMPARE(fiche.value("code").toString(), QStringLiteral("c199"));
        QCOMPARE(fiche.value("prix").toString(), QStringLiteral("500 FCFA"));
        QCOMPARE(fiche.value("validite").toString(), dureeLisible(QStringLiteral("1d")));
        QCOMPARE(fiche.value("commentaire").toString(), QStringLiteral("vc-123-05.17.24-Lot A"));
        QVERIFY(c->fiche(VentesControleur::rangeesDetail).isEmpty());

        // La recherche couvre tout ; seules 80 rangées sont faites.
        const int calculs = c->calculs();
        c->setRecherche(QStringLiteral(" ee:01 "));
        QVERIFY(c->modeRecherche());
        QTRY_VERIFY(c->pret());
        QCOMPARE(c->nombre(), 100);
        QCOMPARE(c->ventes()->rowCount(), VentesControleur::rangeesRecherche);
        QCOMPARE(c->calculs(), calculs + 1);

        // L'export prend toutes les ventes montrées, pas seulement les rangées.
        QTemporaryDir dossier;
        QSignalSpy messages(c.get(), &VentesControleur::message);
        QVERIFY(c->exporterVers(dossier.filePath(QStringLiteral("ventes.csv"))));
        QFile fichier(dossier.filePath(QStringLiteral("ventes.csv")));
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        QCOMPARE(lireCsv(QString::fromUtf8(fichier.readAll().mid(3))).size(), 1 + 100);
        QCOMPARE(messages.takeFirst().first().toString(),
                 QStringLiteral("100 vente(s) exportée(s)"));
        QVERIFY(!c->exporterVers(dossier.filePath(QStringLiteral("absent/ventes.csv"))));
        QVERIFY(messages.takeFirst().first().toString().startsWith(
            QStringLiteral("Impossible d'écrire le fichier : ")));

        // Le retour à la période reprend son cache, la recherche garde le sien pendant qu'une
        // autre période se calcule ; chaque cache ne tient qu'une clé.
        c->setRecherche(QString());
        QVERIFY(c->pret());
        QCOMPARE(c->nombre(), 200);
        QCOMPARE(c->calculs(), calculs + 1);
        c->setPeriode(int(Periode::annee));
        QTRY_VERIFY(c->pret());
        QCOMPARE(c->barres().size(), 12);
        QCOMPARE(c->calculs(), calculs + 2);
        c->setRecherche(QStringLiteral("EE:01"));
        QVERIFY(c->pret());
        QCOMPARE(c->nombre(), 100);
        c->setRecherche(QString());
        QVERIFY(c->pret());
        c->setPeriode(int(Periode::semaine));
        QTRY_VERIFY(c->pret());
        QCOMPARE(c->calculs(), calculs + 3);

        // Un nouveau calcul des ventes défait les caches.
        attendre(m_donnees->rafraichirTout());
        QTRY_VERIFY(c->pret());
        QCOMPARE(c->calculs(), calculs + 4);
        QCOMPARE(c->nombre(), 200);
    }

    // Un résultat parti avant une autre touche n'est jamais montré.
    void resultatDepasse()
    {
        ros().ajouter(
            QStringLiteral("/system/script"),
            entreeVente(QDateTime::currentDateTime().addSecs(-5), "abc", 500, "AA:BB:CC:DD:EE:01"));
        attendre(m_donnees->rafraichirTout());
        std::unique_ptr<VentesControleur> c = ouvrir();
        c->setRecherche(QStringLiteral("a"));
        c->setRecherche(QStringLiteral("zzz"));
        laisserFinir();
        QVERIFY(c->pret());
        QCOMPARE(c->nombre(), 0);
        QCOMPARE(c->recherche(), QStringLiteral("zzz"));
    }

    // D'un bout à l'autre : des tickets vendus par le portail, la liste qui les montre, le
    // nettoyage qui efface leurs ventes du routeur sans toucher aux tickets.
    void ventesDuPortailPuisNettoyage()
    {
        const QString forfait = QStringLiteral("500F-1d");
        ros().ajouter(
            QStringLiteral("/ip/hotspot/user/profile"),
            {{QStringLiteral("name"), forfait},
             {QStringLiteral("on-login"), scriptOnLogin(ExpMode::supprimerEtEnregistrer, forfait,
                                                        500, 0, QStringLiteral("1d"), false, {})}});
        const QStringList codes = {"k7m2pq", "p4x8rt", "z2b6wn"};
        for (const QString& code : codes)
            ros().ajouter(QStringLiteral("/ip/hotspot/user"),
                          {{QStringLiteral("name"), code},
                           {QStringLiteral("password"), code},
                           {QStringLiteral("profile"), forfait},
                           {QStringLiteral("comment"), QStringLiteral("vc-123-05.17.24-Lot A")}});
        for (qsizetype i = 0; i < codes.size(); ++i) {
            const QString mac = QStringLiteral("AA:BB:CC:DD:EE:0%1").arg(i + 1);
            QVERIFY(!ros().hotspot().connecter({codes[i], codes[i], mac, "10.5.50.12"}).refus);
        }
        attendre(m_donnees->rafraichirTout());
        QCOMPARE(m_donnees->ventes().size(), 3);
        const qsizetype tickets = ros().elements(QStringLiteral("/ip/hotspot/user")).size();

        std::unique_ptr<VentesControleur> c = ouvrir();
        c->setDetail(true);
        QCOMPARE(c->nombre(), 3);
        QStringList montres;
        for (int i = 0; i < c->ventes()->rowCount(); ++i)
            montres.append(c->fiche(i).value("code").toString());
        montres.sort();
        QCOMPARE(montres, (QStringList{"k7m2pq", "p4x8rt", "z2b6wn"}));

        // Un mois sans vente : rien ne part vers le routeur.
        QSignalSpy messages(c.get(), &VentesControleur::message);
        c->setHorloge([] { return QDateTime::currentDateTime().addMonths(-2); });
        c->ouvrirNettoyage();
        QCOMPARE(c->preparerNettoyage(int(Nettoyage::mois)), 0);
        attendre(c->supprimer({}, c->libelleNettoyage(int(Nettoyage::mois))));
        QCOMPARE(messages.takeFirst().first().toString(), QStringLiteral("Rien a supprimer"));
        QCOMPARE(compter(*m_routeur, QStringLiteral("/system/script/remove")), 0);

        // Tout l'historique : une phrase par vente, puis la zone relue.
        c->setHorloge({});
        c->ouvrirNettoyage();
        QCOMPARE(c->preparerNettoyage(int(Nettoyage::tout)), 3);
        QSignalSpy occupe(c.get(), &VentesControleur::occupeChanged);
        attendre(c->supprimer(m_donnees->ventes(), c->libelleNettoyage(int(Nettoyage::tout))));
        QCOMPARE(messages.takeFirst().first().toString(),
                 QStringLiteral("3 enregistrement(s) supprimé(s)"));
        QCOMPARE(occupe.size(), 2);
        QVERIFY(!c->occupe());
        QCOMPARE(compter(*m_routeur, QStringLiteral("/system/script/remove")), 3);
        QCOMPARE(ros().elements(QStringLiteral("/system/script")).size(), 0);
        QCOMPARE(ros().elements(QStringLiteral("/ip/hotspot/user")).size(), tickets);
        QVERIFY(m_donnees->ventes().isEmpty());
        laisserFinir();
        QCOMPARE(c->nombre(), 0);
    }

    // Avec l'archive, « Tout l'historique » n'efface que le routeur : les chiffres restent, et un
    // second nettoyage n'a plus rien à envoyer.
    void nettoyageGardeLHistorique()
    {
        QTemporaryDir dossier;
        ArchiveVentes archive(dossier.filePath(QStringLiteral("ventes.sqlite")));
        QVERIFY(attendre(archive.ouvrir()));
        ArchiveVentes::definirInstance(&archive);
        // Trois ventes du jour, même juste après minuit.
        const QDateTime maintenant = QDateTime::currentDateTime();
        const QDateTime minuit(maintenant.date(), QTime(0, 0));
        for (int i = 0; i < 3; ++i)
            ros().ajouter(QStringLiteral("/system/script"),
                          entreeVente(std::max(maintenant.addSecs(-60 * (i + 1)), minuit),
                                      QStringLiteral("c%1").arg(i), 500, "AA:BB:CC:DD:EE:01"));
        attendre(m_donnees->rafraichirTout());
        QCOMPARE(m_donnees->aujourdhui(), 1500);
        std::unique_ptr<VentesControleur> c = ouvrir();
        c->ouvrirNettoyage();
        QCOMPARE(c->preparerNettoyage(int(Nettoyage::tout)), 3);
        QSignalSpy messages(c.get(), &VentesControleur::message);
        attendre(c->supprimer(m_donnees->ventes(), c->libelleNettoyage(int(Nettoyage::tout))));
        QCOMPARE(messages.takeFirst().first().toString(),
                 QStringLiteral("3 enregistrement(s) supprimé(s)"));
        QCOMPARE(ros().elements(QStringLiteral("/system/script")).size(), 0);
        QCOMPARE(m_donnees->ventes().size(), 3);
        QCOMPARE(m_donnees->aujourdhui(), 1500);
        QTRY_COMPARE(c->nombre(), 3);
        c->ouvrirNettoyage();
        QCOMPARE(c->preparerNettoyage(int(Nettoyage::tout)), 0);
        laisserFinir();
        ArchiveVentes::definirInstance(nullptr);
    }

    // Une vente sans « .id » n'est pas envoyée ; les refus du routeur sont dits avec le compte de
    // ce qui est passé.
    void nettoyageRefuse()
    {
        for (int i = 0; i < 3; ++i)
            ros().ajouter(QStringLiteral("/system/script"),
                          entreeVente(QDateTime::currentDateTime().addSecs(-60 * (i + 1)),
                                      QStringLiteral("c%1").arg(i), 500, "AA:BB:CC:DD:EE:01"));
        attendre(m_donnees->rafraichirTout());
        std::unique_ptr<VentesControleur> c = ouvrir();
        QList<Vente> ventes = m_donnees->ventes();
        QCOMPARE(ventes.size(), 3);
        Vente sansId = ventes.first();
        sansId.id.clear();
        ventes.prepend(sansId);
        m_routeur->refuserCommande(QStringLiteral("/system/script/remove"),
                                   QStringLiteral("not enough permissions (9)"));
        QSignalSpy messages(c.get(), &VentesControleur::message);
        attendre(c->supprimer(ventes, QStringLiteral("tout l'historique")));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(),
                 QStringLiteral("0 enregistrement(s) supprimé(s) sur 3. ") +
                     lisible(QStringLiteral("not enough permissions (9)")));
        QVERIFY(!c->occupe());
        // Toutes les phrases partent, chacune refusée.
        QCOMPARE(compter(*m_routeur, QStringLiteral("/system/script/remove")), 3);
    }

    // L'onglet fermé pendant le nettoyage : le routeur reçoit tout, l'onglet parti rien.
    void ongletFermeEnRoute()
    {
        ros().ajouter(
            QStringLiteral("/system/script"),
            entreeVente(QDateTime::currentDateTime().addSecs(-60), "c1", 500, "AA:BB:CC:DD:EE:01"));
        attendre(m_donnees->rafraichirTout());
        std::unique_ptr<VentesControleur> c = ouvrir();
        auto tache = c->supprimer(m_donnees->ventes(), QStringLiteral("tout l'historique"));
        c.reset();
        attendre(std::move(tache));
        QCOMPARE(ros().elements(QStringLiteral("/system/script")).size(), 0);
    }
};

QTEST_MAIN(TestVentes)
#include "tst_ventes.moc"
