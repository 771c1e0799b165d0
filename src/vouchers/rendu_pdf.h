#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPdfDocument>
#include <QSize>

// Un document PDF lu depuis ses octets. Chaque fil qui dessine des pages a le sien : un
// QPdfDocument appartient au fil qui l'a créé.
class DocumentPdf {
public:
    explicit DocumentPdf(const QByteArray& octets);
    DocumentPdf(const DocumentPdf&) = delete;
    DocumentPdf& operator=(const DocumentPdf&) = delete;

    bool lisible() const { return m_document.status() == QPdfDocument::Status::Ready; }
    int nombrePages() const { return m_document.pageCount(); }
    // En points.
    QSizeF taillePage(int page) const { return m_document.pagePointSize(page); }

    // La page dessinée à la taille donnée (en pixels), sur du papier blanc : le PDF n'a pas de
    // fond, et une image sans transparence s'affiche et s'imprime sans masque. Toujours la page
    // entière : le dessin d'une partie de page de QtPdf 6.4 n'est pas à l'échelle exacte (taille
    // de la page arrondie au point, rectangle compté un pixel trop court).
    QImage rendre(int page, QSize taille) const;

private:
    QBuffer m_tampon;
    mutable QPdfDocument m_document;
};
