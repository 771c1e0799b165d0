#include "account/gestion_compte.h"
#include "app/attente.h"
#include "app/store.h"
#include "hotspot/commentaires.h"
#include "hotspot/formats.h"
#include "hotspot/scripts.h"
#include "operations/tickets_controleur.h"
#include "remote/client_relais.h"
#include "remote/distant.h"
#include "remote/routeur_distant.h"
#include "routeros/routeros_client.h"
#include "simulation/routeur_simule.h"
#include "simulation/service_simule.h"
#include "sites/donnees.h"
#include "vouchers/generer_controleur.h"
#include "vouchers/nom_fichier.h"
#include "vouchers/options_ticket.h"

#include "commun.h"
#include "lecture_pdf.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

const QString menuUtilisateurs = QStringLiteral("/ip/hotspot/user");

struct PlanDeTest {
    QString nom;
    int prix;
    QString validite;
    QString dureeMax;
    QString volume;
};

// Dans l'ordre du routeur : le premier est celui que le générateur choisit en s'ouvrant.
const QList<PlanDeTest> plans = {
    {QStringLiteral("500F-1d"), 500, QStringLiteral("1d"), {}, {}},
    {QStringLiteral("1000F-1d"), 1000, QStringLiteral("1d"), QStringLiteral("2h"),
     QStringLiteral("1G")},
    {QStringLiteral("200F-30s"), 200, QStringLiteral("30s"), {}, {}},
};

QDateTime maintenant() { return QDateTime(QDate(2024, 5, 18), QTime(14, 30, 12)); }

// Les phrases d'ajout d'utilisateurs que le routeur a reçues.
QList<QStringList> ajoutsRecus(const RouteurSimule& routeur)
{
    QList<QStringList> ajouts;
    for (const PhraseRecue& phrase : routeur.phrasesRecues())
        if (phrase.mots.value(0) == u"/ip/hotspot/user/add")
            ajouts.append(phrase.mots);
    return ajouts;
}

} // namespace

class TestGenerer : public QObject {
    Q_OBJECT

    std::unique_ptr<Store> m_store;
    std::unique_ptr<ServiceSimule> m_service;
    std::unique_ptr<GestionCompte> m_compte;
    std::unique_ptr<RouteurSimule> m_routeur;
    std::unique_ptr<RouterOsClient> m_client;
    std::unique_ptr<Donnees> m_donnees;
    quint16 m_port = 0;

    Routeur zone() const
    {
        Routeur r;
        r.id = QStringLiteral("abc");
        r.nom = QStringLiteral("Akwa Nord");
        r.hote = QStringLiteral("127.0.0.1");
        r.telephone = QStringLiteral("699 00 00 00");
        return r;
    }

    // Les données de la zone telles que l'accueil les lit en s'ouvrant.
    void lireZone()
    {
        attendre(m_donnees->rafraichirTout());
        QVERIFY2(!m_donnees->erreur(), qPrintable(m_donnees->erreur().value_or(QString())));
    }

    // Le contrôleur comme le QML le crée : les données posées, puis componentComplete.
    std::unique_ptr<GenererControleur> ouvrir()
    {
        auto controleur = std::make_unique<GenererControleur>();
        controleur->setHorloge(maintenant);
        controleur->setDonnees(m_donnees.get());
        controleur->componentComplete();
        return controleur;
    }

