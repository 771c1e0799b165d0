#pragma once

// Ce qu'un document PDF contient, lu par des lecteurs indépendants : QtPdf (le texte de chaque
// page, le rendu), les outils de poppler (polices, images), qui signalent sur leur sortie
// d'erreur toute faute de structure du fichier, et zbarimg (les codes QR de la page rendue).

#include "vouchers/modele_ticket.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <optional>

struct PagesPdf {
    bool lisible = false;
    QStringList textes; // le texte de chaque page
};

inline PagesPdf lirePages(const QByteArray& pdf)
{
    QBuffer tampon;
    tampon.setData(pdf);
    tampon.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&tampon);
    PagesPdf pages;
    pages.lisible = document.status() == QPdfDocument::Status::Ready;
    for (int i = 0; i < document.pageCount(); ++i)
        pages.textes.append(document.getAllText(i).text());
    return pages;
}

// La page rendue sur du papier blanc, à tant de pixels par point.
inline QImage rendrePage(const QByteArray& pdf, int page, double pixelsParPoint)
{
    QBuffer tampon;
    tampon.setData(pdf);
    tampon.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&tampon);
    const QImage rendu =
        document.render(page, (document.pagePointSize(page) * pixelsParPoint).toSize());
    QImage papier(rendu.size(), QImage::Format_RGB32);
    papier.fill(Qt::white);
    QPainter(&papier).drawImage(0, 0, rendu);
    return papier;
}

// Les lignes qu'un outil de poppler écrit sur le document, sans ses deux lignes d'en-tête ; rien
// quand l'outil échoue ou se plaint du fichier.
inline std::optional<QStringList> outilPoppler(const QString& outil, const QStringList& options,
                                               const QByteArray& pdf)
{
    QTemporaryFile fichier;
    if (!fichier.open() || fichier.write(pdf) != pdf.size() || !fichier.flush())
        return std::nullopt;
    QProcess processus;
    processus.start(outil, options + QStringList{fichier.fileName()});
    if (!processus.waitForFinished(30000) || processus.exitCode() != 0)
        return std::nullopt;
    const QByteArray erreurs = processus.readAllStandardError();
    if (!erreurs.isEmpty()) {
        qWarning("%s : %s", qPrintable(outil), erreurs.constData());
        return std::nullopt;
    }
    QStringList lignes =
        QString::fromUtf8(processus.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return lignes.mid(2);
}

// Les liens que zbarimg lit dans la première feuille A4 rendue, ou dans toutes les pages d'un
// rouleau, triés, chaque ticket à part comme le cadre un téléphone ; « zbarimg en échec » quand il ne tourne pas. Rien n'est lu de nos propres
// tracés : c'est un lecteur de codes indépendant qui dit si un téléphone s'y retrouverait.
inline QStringList liensLus(const QByteArray& pdf, ModeleTicket modele, double pixelsParPoint)
{
    QTemporaryDir dossier;
    QStringList fichiers;
    // Un ticket de caisse par page : chaque page entière.
    if (enRouleau(modele)) {
        for (int i = 0; i < lirePages(pdf).textes.size(); ++i) {
            fichiers.append(dossier.filePath(QStringLiteral("ticket%1.png").arg(i)));
            if (!rendrePage(pdf, i, pixelsParPoint).save(fichiers.last()))
                return {QStringLiteral("rendu en échec")};
        }
    }
    const QImage page = rendrePage(pdf, 0, pixelsParPoint);
    const GeometrieModele g = enRouleau(modele) ? GeometrieModele{0, 0, 0} : geometrie(modele);
    const double largeur = g.parRangee > 0 ? largeurUtile / g.parRangee : 0;
    for (int i = 0; i < g.parRangee * g.rangeesParFeuille; ++i) {
        const QRectF cellule(margePage + (i % g.parRangee) * largeur,
                             margePage + (i / g.parRangee) * g.hauteurCellule, largeur,
                             g.hauteurCellule);
        const QRect pixels((cellule.topLeft() * pixelsParPoint).toPoint(),
                           (cellule.size() * pixelsParPoint).toSize());
        fichiers.append(dossier.filePath(QStringLiteral("ticket%1.png").arg(i)));
        if (!page.copy(pixels).save(fichiers.last()))
            return {QStringLiteral("rendu en échec")};
    }
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               QStringList{QStringLiteral("--raw"), QStringLiteral("-q")} + fichiers);
    // 4 : aucun code trouvé dans les images.
    if (!zbar.waitForFinished(60000) || (zbar.exitCode() != 0 && zbar.exitCode() != 4))
        return {QStringLiteral("zbarimg en échec")};
    QStringList liens =
        QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    liens.sort();
    return liens;
}
