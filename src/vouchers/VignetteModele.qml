import QtQuick
import Vantrel

// L'esquisse d'une feuille d'un modèle : une carte blanche et sa grille de petits tickets. Elle
// reste blanche dans les deux thèmes, comme le papier.
Rectangle {
    id: vignette

    // L'indice du modèle (celui que les options rangent), sa grille, la couleur de la palette.
    property int modele
    property int rangees
    property int colonnes
    property color couleur
    // Un carré noir par ticket, à droite, pour le code QR ; jamais sur le compact, qui n'en a pas.
    property bool codeQr: false

    readonly property bool elegant: modele === 1
    readonly property bool detaille: modele === 3
    readonly property bool classique: modele === 4
    readonly property bool avecQr: codeQr && modele !== 2

    implicitWidth: 52
    implicitHeight: 66
    radius: 6
    color: "white"
    border.color: Qt.rgba(0, 0, 0, 0.12)
    border.width: 1
    Accessible.ignored: true

    Grid {
        id: grille

        anchors.fill: parent
        anchors.margins: 4
        rows: vignette.rangees
        columns: vignette.colonnes
        spacing: 1

        Repeater {
            model: vignette.rangees * vignette.colonnes

            Rectangle {
                width: (grille.width - (vignette.colonnes - 1) * grille.spacing) / vignette.colonnes
                height: (grille.height - (vignette.rangees - 1) * grille.spacing) / vignette.rangees
                radius: 2
                color: vignette.elegant
                       ? Qt.rgba(vignette.couleur.r, vignette.couleur.g, vignette.couleur.b, 0.35)
                       : (vignette.classique ? "white" : "#EEEEEE")
                border.width: vignette.classique || vignette.detaille ? 1 : 0
                border.color: vignette.classique ? "#424242" : vignette.couleur

                Rectangle {
                    visible: vignette.avecQr
                    anchors.right: parent.right
                    anchors.rightMargin: 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(parent.height - 4, parent.width / 2)
                    height: width
                    color: "#212121"
                }
            }
        }
    }
}
