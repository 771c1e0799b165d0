#include "teinte.h"

#include <QColor>
#include <QPainter>

FournisseurTeinte::FournisseurTeinte()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage FournisseurTeinte::requestImage(const QString& id, QSize* taille,
                                       const QSize& tailleDemandee)
{
    const qsizetype barre = id.lastIndexOf(u'/');
    const QString nom = id.left(barre);
    const QColor couleur(id.mid(barre + 1));
    QImage image(QStringLiteral(":/vantrel/images/%1.png").arg(nom));
    if (image.isNull() || !couleur.isValid())
        return {};
    // La vue ne demande souvent qu'une hauteur : la largeur suit les proportions.
    if (tailleDemandee.width() > 0 && tailleDemandee.height() > 0)
        image = image.scaled(tailleDemandee, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else if (tailleDemandee.height() > 0)
        image = image.scaledToHeight(tailleDemandee.height(), Qt::SmoothTransformation);
    else if (tailleDemandee.width() > 0)
        image = image.scaledToWidth(tailleDemandee.width(), Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter peintre(&image);
    peintre.setCompositionMode(QPainter::CompositionMode_SourceIn);
    peintre.fillRect(image.rect(), couleur);
    peintre.end();
    if (taille)
        *taille = image.size();
    return image;
}
