import QtQuick
import Vantrel

// L'esquisse d'une feuille d'un modèle : une carte blanche et sa grille de petits tickets, ou,
// pour un ticket de caisse, un bout de rouleau étroit avec ses lignes. Elle reste blanche dans les
// deux thèmes, comme le papier.
Item {
    id: vignette

    // L'indice du modèle (celui que les options rangent), sa grille, la couleur de la palette.
    property int modele
    property int rangees
    property int colonnes
    property bool rouleau
    property color couleur
    // Un carré noir par ticket, à droite, pour le code QR ; jamais sur le compact, qui n'en a pas.
    property bool codeQr: false

    readonly property bool elegant: modele === 1
    readonly property bool detaille: modele === 3
    readonly property bool classique: modele === 4
    readonly property bool large: modele === 6
    readonly property bool avecQr: codeQr && modele !== 2

    implicitWidth: 52
    implicitHeight: 66
    Accessible.ignored: true

    Rectangle {
        id: papier

        anchors.horizontalCenter: parent.horizontalCenter
        width: !vignette.rouleau ? parent.width : (vignette.large ? 40 : 30)
        height: parent.height
        radius: vignette.rouleau ? 2 : 6
        color: "white"
        border.color: Qt.rgba(0, 0, 0, 0.12)
        border.width: 1

        Grid {
            id: grille

            anchors.fill: parent
            anchors.margins: 4
            visible: !vignette.rouleau
            rows: Math.max(1, vignette.rangees)
            columns: Math.max(1, vignette.colonnes)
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

        // Le ticket de caisse en noir seul : la zone, un trait, le code en gros (et son code QR),
        // un trait, les détails et le prix.
        Column {
            anchors.fill: parent
            anchors.margins: 4
            anchors.topMargin: 7
            visible: vignette.rouleau
            spacing: 3

            Repeater {
                // Le code QR, carré, sous le code.
                model: [
                    { largeur: 0.7, hauteur: 3 },
                    { largeur: 1, hauteur: 1 },
                    { largeur: 0.9, hauteur: 7 }
                ].concat(vignette.avecQr ? [{ largeur: 0, hauteur: 12 }] : []).concat([
                    { largeur: 1, hauteur: 1 },
                    { largeur: 0.6, hauteur: 2 },
                    { largeur: 0.75, hauteur: 4 },
                    { largeur: 0.5, hauteur: 2 }
                ])

                Rectangle {
                    required property var modelData

                    anchors.horizontalCenter: parent.horizontalCenter
                    width: modelData.largeur > 0 ? parent.width * modelData.largeur
                                                 : modelData.hauteur
                    height: modelData.hauteur
                    color: modelData.hauteur === 1 ? "#424242" : "#212121"
                }
            }
        }
    }
}
