#include "app/argent.h"
#include "app/demarrage.h"
#include "app/liens.h"
#include "app/modele_lignes.h"
#include "app/rendu.h"
#include "app/responsive.h"
#include "app/store.h"
#include "app/teinte.h"
#include "app/theme_controleur.h"
#include "commun.h"

#include <QColor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(VantrelPlugin)

// Reçoit les liens que l'application demande d'ouvrir, à la place du navigateur.
class Navigateur : public QObject {
    Q_OBJECT
public:
    QList<QUrl> ouverts;
public slots:
    void ouvrir(const QUrl& url) { ouverts.append(url); }
};

// Le fournisseur des images teintées, qui retient chaque taille demandée et chaque image rendue.
class TeinteEspionne : public FournisseurTeinte {
public:
    QList<QSize> demandees;
    QList<QSize> rendues;

    QImage requestImage(const QString& id, QSize* taille, const QSize& tailleDemandee) override
    {
        QImage image = FournisseurTeinte::requestImage(id, taille, tailleDemandee);
        demandees.append(tailleDemandee);
        rendues.append(image.size());
        return image;
    }
};

// Ce que le QML du kit attend du processus : le magasin, le thème chargé, un moteur préparé.
struct MilieuQml {
    Store store;
    ThemeControleur theme{store};
    QQmlEngine moteur;

    MilieuQml()
    {
        Store::definirInstance(&store);
        ThemeControleur::definirInstance(&theme);
        theme.charger();
        preparerMoteur(moteur);
    }
    ~MilieuQml()
    {
        Store::definirInstance(nullptr);
        ThemeControleur::definirInstance(nullptr);
    }
};

class TestKit : public QObject {
    Q_OBJECT

public:
    // Avant l'application : le kit se vérifie sur un écran de densité 2, là où une image décodée à
    // sa taille en points devient floue et où une taille multipliée deux fois double.
    static void initMain() { qputenv("QT_SCALE_FACTOR", "2"); }

private slots:
    void initTestCase() { preparerTest(); }

    void argent_data()
    {
        QTest::addColumn<double>("montant");
        QTest::addColumn<QString>("texte");
        QTest::newRow("zéro") << 0.0 << "0";
        QTest::newRow("trois chiffres") << 999.0 << "999";
        QTest::newRow("mille cinq cents") << 1500.0 << "1 500";
        QTest::newRow("millions") << 1234567.0 << "1 234 567";
        QTest::newRow("moitié arrondie au-dessus") << 1499.5 << "1 500";
        QTest::newRow("cent mille") << 100000.0 << "100 000";
        QTest::newRow("sous la moitié") << 1000.49 << "1 000";
        QTest::newRow("milliards") << 2500000000.0 << "2 500 000 000";
        QTest::newRow("non nombre") << std::nan("") << "0";
    }

    void argent()
    {
        QFETCH(double, montant);
        QTEST(::argent(montant), "texte");
    }

    void kilo_data()
    {
        QTest::addColumn<double>("valeur");
        QTest::addColumn<QString>("texte");
        QTest::newRow("zéro") << 0.0 << "0";
        QTest::newRow("sous mille") << 500.0 << "500";
        QTest::newRow("juste sous mille") << 999.0 << "999";
        QTest::newRow("mille rond") << 1000.0 << "1k";
        QTest::newRow("une décimale") << 1500.0 << "1.5k";
        QTest::newRow("décimale arrondie") << 1250.0 << "1.3k";
        QTest::newRow("presque deux mille") << 1999.0 << "2.0k";
        QTest::newRow("vingt-cinq mille") << 25000.0 << "25k";
        QTest::newRow("million") << 1000000.0 << "1000k";
        QTest::newRow("non nombre") << std::nan("") << "0";
    }

    void kilo()
    {
        QFETCH(double, valeur);
        QTEST(::kilo(valeur), "texte");
    }

