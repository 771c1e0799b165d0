// L'onglet des tickets : les groupes (lots, tickets sans lot selon leur état, comptes
// administrateur), leurs chiffres et ce qu'on fait d'un code ou d'un groupe, sur le routeur
// simulé.
#include "app/attente.h"
#include "app/store.h"
#include "hotspot/scripts.h"
#include "operations/affichage_code.h"
#include "operations/groupes.h"
#include "operations/impression_lot.h"
#include "operations/lot.h"
#include "operations/tickets_controleur.h"
#include "routeros/routeros_client.h"
#include "simulation/routeur_simule.h"
#include "sites/donnees.h"

#include "commun.h"
#include "lecture_pdf.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <memory>

namespace {

const QString menuUtilisateurs = QStringLiteral("/ip/hotspot/user");
const QDateTime maintenant(QDate(2024, 5, 20), QTime(12, 0));

// « code;forfait;commentaire;uptime » : un utilisateur du hotspot tel que le routeur le lit.
// Sans quatrième morceau, l'attribut « uptime » manque.
Ligne utilisateur(const QString& description)
{
    const QStringList m = description.split(u';');
    Ligne ligne{{QStringLiteral(".id"), QStringLiteral("*") + m.value(0)},
                {QStringLiteral("name"), m.value(0)},
                {QStringLiteral("profile"), m.value(1)},
                {QStringLiteral("comment"), m.value(2)}};
    if (m.size() > 3)
        ligne.ajouter(QStringLiteral("uptime"), m.value(3));
    return ligne;
}

Resultat utilisateurs(const QStringList& descriptions)
{
    Resultat r;
    for (const QString& d : descriptions)
        r.append(utilisateur(d));
    return r;
}

QMap<QString, Forfait> profils()
{
    Forfait petit;
    petit.nom = QStringLiteral("500F");
    petit.prix = 500;
    petit.validite = QStringLiteral("1d");
    Forfait grand;
    grand.nom = QStringLiteral("1000F");
    grand.prix = 1000;
    grand.validite = QStringLiteral("1w");
    return {{petit.nom, petit}, {grand.nom, grand}};
}

// « groupe:code,code » pour chaque groupe, dans l'ordre de l'écran.
QStringList resume(const QList<Groupe>& groupes)
{
    QStringList lignes;
    for (const Groupe& g : groupes) {
        QStringList codes;
        for (const Ligne& u : g.stats.utilisateurs)
            codes.append(u.valeur(u"name"));
        lignes.append(g.nom + u':' + codes.join(u','));
    }
    return lignes;
}

int compter(const RouteurSimule& routeur, const QString& commande)
{
    int n = 0;
    for (const PhraseRecue& phrase : routeur.phrasesRecues())
        n += phrase.mots.value(0) == commande ? 1 : 0;
    return n;
}

} // namespace

class TestTickets : public QObject {
    Q_OBJECT

    std::unique_ptr<Store> m_store;
    std::unique_ptr<RouteurSimule> m_routeur;
    std::unique_ptr<RouterOsClient> m_client;
    std::unique_ptr<Donnees> m_donnees;

    RouterOsSimule& ros() { return m_routeur->routeros(); }

    void ajouterTickets(const QString& lot, int nombre, const QString& forfait = "1000F")
    {
        for (int i = 0; i < nombre; ++i)
            ros().ajouter(menuUtilisateurs,
                          {{QStringLiteral("name"), lot.left(1) + QString::number(1000 + i)},
                           {QStringLiteral("password"), QStringLiteral("x")},
                           {QStringLiteral("profile"), forfait},
                           {QStringLiteral("comment"), QStringLiteral("vc-123-05.17.24-") + lot}});
    }

    // Un utilisateur du hotspot posé tel quel sur le routeur ; rend son numéro.
    quint32 poser(const QString& nom, const QString& profil, const QString& commentaire)
    {
        return ros().ajouter(menuUtilisateurs, {{QStringLiteral("name"), nom},
                                                {QStringLiteral("password"), QStringLiteral("x")},
                                                {QStringLiteral("profile"), profil},
                                                {QStringLiteral("comment"), commentaire}});
    }

    QStringList nomsSurLeRouteur()
    {
        QStringList noms;
        for (const Element& e : ros().elements(menuUtilisateurs))
            noms.append(e.valeur(u"name"));
        noms.sort();
        return noms;
    }

