import QtQuick
import Vantrel

// Une image chargée depuis son adresse, qui remplit sa boîte aux coins arrondis (rognée au
// centre). Sans effets graphiques sous Qt 6.4, l'arrondi passe par le chemin de découpe d'un
// Canvas. Une image qui ne se charge pas laisse la boîte vide.
Canvas {
    id: toile

    property url source
    property real rayon: Theme.rayonPetit

    Accessible.ignored: true

    onSourceChanged: {
        if (source.toString() !== "")
            loadImage(source)
        requestPaint()
    }
    onImageLoaded: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        if (width <= 0 || height <= 0 || !isImageLoaded(source))
            return
        const image = ctx.createImageData(source)
        if (!image || image.width <= 0 || image.height <= 0)
            return
        const echelle = Math.max(width / image.width, height / image.height)
        const largeur = width / echelle
        const hauteur = height / echelle
        ctx.beginPath()
        ctx.roundedRect(0, 0, width, height, rayon, rayon)
        ctx.clip()
        ctx.drawImage(source, (image.width - largeur) / 2, (image.height - hauteur) / 2,
                      largeur, hauteur, 0, 0, width, height)
    }
}
