import QtQuick
import QtQuick.Layouts
import Vantrel

// Un forfait sur une fenêtre étroite : la tuile à sa couleur, le nom, le détail et le prix.
Bouton {
    id: carte

    property string nom
    property string detail
    property string prix
    property color accent

    implicitHeight: 76
    text: nom + ", " + prix + " FCFA"
    Accessible.description: detail

    background: Rectangle {
        radius: Theme.rayon
        color: carte.hovered || carte.pressed ? Theme.surfaceContainerHigh
                                              : Theme.surfaceContainerLow
        border.color: Theme.outlineVariant
        border.width: 1
    }
    contentItem: RowLayout {
        spacing: 14

        Rectangle {
            Layout.leftMargin: 14
            implicitWidth: 44
            implicitHeight: 44
            radius: Theme.rayonPetit
            color: Qt.alpha(carte.accent, 0.16)

            Icone {
                anchors.centerIn: parent
                nom: "sell"
                color: carte.accent
                Accessible.ignored: true
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: carte.nom
                color: Theme.onSurface
                font.pixelSize: 16
                font.weight: Font.Medium
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: carte.detail
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
        }
        ColumnLayout {
            Layout.rightMargin: 16
            spacing: 0

            Text {
                Layout.alignment: Qt.AlignRight
                text: carte.prix
                color: carte.accent
                font.pixelSize: 18
                font.bold: true
                Accessible.ignored: true
            }
            Text {
                Layout.alignment: Qt.AlignRight
                text: "FCFA"
                color: Theme.onSurfaceVariant
                font.pixelSize: 11
                Accessible.ignored: true
            }
        }
    }
}