    // Le contrôleur comme le QML le crée, ses premiers groupes rangés.
    std::unique_ptr<TicketsControleur> ouvrir()
    {
        auto controleur = std::make_unique<TicketsControleur>();
        controleur->setHorloge([] { return maintenant; });
        controleur->setDonnees(m_donnees.get());
        controleur->componentComplete();
        attendre(controleur->regrouper());
        return controleur;
    }

    QVariant role(const QAbstractItemModel* modele, int rangee, const QByteArray& nom) const
    {
        return modele->data(modele->index(rangee, 0), modele->roleNames().key(nom));
    }

private slots:
    void initTestCase()
    {
        preparerTest();
        m_store = std::make_unique<Store>();
        Store::definirInstance(m_store.get());
    }

    void init()
    {
        m_routeur = std::make_unique<RouteurSimule>();
        const quint16 port = m_routeur->ecouter();
        ros().horloge().regler(maintenant);
        ros().ajouter(QStringLiteral("/ip/hotspot/user/profile"),
                      {{QStringLiteral("name"), QStringLiteral("1000F")},
                       {QStringLiteral("on-login"),
                        scriptOnLogin(ExpMode::supprimer, QStringLiteral("1000F"), 1000, 0,
                                      QStringLiteral("1d"), false, QString())}});
        m_client = std::make_unique<RouterOsClient>(QStringLiteral("127.0.0.1"), port, false);
        attendre(m_client->connect(QStringLiteral("admin"), QString()));
        Routeur zone;
        zone.id = QStringLiteral("zone-tickets");
        zone.nom = QStringLiteral("Akwa Nord");
        zone.port = port;
        m_donnees = std::make_unique<Donnees>(m_client.get(), zone, m_store.get());
    }

    void cleanup()
    {
        m_donnees.reset();
        if (m_client)
            attendre(m_client->close());
        m_client.reset();
        m_routeur.reset();
    }

    void lot_data()
    {
        QTest::addColumn<QString>("commentaire");
        QTest::addColumn<QString>("lot");
        QTest::newRow("neuf") << "vc-123-05.17.24-Lot A"
                              << "Lot A";
        QTest::newRow("tirets dans le nom") << "vc-123-05.17.24-Lot-B-2"
                                            << "Lot-B-2";
        QTest::newRow("daté avec lot") << "2024-05-24 10:20:30|Lot A"
                                       << "Lot A";
        QTest::newRow("daté sans lot") << "2024-05-24 10:20:30"
                                       << "";
        QTest::newRow("ancienne date") << "may/24/2024 10:20:30"
                                       << "";
        QTest::newRow("nom vide") << "vc-123-05.17.24-"
                                  << "";
        QTest::newRow("préfixe seul") << "up-123-05.17.24-vc-"
                                      << "";
        QTest::newRow("blancs") << "  vc-123-05.17.24-  Lot C  "
                                << "Lot C";
        QTest::newRow("vide") << ""
                              << "";
    }

    void lot()
    {
        QFETCH(QString, commentaire);
        QTEST(lotDe(commentaire), "lot");
    }

    void regroupement_data()
    {
        QTest::addColumn<QStringList>("utilisateurs");
        QTest::addColumn<QString>("recherche");
        QTest::addColumn<QStringList>("groupes");
        QTest::newRow("default toujours administrateur")
            << QStringList{"a1;default;vc-123-05.17.24-Lot A", "a2;default;", "a3;500F;"} << ""
            << QStringList{"500F:a3", "Comptes administrateur:a1,a2"};
        QTest::newRow("sans commentaire : le forfait, ou Sans lot")
            << QStringList{"b1;1h;", "b2;;", "b3; 1h ;"} << ""
            << QStringList{"Sans lot:b2", "1h:b1,b3"};
        QTest::newRow("un ticket servi reste dans son lot")
            << QStringList{"c1;500F;vc-123-05.17.24-Lot A", "c2;500F;2024-05-24 10:20:30|Lot A"}
            << "" << QStringList{"Lot A:c1,c2"};
        QTest::newRow("date passée, date à venir, texte libre")
            << QStringList{"d1;500F;2024-05-19 10:00:00", "d2;500F;2024-05-21 10:00:00",
                           "d3;500F;may/21/2024 10:00:00", "d4;500F;client fidèle"}
            << "" << QStringList{"En cours d'utilisation:d2,d3,d4", "Tickets expirés:d1"};
        QTest::newRow("Z avant A, Sans lot parmi les lots")
            << QStringList{"e1;500F;vc-1-05.18.24-Lot 2024-05-18",
                           "e2;500F;vc-1-05.20.24-Lot 2024-05-20",
                           "e3;;",
                           "e4;default;",
                           "e5;500F;2024-05-21 10:00:00",
                           "e6;500F;vc-1-05.20.24-Alpha"}
            << ""
            << QStringList{"Sans lot:e3", "Lot 2024-05-20:e2",         "Lot 2024-05-18:e1",
                           "Alpha:e6",    "En cours d'utilisation:e5", "Comptes administrateur:e4"};
        QTest::newRow("recherche sur le code, le forfait et le commentaire")
            << QStringList{"f1;500F;vc-1-05.18.24-Marché", "AB77;1000F;",
                           "f3;500F;2024-05-21 10:00:00"}
            << "ab77" << QStringList{"1000F:AB77"};
        QTest::newRow("recherche dans le lot")
            << QStringList{"f1;500F;vc-1-05.18.24-Marché", "f2;1000F;"} << "marché"
            << QStringList{"Marché:f1"};
        QTest::newRow("recherche sans résultat")
            << QStringList{"g1;500F;vc-1-05.18.24-Lot A"} << "zzz" << QStringList{};
    }