    // Le rendu logiciel de Qt Quick n'est choisi que sans nœud de rendu DRM : une carte seule
    // (« card0 », l'affichage) ne rend pas OpenGL accéléré.
    void sansAccelerationGraphique_data()
    {
        QTest::addColumn<bool>("dossier");
        QTest::addColumn<QStringList>("fichiers");
        QTest::addColumn<bool>("logiciel");
        QTest::newRow("pas de /dev/dri") << false << QStringList() << true;
        QTest::newRow("dossier vide") << true << QStringList() << true;
        QTest::newRow("carte sans nœud de rendu") << true << QStringList{"card0"} << true;
        QTest::newRow("nœud de rendu") << true << QStringList{"card0", "renderD128"} << false;
        QTest::newRow("second nœud") << true << QStringList{"renderD129"} << false;
    }

    void sansAccelerationGraphique()
    {
        QFETCH(bool, dossier);
        QFETCH(QStringList, fichiers);
        QTemporaryDir racine;
        const QString dri = racine.filePath(QStringLiteral("dri"));
        if (dossier)
            QVERIFY(QDir().mkdir(dri));
        for (const QString& nom : fichiers) {
            QFile fichier(dri + QLatin1Char('/') + nom);
            QVERIFY(fichier.open(QIODevice::WriteOnly));
        }
        QTEST(::sansAccelerationGraphique(dri), "logiciel");
    }

