import QtQuick
import QtQuick.Controls
import Vantrel

// Un tableau de données dans une carte, qui défile de côté sous sa largeur minimale.
Rectangle {
    id: tableau

    property var entetes: []
    property var lignes: []
    property real largeurMin: 480
    // Facultative : choisir(indice) quand une rangée est pressée.
    property var choisir: null
    // Les indices des colonnes de nombres, alignées à droite.
    property var colonnesNumeriques: []
    property bool premiereEnGras: false

    readonly property real largeurContenu: Math.max(width, largeurMin)
    readonly property real largeurColonne: entetes.length > 0 ? largeurContenu / entetes.length : largeurContenu

    implicitHeight: contenu.implicitHeight
    radius: Theme.rayon
    color: Theme.surfaceContainerLow
    border.color: Theme.outlineVariant
    border.width: 1
    clip: true
    Accessible.role: Accessible.Table

    Flickable {
        id: defilement

        anchors.fill: parent
        contentWidth: tableau.largeurContenu
        contentHeight: contenu.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        ScrollBar.horizontal: ScrollBar { policy: defilement.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        Column {
            id: contenu

            width: tableau.largeurContenu

            Row {
                Repeater {
                    model: tableau.entetes

                    Text {
                        required property string modelData
                        required property int index
                        width: tableau.largeurColonne
                        text: modelData
                        horizontalAlignment: tableau.colonnesNumeriques.includes(index)
                                             ? Text.AlignRight : Text.AlignLeft
                        Accessible.role: Accessible.ColumnHeader
                        Accessible.name: text
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                        leftPadding: 16
                        rightPadding: 8
                        topPadding: 14
                        bottomPadding: 12
                    }
                }
            }

            Repeater {
                model: tableau.lignes

                Column {
                    id: ligne

                    required property var modelData
                    required property int index

                    Accessible.role: Accessible.Row
                    Accessible.name: modelData[0] ?? ""
                    Accessible.onPressAction: {
                        if (tableau.choisir)
                            tableau.choisir(ligne.index)
                    }

                    TapHandler {
                        enabled: tableau.choisir !== null
                        onTapped: tableau.choisir(ligne.index)
                    }
                    HoverHandler {
                        enabled: tableau.choisir !== null
                        cursorShape: Qt.PointingHandCursor
                    }

                    Rectangle {
                        width: tableau.largeurContenu
                        height: 1
                        color: Theme.outlineVariant
                    }
                    Row {
                        Repeater {
                            model: ligne.modelData

                            Text {
                                required property var modelData
                                required property int index
                                width: tableau.largeurColonne
                                text: modelData
                                horizontalAlignment: tableau.colonnesNumeriques.includes(index)
                                                     ? Text.AlignRight : Text.AlignLeft
                                Accessible.role: Accessible.Cell
                                Accessible.name: text
                                color: Theme.onSurface
                                font.pixelSize: 14
                                font.weight: tableau.premiereEnGras && index === 0
                                             ? Font.DemiBold : Font.Normal
                                elide: Text.ElideRight
                                leftPadding: 16
                                rightPadding: 8
                                topPadding: 12
                                bottomPadding: 12
                            }
                        }
                    }
                }
            }
        }
    }
}
