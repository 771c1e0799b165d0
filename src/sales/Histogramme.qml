import QtQuick
import Vantrel

// Un graphique en barres. Chaque barre prend une part égale de la largeur, posée en bas ; au-dessus
// d'elle sa valeur (à partir de 1), dessous son libellé. Les 42 pixels retirés à la hauteur de la
// plus haute barre laissent la place aux deux textes.
Item {
    id: graphique

    // Une liste de { libelle, valeur }.
    property var barres: []
    property color couleur: "#12B76A"
    property real hauteurTotale: 150
    property var formateur: valeur => String(valeur)
    // Facultative : toucher(indice) quand la colonne d'une barre est pressée.
    property var toucher: null

    readonly property real maximum: barres.reduce((plus, barre) => Math.max(plus, barre.valeur), 0)

    function hauteurBarre(valeur) {
        return maximum > 0 ? valeur / maximum * (hauteurTotale - 42) + 3 : 3
    }

    implicitWidth: barres.length > 0 ? 320 : 0
    implicitHeight: barres.length > 0 ? hauteurTotale : 0
    visible: barres.length > 0
    Accessible.role: Accessible.Chart
    Accessible.name: barres.map(barre => barre.libelle + " : " + formateur(barre.valeur)).join(", ")

    Row {
        anchors.fill: parent

        Repeater {
            model: graphique.barres

            Bouton {
                id: colonne

                required property var modelData
                required property int index

                objectName: "colonne" + index
                width: graphique.width / graphique.barres.length
                height: graphique.hauteurTotale
                enabled: graphique.toucher !== null
                text: modelData.libelle + " : " + graphique.formateur(modelData.valeur)
                Accessible.role: enabled ? Accessible.Button : Accessible.StaticText
                onClicked: graphique.toucher(index)

                background: Rectangle {
                    radius: 8
                    color: Theme.onSurface
                    opacity: colonne.pressed ? 0.08 : (colonne.hovered && colonne.enabled ? 0.04 : 0)
                }

                Text {
                    id: libelle

                    anchors.bottom: parent.bottom
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: colonne.modelData.libelle
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 11
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 7
                    Accessible.ignored: true
                }

                // Coins arrondis en haut seulement : le bas arrondi sort du cadre qui coupe.
                Item {
                    id: barre

                    objectName: "barre"
                    anchors.bottom: libelle.top
                    anchors.bottomMargin: 6
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width * 0.6, 36)
                    height: graphique.hauteurBarre(colonne.modelData.valeur)
                    clip: true

                    Behavior on height {
                        NumberAnimation {
                            duration: 400
                            easing.type: Easing.OutCubic
                        }
                    }

                    Rectangle {
                        width: parent.width
                        height: parent.height + radius
                        radius: 6
                        gradient: Gradient {
                            GradientStop { position: 0; color: graphique.couleur }
                            GradientStop {
                                position: 1
                                color: Qt.rgba(graphique.couleur.r, graphique.couleur.g,
                                               graphique.couleur.b, 0.55)
                            }
                        }
                    }
                }

                Text {
                    anchors.bottom: barre.top
                    anchors.bottomMargin: 3
                    width: parent.width
                    visible: colonne.modelData.valeur >= 1
                    horizontalAlignment: Text.AlignHCenter
                    text: graphique.formateur(colonne.modelData.valeur)
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 11
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 7
                    Accessible.ignored: true
                }
            }
        }
    }
}