    void ouvrirLien_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("ouvert");
        QTest::newRow("lien entouré de blancs") << "  https://exemple.net/promo?x=1 \n"
                                                << "https://exemple.net/promo?x=1";
        QTest::newRow("que des blancs") << "   "
                                        << "";
        QTest::newRow("vide") << ""
                              << "";
        QTest::newRow("pas un URI") << "exemple.net/promo"
                                    << "";
        QTest::newRow("URI mal formé") << "https://exe mple.net"
                                       << "";
        QTest::newRow("fichier local refusé") << "file:///home/awa/.bashrc"
                                              << "";
        QTest::newRow("schéma qui lance un programme refusé") << "x-lanceur://ouvrir?programme=sh"
                                                              << "";
        QTest::newRow("schéma en majuscules") << "HTTPS://exemple.net/"
                                              << "https://exemple.net/";
    }

    void ouvrirLien()
    {
        QFETCH(QString, texte);
        QFETCH(QString, ouvert);
        Navigateur navigateur;
        const QStringList schemas{"https", "file", "x-lanceur"};
        for (const QString& schema : schemas)
            QDesktopServices::setUrlHandler(schema, &navigateur, "ouvrir");
        ::ouvrirLien(texte);
        for (const QString& schema : schemas)
            QDesktopServices::unsetUrlHandler(schema);
        if (ouvert.isEmpty())
            QVERIFY(navigateur.ouverts.isEmpty());
        else
            QCOMPARE(navigateur.ouverts, QList<QUrl>{QUrl(ouvert)});
    }

    void regleDesFenetresLarges()
    {
        QVERIFY(estBureau(900));
        QVERIFY(estBureau(1280));
        QVERIFY(!estBureau(899.9));
        QVERIFY(!estBureau(412));
    }

    void logoALaDensiteDeLEcran_data()
    {
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<bool>("marqueSeule");
        QTest::newRow("logo de la liste des zones") << 26 << false;
        QTest::newRow("marque du rail") << 30 << true;
    }

    // Le logo, dans une disposition comme dans les écrans, demande une seule image, de sa hauteur
    // en pixels de l'écran, et la montre à sa hauteur en points.
    void logoALaDensiteDeLEcran()
    {
        QFETCH(int, hauteur);
        QFETCH(bool, marqueSeule);
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        MilieuQml milieu;
        auto* espion = new TeinteEspionne;
        milieu.moteur.removeImageProvider(QStringLiteral("teinte"));
        milieu.moteur.addImageProvider(QStringLiteral("teinte"), espion);
        QQmlComponent composant(&milieu.moteur);
        composant.setData(
            QStringLiteral("import QtQuick\nimport QtQuick.Layouts\nimport Vantrel\n"
                           "ColumnLayout { LogoHalvory { hauteur: %1; marqueSeule: %2 } }\n")
                .arg(hauteur)
                .arg(marqueSeule ? "true" : "false")
                .toUtf8(),
            QUrl());
        // Sans fenêtre : l'image se demande à la création, et la taille implicite du logo est
        // celle que prennent les dispositions. Une fenêtre dessinée garderait la texture du
        // dernier logo jusqu'à la fin du processus, où le détecteur de fuites la compte.
        std::unique_ptr<QQuickItem> colonne(qobject_cast<QQuickItem*>(composant.create()));
        QVERIFY2(colonne, qPrintable(composant.errorString()));
        QCOMPARE(espion->demandees, QList<QSize>{QSize(0, 2 * hauteur)});
        QCOMPARE(espion->rendues.constFirst().height(), 2 * hauteur);
        QQuickItem* logo = colonne->childItems().constFirst();
        QCOMPARE(logo->implicitHeight(), qreal(hauteur));
    }

    // Un tableau sur un modèle : les cellules et leurs couleurs viennent des rôles, et le bouton
    // d'une rangée suit ses changements sans être recréé.
    void tableauSurUnModele()
    {
        MilieuQml milieu;
        ModeleLignes modele({"cellules", "couleurs", "occupe"});
        const auto rangee = [](const char* code, const char* etat, const char* couleur,
                               bool occupe) {
            return ModeleLignes::Rangee{
                QString::fromLatin1(code),
                {QStringList{QString::fromLatin1(code), QString::fromUtf8(etat)},
                 QStringList{QString(), QString::fromLatin1(couleur)}, occupe}};
        };
        modele.remplacer({rangee("AB12", "Jamais utilisé", "#F79009", false),
                          rangee("CD34", "Expiré", "#F63D68", false)});
        QQmlComponent composant(&milieu.moteur);
        composant.setData("import QtQuick\nimport Vantrel\n"
                          "TableauSimple {\n"
                          "    width: 800\n"
                          "    entetes: [\"Code\", \"État\"]\n"
                          "    actions: Component {\n"
                          "        Item {\n"
                          "            required property var rangee\n"
                          "            required property int indice\n"
                          "            objectName: \"action\"\n"
                          "            implicitHeight: 40\n"
                          "            property bool occupe: rangee.occupe\n"
                          "        }\n"
                          "    }\n"
                          "}\n",
                          QUrl());
        std::unique_ptr<QObject> tableau(composant.createWithInitialProperties(
            {{"lignes", QVariant::fromValue(static_cast<QObject*>(&modele))}}));
        QVERIFY2(tableau, qPrintable(composant.errorString()));
        // Les délégués d'un Repeater sont des enfants visuels, pas des enfants QObject.
        const auto elements = [&] {
            QList<QQuickItem*> tous;
            QList<QQuickItem*> aVoir{qobject_cast<QQuickItem*>(tableau.get())};
            while (!aVoir.isEmpty()) {
                QQuickItem* element = aVoir.takeFirst();
                tous.append(element);
                aVoir.append(element->childItems());
            }
            return tous;
        };
        const auto cellules = [&] {
            QStringList textes;
            for (QQuickItem* texte : elements()) {
                if (texte->inherits("QQuickText") &&
                    texte->property("color").value<QColor>() == QColor(QStringLiteral("#F63D68")))
                    textes.append(texte->property("text").toString());
            }
            return textes;
        };
        const auto lesActions = [&] {
            QList<QQuickItem*> trouvees;
            for (QQuickItem* element : elements()) {
                if (element->objectName() == QLatin1String("action"))
                    trouvees.append(element);
            }
            return trouvees;
        };
        QCOMPARE(cellules(), QStringList{QStringLiteral("Expiré")});
        const QList<QQuickItem*> actions = lesActions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(1)->property("indice").toInt(), 1);
        QCOMPARE(actions.at(1)->property("occupe").toBool(), false);

        modele.remplacer({rangee("AB12", "Jamais utilisé", "#F79009", false),
                          rangee("CD34", "Expiré", "#F63D68", true)});
        QCOMPARE(actions.at(1)->property("occupe").toBool(), true);
        QCOMPARE(lesActions(), actions);
    }
};

QTEST_MAIN(TestKit)
#include "tst_kit.moc"
