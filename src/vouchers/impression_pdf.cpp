#include "impression_pdf.h"
#include "rendu_pdf.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

void preparerImprimante(QPrinter& imprimante, const QString& nomDocument, QSizeF taillePages)
{
    imprimante.setDocName(nomDocument);
    // En millimètres, où la feuille A4 du document tombe juste sur le format A4 ; un ticket de
    // caisse garde sa taille exacte au lieu d'être pris pour un format voisin (A7, enveloppe),
    // plus large que le rouleau.
    const QPageSize papier(taillePages * 25.4 / 72, QPageSize::Millimeter, QString(),
                           QPageSize::ExactMatch);
    // Après la mise en page, qui remettrait le mode habituel (dessin dans les marges).
    imprimante.setPageLayout(
        QPageLayout(papier, QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    imprimante.setFullPage(true);
}

QList<int> pagesAImprimer(const QPrinter& imprimante, int nombrePages)
{
    const QPageRanges etendue = imprimante.pageRanges();
    const bool partielle = imprimante.printRange() == QPrinter::PageRange && !etendue.isEmpty();
    QList<int> suite;
    for (int page = 0; page < nombrePages; ++page) {
        if (!partielle || etendue.contains(page + 1))
            suite.append(page);
    }
    if (imprimante.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(suite.begin(), suite.end());

    const int copies =
        imprimante.supportsMultipleCopies() ? 1 : std::max(1, imprimante.copyCount());
    QList<int> pages;
    if (imprimante.collateCopies()) {
        for (int c = 0; c < copies; ++c)
            pages.append(suite);
    } else {
        for (const int page : suite)
            pages.append(QList<int>(copies, page));
    }
    return pages;
}

void imprimerPages(QPromise<QString>& promesse, const QByteArray& pdf,
                   const std::shared_ptr<QPrinter>& imprimante, const QList<int>& pages)
{
    promesse.setProgressRange(0, int(pages.size()));
    const DocumentPdf document(pdf);
    if (!document.lisible()) {
        promesse.addResult(QStringLiteral("le document est illisible"));
        return;
    }
    QPainter peintre;
    if (!peintre.begin(imprimante.get())) {
        promesse.addResult(QStringLiteral("l'imprimante refuse le travail"));
        return;
    }
    // Sans cela, le travail d'impression (un PDF sous Linux) garde les pages en JPEG : des
    // bavures autour des codes.
    peintre.setRenderHint(QPainter::LosslessImageRendering);
    const QRect papier = imprimante->paperRect(QPrinter::DevicePixel).toRect();
    const double pixelsParPoint = imprimante->resolution() / 72.0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !imprimante->newPage()) {
            peintre.end();
            promesse.addResult(QStringLiteral("l'imprimante n'a pas accepté la page suivante"));
            return;
        }
        const QSize taille = (document.taillePage(pages[i]) * pixelsParPoint).toSize();
        const QPoint origine((papier.width() - taille.width()) / 2,
                             (papier.height() - taille.height()) / 2);
        peintre.drawImage(origine, document.rendre(pages[i], taille));
        promesse.setProgressValue(int(i + 1));
    }
    if (!peintre.end() || imprimante->printerState() == QPrinter::Error) {
        promesse.addResult(QStringLiteral("l'impression a échoué"));
        return;
    }
    promesse.addResult(QString());
}