    // Les codes « R0000 » à « R4999 » pris sur le routeur sans que la zone lue le sache.
    void prendreLaMoitieDesCodes()
    {
        for (int i = 0; i < 5000; ++i)
            m_routeur->routeros().ajouter(
                menuUtilisateurs,
                {{QStringLiteral("name"), QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0'))}});
    }

    // Ce que le générateur a offert est exactement ce que le routeur a gardé de ce lot.
    void verifierTicketsGardes(const GenererControleur& g, int demandes)
    {
        QSet<QString> crees;
        for (const Element& e : m_routeur->routeros().elements(menuUtilisateurs))
            if (e.valeur(u"comment").startsWith(u"vc-"))
                crees.insert(e.valeur(u"name"));
        QVERIFY(g.nombreCrees() < demandes);
        QCOMPARE(g.nombreCrees(), crees.size());
        QVERIFY2(g.erreur().startsWith(
                     QStringLiteral("%1 tickets créés sur %2.").arg(crees.size()).arg(demandes)),
                 qPrintable(g.erreur()));
        for (const TicketImprime& ticket : g.tickets())
            QVERIFY(crees.contains(ticket.code));
    }

    void choisirModele(ModeleTicket modele)
    {
        m_store->setOptionsTicket(QStringLiteral("abc"), OptionsTicket().copie({.modele = modele}));
    }

private slots:
    void initTestCase()
    {
        preparerTest();
        QSettings().clear();
        m_store = std::make_unique<Store>();
        attendre(m_store->init());
        Store::definirInstance(m_store.get());
        // Sans session, la liste des vendeurs revient vide du service simulé.
        m_service = std::make_unique<ServiceSimule>();
        QVERIFY(m_service->ecouter() != 0);
        AccesService acces;
        acces.adresse = m_service->adresse();
        m_compte = std::make_unique<GestionCompte>(*m_store, acces);
        GestionCompte::definirInstance(m_compte.get());
    }

    void init()
    {
        for (const QString& cle : QSettings().allKeys())
            if (cle.startsWith(u"reglages.") || cle.startsWith(u"ticket."))
                QSettings().remove(cle);
        m_store->ecrireEntier(Store::Cle::TicketsMax, 600);
        m_routeur = std::make_unique<RouteurSimule>();
        m_port = m_routeur->ecouter();
        const quint16 port = m_port;
        RouterOsSimule& ros = m_routeur->routeros();
        for (const PlanDeTest& plan : plans) {
            Valeurs profil = {
                {QStringLiteral("name"), plan.nom},
                {QStringLiteral("on-login"), scriptOnLogin(ExpMode::supprimer, plan.nom, plan.prix,
                                                           0, plan.validite, false, plan.volume)}};
            if (!plan.dureeMax.isEmpty())
                profil.append({QStringLiteral("session-timeout"), plan.dureeMax});
            ros.ajouter(QStringLiteral("/ip/hotspot/user/profile"), profil);
        }
        m_client = std::make_unique<RouterOsClient>(QStringLiteral("127.0.0.1"), port, false);
        attendre(m_client->connect(QStringLiteral("admin"), QString()));
        Routeur z = zone();
        z.port = port;
        m_donnees = std::make_unique<Donnees>(m_client.get(), z, m_store.get());
        lireZone();
    }

    void cleanup()
    {
        m_donnees.reset();
        if (m_client)
            attendre(m_client->close());
        m_client.reset();
        m_routeur.reset();
    }

    void cleanupTestCase()
    {
        attendre(m_store->enregistrerRouteurs({}));
        m_compte.reset();
        m_service.reset();
    }

    // À l'ouverture : le premier forfait qui n'est pas « default », 45 tickets, le nom proposé.
    void ouverture()
    {
        const auto g = ouvrir();
        QStringList noms;
        for (const Forfait& f : g->listeForfaits())
            noms.append(f.nom);
        QCOMPARE(noms, (QStringList{plans[0].nom, plans[1].nom, plans[2].nom}));
        QCOMPARE(g->forfait(), plans[0].nom);
        QCOMPARE(g->nombre(), 45);
        QCOMPARE(g->nomLot(), QStringLiteral("500F-1j-05-18 14h30"));
        QCOMPARE(g->longueur(), 6);
        QCOMPARE(g->typeCode(), 0);
    }

    void nombreBorne_data()
    {
        QTest::addColumn<int>("plafond");
        QTest::addColumn<int>("depart");
        QTest::addColumn<int>("demande");
        QTest::addColumn<int>("attendu");
        QTest::newRow("moins depuis 3") << 600 << 3 << -2 << 1;
        QTest::newRow("plus depuis 598") << 600 << 598 << 603 << 600;
        QTest::newRow("puce 135, plafond 100") << 100 << 45 << 135 << 100;
        QTest::newRow("puce 90") << 600 << 45 << 90 << 90;
    }

    void nombreBorne()
    {
        QFETCH(int, plafond);
        QFETCH(int, depart);
        QFETCH(int, demande);
        QFETCH(int, attendu);
        m_store->ecrireEntier(Store::Cle::TicketsMax, plafond);
        const auto g = ouvrir();
        g->setNombre(depart);
        g->setNombre(demande);
        QCOMPARE(g->nombre(), attendu);
    }

    // Les 45 du départ passent aussi sous un plafond plus bas.
    void nombreDeDepartBorne()
    {
        m_store->ecrireEntier(Store::Cle::TicketsMax, 20);
        QCOMPARE(ouvrir()->nombre(), 20);
    }

    void feuilles_data()
    {
        QTest::addColumn<ModeleTicket>("modele");
        QTest::addColumn<int>("nombre");
        QTest::addColumn<int>("attendu");
        QTest::addColumn<bool>("enRouleau");
        QTest::newRow("élégant 45") << ModeleTicket::elegant << 45 << 2 << false;
        QTest::newRow("compact 72") << ModeleTicket::compact << 72 << 1 << false;
        QTest::newRow("compact 73") << ModeleTicket::compact << 73 << 2 << false;
        QTest::newRow("simple 45") << ModeleTicket::simple << 45 << 1 << false;
        QTest::newRow("détaillé 19") << ModeleTicket::detaille << 19 << 2 << false;
        QTest::newRow("classique 600") << ModeleTicket::classique << 600 << 14 << false;
        // Un ticket de caisse par page.
        QTest::newRow("ticket 58, 45") << ModeleTicket::ticket58 << 45 << 45 << true;
        QTest::newRow("ticket 80, 1") << ModeleTicket::ticket80 << 1 << 1 << true;
    }

    void feuilles()
    {
        QFETCH(ModeleTicket, modele);
        QFETCH(int, nombre);
        QFETCH(int, attendu);
        choisirModele(modele);
        const auto g = ouvrir();
        g->setNombre(nombre);
        QCOMPARE(g->feuilles(), attendu);
        QTEST(g->enRouleau(), "enRouleau");
    }

    void nomPropose_data()
    {
        QTest::addColumn<QString>("forfait");
        QTest::addColumn<QString>("vendeur");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("sans vendeur") << plans[0].nom << ""
                                      << "500F-1j-05-18 14h30";
        QTest::newRow("avec vendeur") << plans[0].nom << "KIOSQUE"
                                      << "KIOSQUE-500F-1j-05-18 14h30";
        QTest::newRow("validité sous la minute") << plans[2].nom << ""
                                                 << "200F-05-18 14h30";
    }

    void nomPropose()
    {
        QFETCH(QString, forfait);
        QFETCH(QString, vendeur);
        QFETCH(QString, attendu);
        const auto g = ouvrir();
        g->choisirForfait(forfait);
        g->choisirVendeur(vendeur);
        QCOMPARE(g->nomLotPropose(), attendu);
        QCOMPARE(g->nomLot(), attendu);
    }

    // Un nom tapé reste quand le vendeur ou le forfait change ; revenu mot pour mot à la
    // proposition, il la suit de nouveau.
    void nomTapeGarde()
    {
        const auto g = ouvrir();
        g->setNomLot(QStringLiteral("Marché du samedi"));
        g->choisirVendeur(QStringLiteral("KIOSQUE"));
        g->choisirForfait(plans[1].nom);
        QCOMPARE(g->nomLot(), QStringLiteral("Marché du samedi"));
        g->setNomLot(QStringLiteral("KIOSQUE-1000F-1j-05-18 14h30"));
        QVERIFY(!g->nomLotEditeMain());
        g->choisirVendeur(QString());
        QCOMPARE(g->nomLot(), QStringLiteral("1000F-1j-05-18 14h30"));
    }

    // Chaque forfait retrouve ses options ; un forfait jamais servi garde celles de l'écran.
    void optionsRetenuesParForfait()
    {
        const auto g = ouvrir();
        g->setLongueur(8);
        g->setPrefixe(QStringLiteral(" MR "));
        g->setTypeCode(2);
        g->memoriser();
        QCOMPARE(m_store->reglages(QStringLiteral("abc.500F-1d")),
                 (QJsonObject{{"longueur", 8}, {"prefixe", "MR"}, {"type", 2}}));

        g->choisirForfait(plans[1].nom);
        QCOMPARE(g->longueur(), 8);
        g->setLongueur(5);
        g->setPrefixe(QString());
        g->setTypeCode(1);
        g->memoriser();

        g->choisirForfait(plans[0].nom);
        QCOMPARE(g->longueur(), 8);
        QCOMPARE(g->prefixe(), QStringLiteral("MR"));
        QCOMPARE(g->typeCode(), 2);
        g->choisirForfait(plans[1].nom);
        QCOMPARE(g->longueur(), 5);
        QCOMPARE(g->prefixe(), QString());
        QCOMPARE(g->typeCode(), 1);

        // Un type rangé hors de 0..2 y est ramené, une longueur absente vaut 6.
        m_store->setReglages(QStringLiteral("abc.200F-30s"), QJsonObject{{"type", 7}});
        g->choisirForfait(plans[2].nom);
        QCOMPARE(g->typeCode(), 2);
        QCOMPARE(g->longueur(), 6);
    }

    void code_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("prefixe");
        QTest::addColumn<int>("longueur");
        QTest::addColumn<QString>("forme");
        QTest::newRow("MR, 6 chiffres") << 0 << " MR " << 6 << "^MR[0-9]{6}$";
        QTest::newRow("4 lettres") << 1 << "" << 4 << "^[a-km-np-z]{4}$";
        QTest::newRow("10 mélange") << 2 << "" << 10 << "^[a-km-np-z2-9]{10}$";
    }

    void code()
    {
        QFETCH(int, type);
        QFETCH(QString, prefixe);
        QFETCH(int, longueur);
        QFETCH(QString, forme);
        const QRegularExpression attendu(forme);
        QSet<QChar> vus;
        for (int i = 0; i < 200; ++i) {
            const QString code = GenererControleur::genererCode(
                prefixe, longueur, GenererControleur::TypeCode(type), *QRandomGenerator::system());
            QVERIFY2(attendu.match(code).hasMatch(), qPrintable(code));
            for (QChar c : code.mid(prefixe.trimmed().size()))
                vus.insert(c);
        }
        // Tout l'alphabet sort, pas seulement une partie.
        QCOMPARE(vus.size(), GenererControleur::alphabet(GenererControleur::TypeCode(type)).size());
    }

    // 45 tickets sur le routeur avec les limites du forfait, et aucun mot de limite vide.
    void lot45_data()
    {
        QTest::addColumn<int>("plan");
        QTest::newRow("sans limites") << 0;
        QTest::newRow("temps et volume") << 1;
    }

    void lot45()
    {
        QFETCH(int, plan);
        const PlanDeTest& p = plans[plan];
        const auto g = ouvrir();
        g->choisirForfait(p.nom);
        g->setNomLot(QStringLiteral("Lot du marché"));
        QSignalSpy lancement(g.get(), &GenererControleur::lancementChanged);
        m_routeur->oublierPhrases();
        attendre(g->executer());
        QVERIFY2(g->erreur().isEmpty(), qPrintable(g->erreur()));
        QVERIFY(!g->enCours());
        QCOMPARE(g->fait(), 45);
        QCOMPARE(g->nombreCrees(), 45);
        QCOMPARE(g->resultat()->rowCount(), 45);
        QCOMPARE(g->codesCopies().split(u'\n').size(), 45);
        QVERIFY(lancement.size() > 2);
        // La zone relue connaît les nouveaux codes : un second lot ne les tirera pas.
        QSignalSpy relue(m_donnees.get(), &Donnees::utilisateursChanged);
        QVERIFY(relue.wait());
        QCOMPARE(m_donnees->nbTickets(), m_routeur->routeros().elements(menuUtilisateurs).size());

        const QList<QStringList> ajouts = ajoutsRecus(*m_routeur);
        QCOMPARE(ajouts.size(), 45);
        for (const QStringList& mots : ajouts) {
            QVERIFY(!mots.contains(QStringLiteral("=limit-uptime=")));
            QVERIFY(!mots.contains(QStringLiteral("=limit-bytes-total=")));
        }
        QHash<QString, Element> surLeRouteur;
        for (const Element& e : m_routeur->routeros().elements(menuUtilisateurs))
            surLeRouteur.insert(e.valeur(u"name"), e);
        for (const TicketImprime& ticket : g->tickets()) {
            QVERIFY(surLeRouteur.contains(ticket.code));
            const Element& u = surLeRouteur[ticket.code];
            QCOMPARE(u.valeur(u"password"), ticket.code);
            QCOMPARE(u.valeur(u"profile"), p.nom);
            QCOMPARE(u.valeur(u"limit-uptime"), p.dureeMax);
            QCOMPARE(u.valeur(u"limit-bytes-total"), volumeEnOctets(p.volume));
            const QString commentaire = u.valeur(u"comment");
            QVERIFY(ticketNeuf(commentaire));
            QVERIFY2(QRegularExpression(QStringLiteral("^vc-\\d{3}-\\d\\d\\.\\d\\d\\.\\d\\d-"
                                                       "Lot du march"))
                         .match(commentaire)
                         .hasMatch(),
                     qPrintable(commentaire));
            QCOMPARE(ticket.zone, QStringLiteral("Akwa Nord"));
            QCOMPARE(ticket.prix, p.prix);
            QCOMPARE(ticket.telephone, QStringLiteral("699 00 00 00"));
        }
    }

    // Tous les codes de 4 chiffres sont pris : rien ne part, et l'écran dit pourquoi.
    void codesEpuises()
    {
        RouterOsSimule& ros = m_routeur->routeros();
        for (int i = 0; i < 10000; ++i) {
            const QString code = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
            ros.ajouter(menuUtilisateurs, {{QStringLiteral("name"), code}});
        }
        lireZone();
        const auto g = ouvrir();
        g->setLongueur(4);
        g->setNombre(10);
        m_routeur->oublierPhrases();
        attendre(g->executer());
        QVERIFY(g->erreur().contains(QStringLiteral("trop courts")));
        QVERIFY(g->erreur().contains(QStringLiteral("Aucun ticket n'a été créé")));
        QVERIFY(ajoutsRecus(*m_routeur).isEmpty());
        QCOMPARE(g->nombreCrees(), 0);
        QVERIFY(!g->enCours());
    }

    // Des codes pris sur le routeur après la lecture de la zone : le lot s'arrête sur le premier
    // refus, et seuls les tickets que le routeur a gardés (nom et commentaire du lot) sont offerts.
    void lotInterrompu()
    {
        prendreLaMoitieDesCodes();
        const auto g = ouvrir();
        g->setLongueur(4);
        g->setPrefixe(QStringLiteral("R"));
        g->setNombre(40);
        attendre(g->executer());
        verifierTicketsGardes(*g, 40);
    }

    // La connexion perdue en plein lot, après dix réponses, quand le routeur a fait cinq ajouts de
    // plus sans pouvoir le dire : ces quinze-là, et eux seuls, sont offerts, appris en relisant
    // les tickets du routeur.
    void lotCoupeEnVol()
    {
        const auto g = ouvrir();
        g->setNombre(40);
        m_routeur->couperApres(10, 5);
        m_routeur->oublierPhrases();
        attendre(g->executer());
        QCOMPARE(g->nombreCrees(), 15);
        verifierTicketsGardes(*g, 40);
        const QList<PhraseRecue>& recues = m_routeur->phrasesRecues();
        QVERIFY(std::any_of(recues.begin(), recues.end(), [](const PhraseRecue& p) {
            return p.connexion > 1 && p.mots.value(0) == u"/ip/hotspot/user/print";
        }));
    }

    // Six cents tickets demandés, la connexion perdue après trois cents réponses : le générateur
    // en annonce 300, l'onglet des tickets les montre dans le groupe du lot une fois la zone
    // relue, et la feuille n'en imprime pas d'autre.
    void lotDe600CoupeAuMilieu()
    {
        const auto g = ouvrir();
        g->setNombre(600);
        g->setNomLot(QStringLiteral("Soir 600"));
        m_routeur->couperApres(300, 0);
        attendre(g->executer());
        QCOMPARE(g->nombreCrees(), 300);
        verifierTicketsGardes(*g, 600);

        TicketsControleur onglet;
        onglet.setHorloge(maintenant);
        onglet.setDonnees(m_donnees.get());
        onglet.componentComplete();
        const auto codesDuLot = [&onglet] {
            QSet<QString> codes;
            for (const Groupe& groupe : onglet.listeGroupes())
                if (groupe.nom == u"Soir 600")
                    for (const Ligne& ligne : groupe.stats.utilisateurs)
                        codes.insert(ligne.valeur(u"name"));
            return codes;
        };
        QTRY_COMPARE_WITH_TIMEOUT(codesDuLot().size(), 300, 10000);
        QSet<QString> offerts;
        for (const TicketImprime& ticket : g->tickets())
            offerts.insert(ticket.code);
        QCOMPARE(codesDuLot(), offerts);

        QSignalSpy pret(g.get(), &GenererControleur::documentPret);
        g->pdf();
        QCOMPARE(pret.size(), 1);
        QCOMPARE(pret[0][2].toInt(), 300);
        const QString texte = lirePages(pret[0][0].toByteArray()).textes.join(u'\n');
        for (const QString& code : offerts)
            QVERIFY2(texte.contains(code), qPrintable(code));
    }

    // Par le relais, le paquet passe en entier malgré un refus : les tickets qui suivent le refus
    // sont sur le routeur et sont offerts, les refusés ne le sont pas.
    void lotInterrompuParLeRelais()
    {
        const QString email = QStringLiteral("awa@exemple.com");
        const QString motDePasse = QStringLiteral("sahel 2024");
        m_service->comptes().creerCompte(email, motDePasse);
        QVERIFY(estAccepte(attendre(m_compte->connexion(email, motDePasse))));
        const QString reference =
            Distant::referencePour(m_routeur->options().numeroSerie, QString());
        const PaireWireguard cles = Distant::genererClesWireguard();
        const Enrolement enrolement =
            attendre(Distant::enroler(reference, QStringLiteral("Zone Akwa"), cles.publique, m_port,
                                      QStringLiteral("admin"), QString(), false));
        attendre(RouteurDistant::installer(m_client.get(), cles, enrolement));
        const std::unique_ptr<RouterOsClient> relais = clientRelais(reference);
        attendre(relais->connect(QStringLiteral("admin"), QString()));
        Donnees parRelais(relais.get(), m_donnees->zone(), m_store.get());
        attendre(parRelais.rafraichirTout());
        QVERIFY(!parRelais.erreur());

        prendreLaMoitieDesCodes();
        GenererControleur g;
        g.setHorloge(maintenant);
        g.setDonnees(&parRelais);
        g.componentComplete();
        g.setLongueur(4);
        g.setPrefixe(QStringLiteral("R"));
        g.setNombre(50);
        attendre(g.executer());
        verifierTicketsGardes(g, 50);
        attendre(m_compte->effacer());
    }

    // Un vendeur ajouté depuis l'écran : la liste relue le montre, il est choisi et entre dans
    // le nom du lot ; un nom d'une lettre ne part pas.
    void vendeurAjoute()
    {
        const QString email = QStringLiteral("kiosque@exemple.com");
        const QString motDePasse = QStringLiteral("sahel 2024");
        m_service->comptes().creerCompte(email, motDePasse);
        m_service->comptes().ajouterZone(email, nlohmann::ordered_json{{"reference", "abc"}});
        QVERIFY(estAccepte(attendre(m_compte->connexion(email, motDePasse))));
        const auto g = ouvrir();
        attendre(g->chargerVendeurs());
        QVERIFY(g->vendeurs().isEmpty());

        g->setNouveauVendeur(QStringLiteral(" K "));
        attendre(g->ajouterVendeur());
        QCOMPARE(m_service->comptes().vendeursDe(QStringLiteral("abc")), QStringList());

        g->setNouveauVendeur(QStringLiteral("  KIOSQUE "));
        attendre(g->ajouterVendeur());
        QCOMPARE(g->vendeurs(), QStringList{QStringLiteral("KIOSQUE")});
        QCOMPARE(g->vendeur(), QStringLiteral("KIOSQUE"));
        QCOMPARE(g->nouveauVendeur(), QString());
        QCOMPARE(g->nomLot(), QStringLiteral("KIOSQUE-500F-1j-05-18 14h30"));
        attendre(m_compte->effacer());
    }

    // Le document du lot : le nom de fichier vient du nom du lot.
    void documentDuLot()
    {
        const auto g = ouvrir();
        g->setNombre(3);
        g->setNomLot(QStringLiteral("Lot / du soir"));
        attendre(g->executer());
        QCOMPARE(g->codesCopies().split(u'\n').size(), 3);
        QSignalSpy pret(g.get(), &GenererControleur::documentPret);
        g->pdf();
        QCOMPARE(pret.size(), 1);
        QVERIFY(pret[0][0].toByteArray().startsWith("%PDF"));
        QCOMPARE(pret[0][1].toString(), nomFichierLot(QStringLiteral("Lot / du soir")));
        QVERIFY(pret[0][1].toString().startsWith(QStringLiteral("tickets-")));
        QCOMPARE(pret[0][2].toInt(), 3);
    }
};

QTEST_GUILESS_MAIN(TestGenerer)
#include "tst_generer.moc"
