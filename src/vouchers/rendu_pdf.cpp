#include "rendu_pdf.h"

DocumentPdf::DocumentPdf(const QByteArray& octets)
{
    m_tampon.setData(octets);
    m_tampon.open(QIODevice::ReadOnly);
    // Un tampon entier se lit tout de suite, sans passer par la boucle d'événements.
    m_document.load(&m_tampon);
}

QImage DocumentPdf::rendre(int page, QSize taille) const
{
    QImage image = m_document.render(page, taille);
    image.convertTo(QImage::Format_ARGB32);
    // Posée sur le blanc pixel par pixel, sans seconde image : à 600 points par pouce, une page
    // A4 pèse 140 Mo.
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = ligne[x];
            const int a = qAlpha(p);
            const auto surBlanc = [a](int c) { return (c * a + 255 * (255 - a)) / 255; };
            ligne[x] = qRgb(surBlanc(qRed(p)), surBlanc(qGreen(p)), surBlanc(qBlue(p)));
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}