    void regroupement()
    {
        QFETCH(QStringList, utilisateurs);
        QFETCH(QString, recherche);
        QTEST(resume(grouper(::utilisateurs(utilisateurs), profils(),
                             rechercheNormalisee(recherche), maintenant)),
              "groupes");
    }

    void chiffres_data()
    {
        QTest::addColumn<QStringList>("utilisateurs");
        QTest::addColumn<int>("vendus");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("resteAFaire");
        QTest::newRow("neufs jamais servis")
            << QStringList{"a;500F;vc-1-05.18.24-L;0s", "b;1000F;vc-1-05.18.24-L"} << 0
            << qint64(1500) << qint64(1500);
        QTest::newRow("neuf déjà servi")
            << QStringList{"a;500F;vc-1-05.18.24-L;5m", "b;1000F;vc-1-05.18.24-L"} << 1
            << qint64(1500) << qint64(1000);
        QTest::newRow("daté") << QStringList{"a;1000F;2024-05-24 10:20:30|L;1h",
                                             "b;500F;up-1-05.18.24-L"}
                              << 1 << qint64(1500) << qint64(500);
        QTest::newRow("commentaire vide jamais vendu")
            << QStringList{"a;500F;;3h"} << 0 << qint64(500) << qint64(500);
        QTest::newRow("forfait inconnu : prix nul")
            << QStringList{"a;autre;2024-05-24 10:20:30|L"} << 1 << qint64(0) << qint64(0);
    }

    void chiffres()
    {
        QFETCH(QStringList, utilisateurs);
        const QList<Groupe> groupes =
            grouper(::utilisateurs(utilisateurs), profils(), {}, maintenant);
        QCOMPARE(groupes.size(), 1);
        const StatsLot& s = groupes[0].stats;
        QTEST(s.vendus, "vendus");
        QTEST(s.total, "total");
        QTEST(s.resteAFaire(), "resteAFaire");
        QCOMPARE(s.enStock(), s.nombre() - s.vendus);
    }

    void etat_data()
    {
        QTest::addColumn<QString>("utilisateur");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("couleur");
        QTest::newRow("neuf") << "a;500F;vc-1-05.18.24-L;0s"
                              << "Jamais utilisé"
                              << "#F79009";
        QTest::newRow("neuf sans uptime") << "a;500F;"
                                          << "Jamais utilisé"
                                          << "#F79009";
        QTest::newRow("neuf déjà servi") << "a;500F;vc-1-05.18.24-L;5m"
                                         << "En service"
                                         << "#12B76A";
        QTest::newRow("neuf, RouterOS 6") << "a;500F;vc-1-05.18.24-L;00:00:00"
                                          << "Jamais utilisé"
                                          << "#F79009";
        QTest::newRow("servi, RouterOS 6") << "a;500F;vc-1-05.18.24-L;00:05:00"
                                           << "En service"
                                           << "#12B76A";
        QTest::newRow("expiré") << "a;500F;2024-05-19 23:59:59|L;1h"
                                << "Expiré"
                                << "#F63D68";
        QTest::newRow("daté à venir") << "a;500F;2024-05-24 09:07:30|L;1h"
                                      << "Expiré le 24/05 a 09h07"
                                      << "#12B76A";
        QTest::newRow("ancienne forme à venir") << "a;500F;jun/03/2024 18:05:00;1h"
                                                << "Expiré le 03/06 a 18h05"
                                                << "#12B76A";
        QTest::newRow("texte libre") << "a;500F;client fidèle"
                                     << "En service"
                                     << "#12B76A";
    }

