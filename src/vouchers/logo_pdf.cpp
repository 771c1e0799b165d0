#include "logo_pdf.h"

#include <QByteArray>
#include <QImage>

namespace {

// Le logo est imprimé au plus 22 points de haut : 300 pixels donnent déjà plus de 900 points par
// pouce. Une photo de plusieurs millions de pixels gonflerait chaque document sans rien montrer
// de plus.
constexpr int hauteurMax = 300;
constexpr int largeurMax = 2000;

// Les lignes de pixels mises bout à bout, sans le remplissage de fin de ligne de QImage.
QByteArray pixels(const QImage& image, int octetsParPixel)
{
    const qsizetype ligne = qsizetype(image.width()) * octetsParPixel;
    QByteArray octets;
    octets.reserve(ligne * image.height());
    for (int y = 0; y < image.height(); ++y)
        octets.append(reinterpret_cast<const char*>(image.constScanLine(y)), ligne);
    return octets;
}

HPDF_Image joindrePixels(HPDF_Doc document, const QByteArray& octets, const QImage& image,
                         HPDF_ColorSpace espace)
{
    return HPDF_LoadRawImageFromMem(document, reinterpret_cast<const HPDF_BYTE*>(octets.data()),
                                    static_cast<HPDF_UINT>(image.width()),
                                    static_cast<HPDF_UINT>(image.height()), espace, 8);
}

} // namespace

HPDF_Image joindreLogo(HPDF_Doc document, const QString& base64)
{
    const auto decodage =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decodage)
        return nullptr;
    QImage image = QImage::fromData(*decodage);
    if (image.isNull())
        return nullptr;
    if (image.height() > hauteurMax || image.width() > largeurMax)
        image = image.scaled(largeurMax, hauteurMax, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    if (!image.hasAlphaChannel()) {
        const QImage rvb = image.convertToFormat(QImage::Format_RGB888);
        return joindrePixels(document, pixels(rvb, 3), rvb, HPDF_CS_DEVICE_RGB);
    }
    // La transparence passe par un masque à part, en niveaux de gris.
    const QImage rvba = image.convertToFormat(QImage::Format_RGBA8888);
    const QByteArray tout = pixels(rvba, 4);
    QByteArray couleurs;
    QByteArray alpha;
    couleurs.reserve(tout.size() / 4 * 3);
    alpha.reserve(tout.size() / 4);
    for (qsizetype i = 0; i < tout.size(); i += 4) {
        couleurs.append(tout.constData() + i, 3);
        alpha.append(tout.at(i + 3));
    }
    const HPDF_Image logo = joindrePixels(document, couleurs, rvba, HPDF_CS_DEVICE_RGB);
    HPDF_Image_AddSMask(logo, joindrePixels(document, alpha, rvba, HPDF_CS_DEVICE_GRAY));
    return logo;
}
