#pragma once

// Ce qu'un document PDF contient, lu par deux lecteurs indépendants : QtPdf (le texte de chaque
// page, le rendu) et les outils de poppler (polices, images), qui signalent sur leur sortie
// d'erreur toute faute de structure du fichier.

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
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
