import QtQuick
import Vantrel

// Le logo du fabricant, teinté de la couleur du texte du thème (sans fondu : l'image est
// recalculée une fois par changement de thème).
Image {
    property real hauteur: 26
    property bool marqueSeule: false

    height: hauteur
    fillMode: Image.PreserveAspectFit
    sourceSize.height: Math.ceil(hauteur * Screen.devicePixelRatio)
    smooth: true
    cache: false
    source: "image://teinte/" + (marqueSeule ? "marque" : "logo") + "/" + ThemeControleur.couleurs.onSurface
    Accessible.role: Accessible.Graphic
    Accessible.name: "Vantrel"
}