    void etat()
    {
        QFETCH(QString, utilisateur);
        const EtatCode etat = etatCode(::utilisateur(utilisateur), maintenant);
        QTEST(etat.texte, "texte");
        QTEST(etat.couleur, "couleur");
    }

    void detail_data()
    {
        QTest::addColumn<QString>("limite");
        QTest::addColumn<QString>("forfait");
        QTest::addColumn<QString>("detail");
        QTest::newRow("durée et prix") << "1h30m"
                                       << "500F"
                                       << "1 h 30  ·  500 F";
        QTest::newRow("prix seul, sans espace des milliers") << ""
                                                             << "1000F"
                                                             << "1000 F";
        QTest::newRow("forfait inconnu") << "2h"
                                         << "autre"
                                         << "2 heures";
        QTest::newRow("rien") << ""
                              << "autre"
                              << "";
    }

    void detail()
    {
        QFETCH(QString, limite);
        QFETCH(QString, forfait);
        Ligne u = utilisateur(QStringLiteral("a;") + forfait + u';');
        if (!limite.isEmpty())
            u.ajouter(QStringLiteral("limit-uptime"), limite);
        QTEST(detailCode(u, profils()), "detail");
    }

    void volume_data()
    {
        QTest::addColumn<QString>("octets");
        QTest::addColumn<QString>("texte");
        QTest::newRow("500 Mo") << QString::number(500LL * 1048576) << "500 Mo";
        QTest::newRow("arrondi au Mo") << QString::number(1048576LL * 3 / 2) << "2 Mo";
        QTest::newRow("1.5 Go") << QString::number(1073741824LL * 3 / 2) << "1.5 Go";
        QTest::newRow("2 Go") << QString::number(2LL * 1073741824) << "2 Go";
        QTest::newRow("zéro") << "0"
                              << "";
        QTest::newRow("pas un nombre") << "2G"
                                       << "";
        QTest::newRow("vide") << ""
                              << "";
    }

    void volume()
    {
        QFETCH(QString, octets);
        QTEST(volumeTicket(octets), "texte");
    }

    void ticketReimprime()
    {
        Routeur zone;
        zone.hote = QStringLiteral("10.0.0.1");
        zone.telephone = QStringLiteral("699 00 00 00");
        Ligne u = utilisateur(QStringLiteral("k7m2pq;1000F;2024-05-24 10:20:30|Lot A;1h"));
        u.ajouter(QStringLiteral("limit-uptime"), QStringLiteral("2h"));
        u.ajouter(QStringLiteral("limit-bytes-total"), QString::number(2LL * 1073741824));
        const TicketImprime t = versTicket(u, profils(), zone);
        QCOMPARE(t.code, QStringLiteral("k7m2pq"));
        QCOMPARE(t.zone, QStringLiteral("10.0.0.1"));
        QCOMPARE(t.forfait, QStringLiteral("1000F"));
        QCOMPARE(t.duree, QStringLiteral("2 heures"));
        QCOMPARE(t.volume, QStringLiteral("2 Go"));
        QCOMPARE(t.validite, QStringLiteral("1 semaine"));
        QCOMPARE(t.prix, 1000);
        QCOMPARE(t.telephone, zone.telephone);

        zone.nom = QStringLiteral("Akwa");
        const TicketImprime inconnu =
            versTicket(utilisateur(QStringLiteral(";autre;")), profils(), zone);
        QCOMPARE(inconnu.code, QString());
        QCOMPARE(inconnu.zone, QStringLiteral("Akwa"));
        QCOMPARE(inconnu.validite, QString());
        QCOMPARE(inconnu.prix, 0);
    }

