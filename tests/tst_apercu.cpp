/*
 * Checks the preview of ticket PDFs: page sizes, rendering, choice of pages, printing, saving and
 * opening in another application. A typical test gives a document to a fresh ApercuControleur,
 * runs one action and watches the message signal, which carries the outcome meant for the user.
 * Printing goes to a QPrinter that writes a PDF; the result is read back, then compared as pixels
 * by partDifferente or listed by pdfimages. The dialogs are real windows, found among the
 * top-level widgets, then accepted or rejected by the test. documentDe600 is built once and
 * shared, so nothing may modify it.
 */
#include "app/attente.h"
#include "simulation/documents_demo.h"
#include "vouchers/apercu_controleur.h"
#include "vouchers/impression_pdf.h"
#include "vouchers/options_ticket.h"
#include "vouchers/pdf_tickets.h"
#include "vouchers/rendu_pdf.h"

#include "commun.h"
#include "lecture_pdf.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPageRanges>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <memory>

// Lets the model travel in a test data column. The macro must stand at global scope, hence its
// place before the anonymous namespace.
Q_DECLARE_METATYPE(ModeleTicket)

namespace {

// Le document d'un lot de 600 tickets dans le modèle par défaut : 14 feuilles, la dernière à
// moitié pleine.
const QByteArray& documentDe600()
{
    // Built at the first call and kept for the whole run, because many tests use it and 600
    // tickets take time to lay out.
    static const QByteArray document =
        construirePdfTickets(lotDemonstration(600), std::nullopt, OptionsTicket());
    return document;
}

// A file that can't be opened gives an empty array, so a missing file fails the comparison with a
// document.
QByteArray contenu(const QString& chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Replaces the file if it exists, and answers true only when every byte was accepted; write
// returns -1 on error, which can't equal a size.
bool ecrireFichier(const QString& chemin, const QByteArray& octets)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

// La part des pixels d'une image dont le gris sort de l'étendue des gris voisins (à un pixel
// près) de l'autre : la copie en pixels d'une page, relue, est rééchantillonnée, ses bords sont
// décalés d'un pixel ou adoucis, jamais ailleurs.
double partDifferente(const QImage& a, const QImage& b)
{
    // Pictures of different sizes count as entirely different, so every upper limit used below
    // fails.
    if (a.size() != b.size())
        return 1;
    // Looks at the three by three square of b around the point, cut at the edges of the picture,
    // and accepts a gray within 48 of its extremes. Around plain white (255), a gray of 207 passes
    // and 206 doesn't; next to a black and white edge, everything passes.
    const auto proche = [&](int x, int y) {
        int minimum = 255;
        int maximum = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint voisin(x + dx, y + dy);
                if (b.rect().contains(voisin)) {
                    minimum = std::min(minimum, qGray(b.pixel(voisin)));
                    maximum = std::max(maximum, qGray(b.pixel(voisin)));
                }
            }
        }
        const int gris = qGray(a.pixel(x, y));
        return gris >= minimum - 48 && gris <= maximum + 48;
    };
    // The comparison is one-way: each pixel of a is looked up in b. The copy goes first and the
    // reference second.
    qint64 differents = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!proche(x, y))
                ++differents;
        }
    }
    // The product is computed in 64 bits. For a sheet of 1240 by 1754 pixels, or 2,174,960 in all,
    // a limit of 0.001 lets at most 2174 pixels differ.
    return double(differents) / (qint64(a.width()) * a.height());
}

// Une imprimante qui écrit un PDF, à une résolution modeste pour que le test reste rapide ; relu
// à cette résolution, chaque pixel de la copie tombe sur un pixel du rendu.
constexpr double pixelsParPoint = 150 / 72.0;

// Prepares the printer with the application's own function, then makes it write to chemin. The
// shared pointer lets the test and a print still in progress hold the same printer. A path that
// can't be written shows up only when printing starts.
std::shared_ptr<QPrinter> imprimanteFichier(const QString& chemin,
                                            QSizeF taillePages = {largeurPage, hauteurPage})
{
    auto imprimante = std::make_shared<QPrinter>(QPrinter::HighResolution);
    imprimante->setOutputFormat(QPrinter::PdfFormat);
    imprimante->setOutputFileName(chemin);
    preparerImprimante(*imprimante, QStringLiteral("tickets-lot-a.pdf"), taillePages);
    // Set after preparerImprimante, so that this value is the one that remains. It goes with
    // pixelsParPoint: 595.28 points × 150 / 72 makes 1240 pixels.
    imprimante->setResolution(150);
    return imprimante;
}

