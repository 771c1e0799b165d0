import QtQuick
import Vantrel

// Le logo du fabricant, teinté de la couleur du texte du thème (sans fondu : l'image est
// recalculée une fois par changement de thème). La taille demandée est en points : pour un
// fournisseur d'images, Qt la multiplie lui-même par la densité de l'écran, et l'image rendue la
// porte. Multipliée ici aussi, l'image serait deux fois trop grande, et une disposition, qui suit
// la taille implicite, montrerait le logo au double.
Image {
    property real hauteur: 26
    property bool marqueSeule: false

    height: hauteur
    fillMode: Image.PreserveAspectFit
    sourceSize.height: Math.ceil(hauteur)
    smooth: true
    cache: false
    source: "image://teinte/" + (marqueSeule ? "marque" : "logo") + "/" + ThemeControleur.couleurs.onSurface
    Accessible.role: Accessible.Graphic
    Accessible.name: "Vantrel"
}