    // Le regroupement se refait après une nouvelle lecture des utilisateurs ou un autre texte
    // cherché, jamais pour le même texte aux blancs et à la casse près.
    void cache()
    {
        ajouterTickets(QStringLiteral("Lot A"), 3);
        attendre(m_donnees->rafraichirTout());
        const auto c = ouvrir();
        QCOMPARE(c->regroupements(), 1);
        QCOMPARE(resume(c->listeGroupes()), QStringList{"Lot A:L1000,L1001,L1002"});
        attendre(c->regrouper());
        QCOMPARE(c->regroupements(), 1);

        c->setRecherche(QStringLiteral("zzz"));
        attendre(c->regrouper());
        QCOMPARE(c->regroupements(), 2);
        QCOMPARE(c->nombreGroupes(), 0);
        c->setRecherche(QStringLiteral("  L1001 "));
        attendre(c->regrouper());
        QCOMPARE(c->regroupements(), 3);
        QCOMPARE(resume(c->listeGroupes()), QStringList{"Lot A:L1001"});
        c->setRecherche(QStringLiteral("l1001"));
        attendre(c->regrouper());
        QCOMPARE(c->regroupements(), 3);

        // Une nouvelle lecture des utilisateurs regroupe de nouveau.
        ajouterTickets(QStringLiteral("Zèbre"), 1);
        attendre(m_donnees->rafraichirTout());
        attendre(c->regrouper());
        QCOMPARE(c->regroupements(), 4);
        QCOMPARE(resume(c->listeGroupes()), QStringList{"Lot A:L1001"});
        c->setRecherche(QString());
        attendre(c->regrouper());
        QCOMPARE(resume(c->listeGroupes()),
                 (QStringList{"Zèbre:Z1000", "Lot A:L1000,L1001,L1002"}));
    }

    // Un résultat parti avant un autre texte cherché n'écrase jamais le plus récent.
    void resultatPerime()
    {
        ajouterTickets(QStringLiteral("Lot A"), 50);
        attendre(m_donnees->rafraichirTout());
        const auto c = ouvrir();
        for (const char* texte : {"L", "L1", "zzz", "L10", ""})
            c->setRecherche(QString::fromUtf8(texte));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        attendre(c->regrouper());
        QCOMPARE(c->listeGroupes().value(0).stats.nombre(), 50);
        QCOMPARE(c->groupes()->rowCount(), 1);
    }