// Sans gestionnaire ouvrable, QDesktopServices répond faux, comme un bureau qui n'a aucune
// application pour les PDF.
class Bureau : public QObject {
    Q_OBJECT

public:
    // The addresses received, in order, so a test can check both their number and their content.
    QList<QUrl> ouverts;

public slots:
    // QDesktopServices calls this slot by its name, given as a string, so renaming it would break
    // the handler without any compile error.
    void ouvrir(const QUrl& url) { ouverts.append(url); }
};

// topLevelWidgets also lists hidden windows, such as a closed dialog not yet deleted, so only the
// visible ones are kept.
template <typename Boite>
QList<Boite*> boites()
{
    QList<Boite*> trouvees;
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (auto* boite = qobject_cast<Boite*>(fenetre); boite && boite->isVisible())
            trouvees.append(boite);
    }
    return trouvees;
}

template <typename Boite>
qsizetype boitesOuvertes()
{
    return boites<Boite>().size();
}

// Null when there is no dialog, but also when there are several: a test that expects one dialog
// fails in both cases.
template <typename Boite>
Boite* boiteOuverte()
{
    const QList<Boite*> trouvees = boites<Boite>();
    return trouvees.size() == 1 ? trouvees.first() : nullptr;
}

} // namespace

// Needs widgets because of the dialogs. Files go to a temporary folder that disappears with its
// test, except in boiteDEnregistrement, which writes to the user's documents location.
class TestApercu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerTest(); }

    void pagesDuDocument()
    {
        ApercuControleur controleur;
        QSignalSpy changements(&controleur, &ApercuControleur::documentChanged);
        controleur.setDocument(documentDe600());
        QCOMPARE(controleur.nombrePages(), 14);
        QCOMPARE(changements.size(), 1);
        // Page numbers start at 0, so 13 is the last sheet. Its 595.2756 × 841.8898 points round
        // to 595 × 842.
        QCOMPARE(controleur.taillePage(13).toSize(), QSize(595, 842));
        QVERIFY(qAbs(controleur.largeurMax() - 595.2756) < 0.01);
        QVERIFY(qAbs(controleur.hauteurMax() - 841.8898) < 0.01);

        // An unreadable document must clear the previous one: no pages and zero sizes, not the
        // fourteen sheets of before.
        controleur.setDocument("ceci n'est pas un PDF");
        QCOMPARE(controleur.nombrePages(), 0);
        QCOMPARE(controleur.largeurMax(), 0.0);
        QCOMPARE(controleur.hauteurMax(), 0.0);
    }

    // La page sur du papier blanc, sans transparence, telle que QPainter la poserait sur le
    // blanc.
    void pageSurPapierBlanc()
    {
        const QByteArray& pdf = documentDe600();
        const QImage page = DocumentPdf(pdf).rendre(0, QSize(595, 842));
        QCOMPARE(page.size(), QSize(595, 842));
        QVERIFY(!page.hasAlphaChannel());
        QCOMPARE(page.pixel(0, 0), qRgb(255, 255, 255));
        // Both calls render the first page at one pixel per point, so not a single pixel may fall
        // outside the tolerance.
        QCOMPARE(partDifferente(page, rendrePage(pdf, 0, 1.0)), 0.0);
    }

    // The range is written as a user types it, from 1, while the expected pages are indexes from
    // 0: "2-3" gives {1, 2}.
    void pagesAImprimer_data()
    {
        QTest::addColumn<QString>("etendue");
        QTest::addColumn<bool>("dernierePageDAbord");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("assemblees");
        QTest::addColumn<QList<int>>("pages");

        QTest::newRow("tout") << QString() << false << 1 << true << QList<int>{0, 1, 2, 3};
        QTest::newRow("étendue 2-3") << "2-3" << false << 1 << true << QList<int>{1, 2};
        QTest::newRow("pages éparses") << "1,4" << false << 1 << true << QList<int>{0, 3};
        // The document has four pages, so "3-9" is cut to pages 3 and 4, that is {2, 3}.
        QTest::newRow("étendue au-delà du document")
            << "3-9" << false << 1 << true << QList<int>{2, 3};
        QTest::newRow("dernière page d'abord")
            << QString() << true << 1 << true << QList<int>{3, 2, 1, 0};
        // Collated copies repeat the whole range (0, 1, 0, 1); the next row repeats each page
        // before moving on (0, 0, 1, 1).
        QTest::newRow("deux copies assemblées")
            << "1-2" << false << 2 << true << QList<int>{0, 1, 0, 1};
        QTest::newRow("deux copies page par page")
            << "1-2" << false << 2 << false << QList<int>{0, 0, 1, 1};
    }

    void pagesAImprimer()
    {
        QFETCH(QString, etendue);
        QFETCH(bool, dernierePageDAbord);
        QFETCH(int, copies);
        QFETCH(bool, assemblees);

        QPrinter imprimante;
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        // Une sortie PDF ne fait pas les copies elle-même : c'est à l'aperçu de les dessiner.
        QVERIFY(!imprimante.supportsMultipleCopies());
        // Without a range, the printer keeps its default, which is to print everything.
        if (!etendue.isEmpty()) {
            imprimante.setPrintRange(QPrinter::PageRange);
            imprimante.setPageRanges(QPageRanges::fromString(etendue));
        }
        imprimante.setPageOrder(dernierePageDAbord ? QPrinter::LastPageFirst
                                                   : QPrinter::FirstPageFirst);
        imprimante.setCopyCount(copies);
        imprimante.setCollateCopies(assemblees);
        // The two colons are needed: inside the class, the plain name would mean this test slot,
        // which hides the function under test. The 4 is the number of pages in the imagined
        // document.
        QTEST(::pagesAImprimer(imprimante, 4), "pages");
    }

    // Chaque page du document couvre exactement une feuille A4, à la taille réelle : la copie
    // imprimée, relue, montre les mêmes tickets que l'aperçu.
    void impressionDUnLotDe600()
    {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("imprime.pdf"));
        ApercuControleur controleur;
        controleur.setDocument(documentDe600());
        QSignalSpy messages(&controleur, &ApercuControleur::message);
        QSignalSpy progression(&controleur, &ApercuControleur::impressionChanged);

        // Not awaited on purpose: the task starts at once and stops at its first wait, so the
        // controller is already printing at the next line.
        auto impression = controleur.imprimerVers(imprimanteFichier(chemin));
        // Une seule impression à la fois : la seconde demande ne part pas.
        QVERIFY(controleur.enImpression());
        QCOMPARE(controleur.pagesEnTout(), 14);
        const QString seconde = dossier.filePath(QStringLiteral("seconde.pdf"));
        // This call returns without printing; its file must not exist at the end.
        attendre(controleur.imprimerVers(imprimanteFichier(seconde)));
        // The task can only be moved, and it is awaited here so that the first print is complete
        // before its file is read.
        attendre(std::move(impression));

        QVERIFY(!controleur.enImpression());
        QVERIFY(!QFile::exists(seconde));
        // A single message for two requests: the refused one says nothing.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Impression envoyée : 14 pages."));
        // More than a start and an end: the progress must have moved in between.
        QVERIFY(progression.size() >= 3);

        const QByteArray imprime = contenu(chemin);
        const DocumentPdf relu(imprime);
        QCOMPARE(relu.nombrePages(), 14);
        for (int page = 0; page < relu.nombrePages(); ++page) {
            const QSizeF taille = relu.taillePage(page);
            // One point of tolerance, because the printer counts its paper in whole points while
            // A4 measures 595.2756 × 841.8898.
            QVERIFY2(qAbs(taille.width() - 595.2756) < 1 && qAbs(taille.height() - 841.8898) < 1,
                     qPrintable(QStringLiteral("page %1 : %2×%3")
                                    .arg(page + 1)
                                    .arg(taille.width())
                                    .arg(taille.height())));
        }
        // Une image par feuille, à la résolution de l'imprimante, sans perte : un JPEG laisserait
        // des bavures autour des codes.
        const std::optional<QStringList> images =
            outilPoppler(QStringLiteral("pdfimages"), {QStringLiteral("-list")}, imprime);
        // No value means that the tool gave no usable result, which must not pass for a document
        // without images.
        QVERIFY(images.has_value());
        QCOMPARE(images->size(), 14);
        for (const QString& ligne : *images) {
            const QStringList c = ligne.simplified().split(u' ');
            // Columns of pdfimages -list: 3 and 4 are the width and height in pixels, 8 the
            // encoding, 12 the horizontal resolution. An encoding of "image" is not JPEG, which
            // would read "jpeg". 841.89 points × 150 / 72 makes 1754 pixels.
            QCOMPARE(c[3] + u'x' + c[4], QStringLiteral("1240x1754"));
            QCOMPARE(c[8], QStringLiteral("image"));
            QCOMPARE(c[12], QStringLiteral("150"));
        }
        // The first sheet is full and the last one half full, so both layouts are compared.
        for (const int page : {0, 13}) {
            const double part = partDifferente(rendrePage(imprime, page, pixelsParPoint),
                                               rendrePage(documentDe600(), page, pixelsParPoint));
            QVERIFY2(part < 0.001, qPrintable(QString::number(part)));
        }
        // Les pages ne sont pas interchangeables : la comparaison voit bien une autre feuille.
        QVERIFY(partDifferente(rendrePage(imprime, 0, pixelsParPoint),
                               rendrePage(documentDe600(), 13, pixelsParPoint)) > 0.01);
    }

    // Un lot de tickets de caisse part sur un papier de la taille de ses pages, sans passer par
    // l'A4 : la largeur du rouleau, la hauteur d'un ticket, chaque page à sa taille réelle.
    void impressionSurRouleau_data()
    {
        QTest::addColumn<ModeleTicket>("modele");
        QTest::newRow("58 mm") << ModeleTicket::ticket58;
        QTest::newRow("80 mm") << ModeleTicket::ticket80;
    }

    void impressionSurRouleau()
    {
        QFETCH(ModeleTicket, modele);

        // Only the model changes; the other options keep their defaults. Three tickets must make
        // three pages, one per ticket.
        const QByteArray document = construirePdfTickets(lotDemonstration(3), std::nullopt,
                                                         OptionsTicket().copie({.modele = modele}));
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("imprime.pdf"));
        ApercuControleur controleur;
        controleur.setDocument(document);
        QCOMPARE(controleur.nombrePages(), 3);
        const QSizeF taille = controleur.taillePage(0);
        QVERIFY(qAbs(taille.width() - largeurPapier(modele)) < 0.01);
        // The page stops at the end of a ticket; a page as long as a stretch of roll would exceed
        // three times its width.
        QVERIFY(taille.height() < taille.width() * 3);

        // The paper is given the size of the document's own page, in place of the default A4.
        auto imprimante = imprimanteFichier(chemin, taille);
        // Landscape would swap width and height, and the ticket would no longer run across the
        // roll.
        QCOMPARE(imprimante->pageLayout().orientation(), QPageLayout::Portrait);
        const QSizeF papier = imprimante->pageLayout().fullRect(QPageLayout::Point).size();
        QVERIFY2(qAbs(papier.width() - taille.width()) < 1 &&
                     qAbs(papier.height() - taille.height()) < 1,
                 qPrintable(QStringLiteral("%1×%2").arg(papier.width()).arg(papier.height())));
        attendre(controleur.imprimerVers(imprimante));

        const QByteArray imprime = contenu(chemin);
        const DocumentPdf relu(imprime);
        QCOMPARE(relu.nombrePages(), 3);
        for (int page = 0; page < relu.nombrePages(); ++page) {
            const QSizeF lue = relu.taillePage(page);
            QVERIFY2(qAbs(lue.width() - taille.width()) < 1 &&
                         qAbs(lue.height() - taille.height()) < 1,
                     qPrintable(QStringLiteral("page %1 : %2×%3")
                                    .arg(page + 1)
                                    .arg(lue.width())
                                    .arg(lue.height())));
            // Le papier de l'imprimante se compte en points entiers : la copie peut avoir un
            // pixel de moins que l'original.
            const QImage copie = rendrePage(imprime, page, pixelsParPoint);
            const QImage original = rendrePage(document, page, pixelsParPoint);
            // The part common to both pictures, from the top left corner. Without this cut, a
            // difference of one pixel in size would make partDifferente answer 1.
            const QRect commun(QPoint(), copie.size().boundedTo(original.size()));
            const double part = partDifferente(copie.copy(commun), original.copy(commun));
            // The limit is twice that of A4 sheets: on such a small page, each differing pixel
            // weighs more.
            QVERIFY2(part < 0.002, qPrintable(QString::number(part)));
        }
    }

    void impressionDUneEtendue()
    {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("imprime.pdf"));
        ApercuControleur controleur;
        controleur.setDocument(documentDe600());
        auto imprimante = imprimanteFichier(chemin);
        // Both calls are needed: the ranges say which pages, the print range says that they must
        // be followed.
        imprimante->setPrintRange(QPrinter::PageRange);
        imprimante->setPageRanges(QPageRanges::fromString(QStringLiteral("2-3")));
        attendre(controleur.imprimerVers(imprimante));

        const QByteArray imprime = contenu(chemin);
        QCOMPARE(DocumentPdf(imprime).nombrePages(), 2);
        const QImage premiere = rendrePage(imprime, 0, pixelsParPoint);
        // Pages 2 and 3 were asked for, so the first printed page is the document's index 1.
        QVERIFY(partDifferente(premiere, rendrePage(documentDe600(), 1, pixelsParPoint)) < 0.001);
        // Même disposition, autres codes : la comparaison voit la différence.
        const double autre =
            partDifferente(premiere, rendrePage(documentDe600(), 0, pixelsParPoint));
        // The limit of 0.005 is five times the one accepted for a faithful copy, so printing from
        // the first sheet by mistake could not pass.
        QVERIFY2(autre > 0.005, qPrintable(QString::number(autre)));
    }

    // Une imprimante à 1200 points par pouce reçoit des pages à 600 : au-delà, une feuille pèse
    // plus d'un demi-gigaoctet à dessiner.
    void resolutionPlafonnee()
    {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("imprime.pdf"));
        ApercuControleur controleur;
        controleur.setDocument(
            construirePdfTickets(lotDemonstration(1), std::nullopt, OptionsTicket()));
        auto imprimante = imprimanteFichier(chemin);
        // Replaces the 150 set by imprimanteFichier. At 1200, an A4 sheet has about 9921 × 14031
        // pixels, or 557 million bytes at four per pixel; at 600 it takes a quarter of that.
        imprimante->setResolution(1200);
        attendre(controleur.imprimerVers(imprimante));

        const std::optional<QStringList> images =
            outilPoppler(QStringLiteral("pdfimages"), {QStringLiteral("-list")}, contenu(chemin));
        QVERIFY(images.has_value());
        QCOMPARE(images->size(), 1);
        // Column 12 is the horizontal resolution of the image as placed on the page, so it shows
        // the pixels really sent.
        QCOMPARE(images->at(0).simplified().split(u' ').at(12), QStringLiteral("600"));
    }

    void impressionRefusee()
    {
        QTemporaryDir dossier;
        // An ordinary file stands where the path needs a folder, so the output can't be created,
        // whatever the user's rights.
        const QString parent = dossier.filePath(QStringLiteral("fichier"));
        QVERIFY(ecrireFichier(parent, "x"));
        ApercuControleur controleur;
        controleur.setDocument(documentDe600());
        QSignalSpy messages(&controleur, &ApercuControleur::message);
        attendre(
            controleur.imprimerVers(imprimanteFichier(parent + QStringLiteral("/imprime.pdf"))));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(),
                 QStringLiteral("Impossible d'imprimer : l'imprimante refuse le travail."));
        // The failure must also end the printing state, otherwise every later request would be
        // refused.
        QVERIFY(!controleur.enImpression());
    }

    void enregistrement_data()
    {
        // The path is relative to the temporary folder; an empty "avant" means that no file is
        // there beforehand; in the message, %1 takes the folder's path.
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<bool>("ecrit");
        QTest::addColumn<QString>("message");

        QTest::newRow("nouveau fichier")
            << "tickets.pdf" << QByteArray() << true << "Fichier enregistré : %1/tickets.pdf";
        // The old content is made of other bytes, so the comparison would show any that survived
        // the replacement.
        QTest::newRow("fichier remplacé") << "tickets.pdf" << QByteArray(5000, 'a') << true
                                          << "Fichier enregistré : %1/tickets.pdf";
        // Sous root, un dossier en lecture seule accepte tout : un fichier à la place du dossier
        // fait échouer l'écriture partout.
        QTest::newRow("dossier qui est un fichier")
            << "fichier/tickets.pdf" << QByteArray() << false
            << "Impossible d'enregistrer le fichier : « %1/fichier » n'est pas un dossier.";
        QTest::newRow("dossier absent")
            << "absent/tickets.pdf" << QByteArray() << false
            << "Impossible d'enregistrer le fichier : le dossier « %1/absent » n'existe pas.";
    }

    void enregistrement()
    {
        QFETCH(QString, chemin);
        QFETCH(QByteArray, avant);
        QFETCH(bool, ecrit);
        QFETCH(QString, message);

        QTemporaryDir dossier;
        // Present for every row, since one of them uses this file in place of a folder. It counts
        // in the total at the end.
        QVERIFY(ecrireFichier(dossier.filePath(QStringLiteral("fichier")), "rien"));
        const QString complet = dossier.filePath(chemin);
        if (!avant.isEmpty())
            QVERIFY(ecrireFichier(complet, avant));
        ApercuControleur controleur;
        controleur.setDocument(documentDe600());
        QSignalSpy messages(&controleur, &ApercuControleur::message);

        // The outcome is given twice, by the returned value and by a single message, and the two
        // must agree.
        QCOMPARE(controleur.enregistrerSous(complet), ecrit);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), message.arg(dossier.path()));
        if (ecrit)
            QVERIFY(contenu(complet) == documentDe600());
        // Rien d'autre n'est resté dans le dossier (pas de fichier temporaire).
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files).size(), ecrit ? 2 : 1);
    }

    // La boîte d'impression du système, réglée pour le document ; l'annuler n'imprime rien.
    void boiteDImpressionAnnulee()
    {
        ApercuControleur controleur;
        controleur.setDocument(documentDe600());
        controleur.setProperty("nomFichier", QStringLiteral("tickets-lot-a.pdf"));
        QSignalSpy messages(&controleur, &ApercuControleur::message);
        // The second turn shows that a cancelled dialog doesn't prevent a new one from opening.
        for (int fois = 0; fois < 2; ++fois) {
            // The call returns while the dialog is open, which lets the test look for it and act
            // on it.
            controleur.imprimer(nullptr);
            auto* boite = boiteOuverte<QPrintDialog>();
            QVERIFY(boite);
            QPrinter* imprimante = boite->printer();
            QCOMPARE(imprimante->docName(), QStringLiteral("tickets-lot-a.pdf"));
            QCOMPARE(imprimante->pageLayout().pageSize().id(), QPageSize::A4);
            // Drawing starts at the corner of the sheet and not inside the margins, as pages that
            // cover the whole paper require.
            QVERIFY(imprimante->fullPage());
            QCOMPARE(boite->maxPage(), 14);
            // Une seconde demande pendant que la boîte est ouverte n'en ouvre pas une autre.
            controleur.imprimer(nullptr);
            QCOMPARE(boitesOuvertes<QPrintDialog>(), 1);
            // Becomes null when the dialog is destroyed. That happens after reject, in the event
            // loop, so the test waits for it before opening the next one.
            const QPointer<QPrintDialog> garde(boite);
            boite->reject();
            QTRY_VERIFY(!garde);
        }
        // Cancelling leaves no print under way and shows no message, not even a failure.
        QVERIFY(!controleur.enImpression());
        QCOMPARE(messages.size(), 0);
    }

    // La boîte d'impression d'un ticket de caisse propose son papier, pas l'A4.
    void boiteDImpressionDUnRouleau()
    {
        ApercuControleur controleur;
        controleur.setDocument(
            construirePdfTickets(lotDemonstration(2), std::nullopt,
                                 OptionsTicket().copie({.modele = ModeleTicket::ticket58})));
        controleur.imprimer(nullptr);
        auto* boite = boiteOuverte<QPrintDialog>();
        QVERIFY(boite);
        const QPageLayout mise = boite->printer()->pageLayout();
        QVERIFY(mise.pageSize().id() != QPageSize::A4);
        QCOMPARE(mise.orientation(), QPageLayout::Portrait);
        // The page is expected at 48 mm wide, within half a millimetre, although the model is
        // called ticket58.
        QVERIFY(qAbs(mise.fullRect(QPageLayout::Millimeter).width() - 48) < 0.5);
        QCOMPARE(boite->maxPage(), 2);
        const QPointer<QPrintDialog> garde(boite);
        boite->reject();
        QTRY_VERIFY(!garde);
    }

    // La boîte d'enregistrement propose le nom du fichier dans les documents de l'utilisateur ;
    // le fichier choisi reçoit le document.
    void boiteDEnregistrement()
    {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The folder may not exist yet on a test machine. It is needed for the save, and for
        // canonicalPath, which gives an empty string for a missing path and would make the
        // comparison below meaningless.
        QVERIFY(QDir().mkpath(documents));
        ApercuControleur controleur;
        controleur.setDocument(documentDe600());
        controleur.setProperty("nomFichier", QStringLiteral("tickets-lot-a.pdf"));
        QSignalSpy messages(&controleur, &ApercuControleur::message);
        controleur.enregistrer(nullptr);
        auto* boite = boiteOuverte<QFileDialog>();
        QVERIFY(boite);
        QCOMPARE(boite->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(boite->nameFilters(), QStringList{QStringLiteral("Documents PDF (*.pdf)")});
        // Canonical paths, because either side may go through a symbolic link.
        QCOMPARE(QDir(boite->directory()).canonicalPath(), QDir(documents).canonicalPath());
        QCOMPARE(QFileInfo(boite->selectedFiles().value(0)).fileName(),
                 QStringLiteral("tickets-lot-a.pdf"));
        const QPointer<QFileDialog> garde(boite);
        // accept is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(boite)->accept();
        // The dialog's destruction also marks the end of the save, whose message and file are
        // checked next.
        QTRY_VERIFY(!garde);

        const QString chemin = QDir(documents).filePath(QStringLiteral("tickets-lot-a.pdf"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Fichier enregistré : ") + chemin);
        QVERIFY(contenu(chemin) == documentDe600());
    }

    void ouvrirAvec()
    {
        Bureau bureau;
        // While this handler is set, file addresses go to the slot and no real application is
        // launched.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &bureau, "ouvrir");
        ApercuControleur controleur;
        controleur.setDocument(documentDe600());
        controleur.setProperty("nomFichier", QStringLiteral("tickets-lot-a.pdf"));
        QSignalSpy messages(&controleur, &ApercuControleur::message);
        controleur.ouvrirAvec();
        // Removed before the checks, since a failed check leaves the test at once and would skip
        // this line.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

        QCOMPARE(messages.size(), 0);
        QCOMPARE(bureau.ouverts.size(), 1);
        const QUrl url = bureau.ouverts.at(0);
        QVERIFY(url.isLocalFile());
        QCOMPARE(QFileInfo(url.toLocalFile()).fileName(), QStringLiteral("tickets-lot-a.pdf"));
        // The handler gets a file that already holds the complete document and still exists after
        // ouvrirAvec has returned.
        QVERIFY(contenu(url.toLocalFile()) == documentDe600());
    }

    void ouvrirAvecSansApplication()
    {
        Bureau bureau;
        // Un gestionnaire dont la méthode n'existe pas : QDesktopServices répond faux.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &bureau, "inexistante");
        ApercuControleur controleur;
        controleur.setDocument(documentDe600());
        controleur.setProperty("nomFichier", QStringLiteral("tickets-lot-a.pdf"));
        QSignalSpy messages(&controleur, &ApercuControleur::message);
        // Must come before the call that causes the warning. The test also fails if the warning
        // never comes, which proves that the handler was really tried.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method"));
        controleur.ouvrirAvec();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

        // Here the false answer must turn into one message, whereas a successful opening shows
        // none.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(),
                 QStringLiteral("Aucune application n'a pu ouvrir le document."));
    }
};

// Creates a QApplication, which the dialogs need, unlike a test without a graphical interface.
QTEST_MAIN(TestApercu)

#include "tst_apercu.moc"
