#pragma once

#include <QQuickImageProvider>

// Images d'une seule couleur sur fond transparent, recolorées à la demande :
// « image://teinte/logo/#RRGGBB ».
class FournisseurTeinte : public QQuickImageProvider {
public:
    FournisseurTeinte();

    QImage requestImage(const QString& id, QSize* taille, const QSize& tailleDemandee) override;
};