    // 250 tickets : 200 codes montrés, 50 de plus annoncés ; le lot entier est supprimé.
    void grandLot()
    {
        ajouterTickets(QStringLiteral("Lot A"), 250);
        ajouterTickets(QStringLiteral("Marché"), 2);
        attendre(m_donnees->rafraichirTout());
        const auto c = ouvrir();
        QAbstractItemModelTester testeur(c->groupes(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
        QCOMPARE(role(c->groupes(), 0, "cle"), QStringLiteral("Marché"));
        QCOMPARE(role(c->groupes(), 1, "cle"), QStringLiteral("Lot A"));
        QCOMPARE(role(c->groupes(), 1, "nombre"), 250);
        QCOMPARE(role(c->groupes(), 1, "autres"), 50);
        QCOMPARE(role(c->groupes(), 1, "sousTitre"), QStringLiteral("250 en stock"));
        QCOMPARE(role(c->groupes(), 1, "resteAFaire").toDouble(), 250000.0);
        QCOMPARE(role(c->groupes(), 1, "ouvert"), false);
        QCOMPARE(c->codes(QStringLiteral("Lot A")), nullptr);

        c->basculer(QStringLiteral("Lot A"));
        QCOMPARE(role(c->groupes(), 1, "ouvert"), true);
        ModeleLignes* codes = c->codes(QStringLiteral("Lot A"));
        QVERIFY(codes);
        QAbstractItemModelTester testeurCodes(
            codes, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QCOMPARE(codes->rowCount(), 200);
        QCOMPARE(role(codes, 0, "code"), QStringLiteral("L1000"));
        QCOMPARE(role(codes, 0, "cellules").toStringList(),
                 (QStringList{"L1000", "1000F", "1000 F", "Jamais utilisé"}));
        QCOMPARE(role(codes, 0, "couleurs").toStringList(), (QStringList{"", "", "", "#F79009"}));

        QSignalSpy messages(c.get(), &TicketsControleur::message);
        m_routeur->oublierPhrases();
        attendre(c->effacerLot(QStringLiteral("Lot A")));
        QCOMPARE(compter(*m_routeur, QStringLiteral("/ip/hotspot/user/remove")), 250);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0][0], QStringLiteral("250 ticket(s) supprimé(s)"));
        QVERIFY(!c->progression()->actif());
        attendre(c->regrouper());
        QCOMPARE(resume(c->listeGroupes()), QStringList{"Marché:M1000,M1001"});
        // Le groupe reste ouvert : il revient ouvert s'il réapparaît.
        QVERIFY(c->estOuvert(QStringLiteral("Lot A")));
        QCOMPARE(codes->rowCount(), 0);
    }

    // Un lot refusé en route : le compte de ce qui est passé et le refus nommé, dans un seul
    // message (un second le remplacerait à l'écran), et la zone relue quand même.
    void lotRefuse()
    {
        ajouterTickets(QStringLiteral("Lot A"), 3);
        attendre(m_donnees->rafraichirTout());
        const auto c = ouvrir();
        m_routeur->refuserCommande(QStringLiteral("/ip/hotspot/user/remove"),
                                   QStringLiteral("not enough permissions (9)"));
        QSignalSpy messages(c.get(), &TicketsControleur::message);
        const int lectures = m_donnees->utilisateursCharges();
        attendre(c->effacerLot(QStringLiteral("Lot A")));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0][0], QStringLiteral("0 ticket(s) supprimé(s) sur 3. Refusé par le "
                                                "routeur : not enough permissions (9)"));
        QCOMPARE(m_donnees->utilisateursCharges(), lectures + 1);
    }

    // La connexion perdue en pleine suppression, quand le routeur a fait quatre suppressions de
    // plus sans pouvoir le dire : le compte est celui de la zone relue, pas celui des réponses.
    void lotCoupeEnVol()
    {
        ajouterTickets(QStringLiteral("Lot A"), 20);
        attendre(m_donnees->rafraichirTout());
        const auto c = ouvrir();
        m_routeur->couperApres(8, 4);
        QSignalSpy messages(c.get(), &TicketsControleur::message);
        attendre(c->effacerLot(QStringLiteral("Lot A")));
        QCOMPARE(messages.size(), 1);
        const QString texte = messages[0][0].toString();
        QVERIFY2(texte.startsWith(QStringLiteral("12 ticket(s) supprimé(s) sur 20. Connexion ")),
                 qPrintable(texte));
        QCOMPARE(m_routeur->routeros().elements(QStringLiteral("/ip/hotspot/user")).size(),
                 m_donnees->utilisateurs().size());
    }

    // Les tickets expirés de toute la zone, comptés hors de la recherche, puis purgés : seuls
    // ceux de la confirmation et encore expirés à l'envoi partent, jamais un ticket d'un lot
    // (même daté du passé), un ticket en cours ni un compte administrateur.
    void purge_data()
    {
        QTest::addColumn<QString>("entreTemps");
        QTest::addColumn<int>("envois");
        QTest::addColumn<QStringList>("gardes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("expiresApres");
        QTest::newRow("rien entre-temps")
            << "" << 3 << QStringList() << "3 ticket(s) supprimé(s)" << 0;
        QTest::newRow("un ticket déjà retiré par un autre poste")
            << "retiré" << 3 << QStringList()
            << "2 ticket(s) supprimé(s) sur 3. Refusé par le routeur : no such item" << 0;
        QTest::newRow("un ticket prolongé, la zone relue")
            << "prolongé" << 2 << QStringList{"x2"} << "2 ticket(s) supprimé(s)" << 0;
        QTest::newRow("un ticket expiré après la question")
            << "nouveau" << 3 << QStringList{"x9"} << "3 ticket(s) supprimé(s)" << 1;
        QTest::newRow("tous prolongés")
            << "tous prolongés" << 0 << QStringList{"x1", "x2", "x3"}
            << "Plus aucun de ces tickets n'est expiré : rien n'est supprimé." << 0;
    }

    void purge()
    {
        QFETCH(QString, entreTemps);
        QFETCH(int, envois);
        QFETCH(QStringList, gardes);
        QFETCH(QString, message);
        QFETCH(int, expiresApres);
        const QString passe = QStringLiteral("2024-05-19 10:00:00");
        const QString avenir = QStringLiteral("2024-05-25 10:00:00");
        ajouterTickets(QStringLiteral("Lot A"), 2);
        const quint32 x1 = poser(QStringLiteral("x1"), QStringLiteral("1000F"), passe);
        const quint32 x2 = poser(QStringLiteral("x2"), QStringLiteral("1000F"), passe);
        const quint32 x3 = poser(QStringLiteral("x3"), QStringLiteral("1000F"),
                                 QStringLiteral("may/19/2024 10:00:00"));
        poser(QStringLiteral("s1"), QStringLiteral("1000F"), passe + QStringLiteral("|Lot B"));
        poser(QStringLiteral("c1"), QStringLiteral("1000F"), avenir);
        poser(QStringLiteral("adm"), QStringLiteral("default"), passe);
        attendre(m_donnees->rafraichirTout());
        const auto c = ouvrir();
        QCOMPARE(c->nombreExpires(), 3);
        // Une recherche ne change pas ce que la purge retirerait.
        c->setRecherche(QStringLiteral("L100"));
        attendre(c->regrouper());
        QCOMPARE(resume(c->listeGroupes()), QStringList{"Lot A:L1000,L1001"});
        QCOMPARE(c->nombreExpires(), 3);
        const QStringList ids = c->idsExpires();

        if (entreTemps == u"retiré")
            ros().retirer(menuUtilisateurs, x1);
        if (entreTemps == u"prolongé" || entreTemps == u"tous prolongés")
            ros().modifier(menuUtilisateurs, x2, {{QStringLiteral("comment"), avenir}});
        if (entreTemps == u"tous prolongés") {
            ros().modifier(menuUtilisateurs, x1, {{QStringLiteral("comment"), avenir}});
            ros().modifier(menuUtilisateurs, x3, {{QStringLiteral("comment"), avenir}});
        }
        if (entreTemps == u"nouveau")
            poser(QStringLiteral("x9"), QStringLiteral("1000F"), passe);
        if (entreTemps != u"retiré")
            attendre(m_donnees->rafraichirTout());

        QSignalSpy messages(c.get(), &TicketsControleur::message);
        m_routeur->oublierPhrases();
        attendre(c->purger(ids));
        QCOMPARE(compter(*m_routeur, QStringLiteral("/ip/hotspot/user/remove")), envois);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0][0], message);
        QVERIFY(!c->progression()->actif());
        QStringList attendus = QStringList{"L1000", "L1001", "adm", "c1", "s1"} + gardes;
        attendus.sort();
        QCOMPARE(nomsSurLeRouteur(), attendus);
        // La zone relue sous la recherche : les expirés se recomptent sur toute la zone.
        attendre(c->regrouper());
        QCOMPARE(c->nombreExpires(), expiresApres);
        c->setRecherche(QString());
        attendre(c->regrouper());
        QCOMPARE(c->nombreExpires(), expiresApres);
    }

    // Aucun ticket expiré : rien à montrer, rien n'est envoyé, pas de message.
    void purgeSansExpires()
    {
        ajouterTickets(QStringLiteral("Lot A"), 2);
        poser(QStringLiteral("c1"), QStringLiteral("1000F"), QStringLiteral("2024-05-25 10:00:00"));
        attendre(m_donnees->rafraichirTout());
        const auto c = ouvrir();
        QCOMPARE(c->nombreExpires(), 0);
        QVERIFY(c->idsExpires().isEmpty());
        QSignalSpy messages(c.get(), &TicketsControleur::message);
        m_routeur->oublierPhrases();
        const int lectures = m_donnees->utilisateursCharges();
        attendre(c->purger(c->idsExpires()));
        QVERIFY(m_routeur->phrasesRecues().isEmpty());
        QCOMPARE(messages.size(), 0);
        QCOMPARE(m_donnees->utilisateursCharges(), lectures);
    }

    // Un code : occupé pendant sa suppression, puis parti du routeur et de la liste.
    void supprimerUnCode()
    {
        ajouterTickets(QStringLiteral("Lot A"), 2);
        attendre(m_donnees->rafraichirTout());
        const auto c = ouvrir();
        c->basculer(QStringLiteral("Lot A"));
        ModeleLignes* codes = c->codes(QStringLiteral("Lot A"));
        const QString id = role(codes, 0, "cle").toString();
        QSignalSpy messages(c.get(), &TicketsControleur::message);

        auto tache = c->effacerCode(id);
        QCOMPARE(role(codes, 0, "occupe"), true);
        QCOMPARE(role(codes, 1, "occupe"), false);
        attendre(std::move(tache));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0][0], QStringLiteral("Ticket supprimé"));
        QCOMPARE(ros().elements(menuUtilisateurs).size(), 1);
        attendre(c->regrouper());
        QCOMPARE(codes->rowCount(), 1);
        QCOMPARE(role(codes, 0, "occupe"), false);

        // Un code déjà parti : l'erreur du routeur, et le code n'est plus occupé.
        attendre(c->effacerCode(id));
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[1][0] != QStringLiteral("Ticket supprimé"));
        QCOMPARE(role(codes, 0, "occupe"), false);
    }

    void compteAdministrateur_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("motDePasse");
        QTest::addColumn<bool>("cree");
        QTest::newRow("créé") << " gerant "
                              << "secret" << true;
        QTest::newRow("mot de passe vide") << "gerant"
                                           << "  " << false;
        QTest::newRow("nom vide") << ""
                                  << "secret" << false;
    }

    void compteAdministrateur()
    {
        QFETCH(QString, nom);
        QFETCH(QString, motDePasse);
        QFETCH(bool, cree);
        attendre(m_donnees->rafraichirTout());
        const auto c = ouvrir();
        QSignalSpy messages(c.get(), &TicketsControleur::message);
        m_routeur->oublierPhrases();
        attendre(c->ajouterAdministrateur(nom, motDePasse));
        QCOMPARE(compter(*m_routeur, QStringLiteral("/ip/hotspot/user/add")), cree ? 1 : 0);
        QCOMPARE(messages.size(), cree ? 1 : 0);
        if (!cree)
            return;
        QCOMPARE(messages[0][0], QStringLiteral("Compte créé"));
        attendre(c->regrouper());
        QCOMPARE(resume(c->listeGroupes()), QStringList{"Comptes administrateur:gerant"});
        QCOMPARE(role(c->groupes(), 0, "sousTitre"), QStringLiteral("1 compte(s)"));

        // Le même nom une seconde fois : le refus du routeur, lisible.
        attendre(c->ajouterAdministrateur(nom, motDePasse));
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[1][0] != QStringLiteral("Compte créé"));
    }

    // La réimpression prend tout le lot, pas seulement les 200 codes montrés.
    void reimpression()
    {
        ajouterTickets(QStringLiteral("Lot A"), 210);
        attendre(m_donnees->rafraichirTout());
        const auto c = ouvrir();
        QSignalSpy documents(c.get(), &TicketsControleur::documentPret);
        attendre(c->reimprimerLot(QStringLiteral("Lot A")));
        QCOMPARE(documents.size(), 1);
        QVERIFY(documents[0][0].toByteArray().startsWith("%PDF"));
        QCOMPARE(documents[0][1], QStringLiteral("tickets-lot-a.pdf"));
        QCOMPARE(documents[0][2], 210);
    }

    // Réimprimé avec le code QR allumé, chaque ticket dont le mot de passe est le code porte son
    // lien ; un ticket posé avec un autre mot de passe ne se connecterait pas par lui : sans code.
    void reimpressionAvecCodeQr()
    {
        const QString zone = m_donnees->zone().id;
        m_store->setOptionsTicket(zone, OptionsTicket().copie({.modele = ModeleTicket::simple,
                                                               .codeQr = true,
                                                               .adressePortail = "10.5.50.1"}));
        for (const QString& code : {QStringLiteral("Q1001"), QStringLiteral("Q1002")})
            ros().ajouter(menuUtilisateurs,
                          {{QStringLiteral("name"), code},
                           {QStringLiteral("password"), code},
                           {QStringLiteral("profile"), QStringLiteral("1000F")},
                           {QStringLiteral("comment"), QStringLiteral("vc-123-05.17.24-Lot Q")}});
        ajouterTickets(QStringLiteral("Lot Q"), 1);
        attendre(m_donnees->rafraichirTout());
        const auto c = ouvrir();
        QSignalSpy documents(c.get(), &TicketsControleur::documentPret);
        attendre(c->reimprimerLot(QStringLiteral("Lot Q")));
        QCOMPARE(documents.size(), 1);
        QCOMPARE(liensLus(documents[0][0].toByteArray(), ModeleTicket::simple, 4),
                 (QStringList{"http://10.5.50.1/login?username=Q1001&password=Q1001",
                              "http://10.5.50.1/login?username=Q1002&password=Q1002"}));
        m_store->setOptionsTicket(zone, OptionsTicket());
    }

    // Une action qui finit après l'onglet ne touche à rien.
    void ongletParti()
    {
        ajouterTickets(QStringLiteral("Lot A"), 2);
        attendre(m_donnees->rafraichirTout());
        auto c = ouvrir();
        auto tache = c->effacerLot(QStringLiteral("Lot A"));
        c.reset();
        attendre(std::move(tache));
        QCOMPARE(ros().elements(menuUtilisateurs).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTickets)
#include "tst_tickets.moc"
