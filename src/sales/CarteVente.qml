import QtQuick
import QtQuick.Layouts
import Vantrel

// Une vente en carte, sur une fenêtre étroite : le code, le forfait et l'heure, l'appareil et
// son adresse, le prix.
Bouton {
    id: carte

    required property int index
    required property string utilisateur
    required property string forfait
    required property string quand
    required property string mac
    required property string adresse
    required property string prix

    implicitHeight: 76
    text: utilisateur
    Accessible.description: forfait + ", " + quand + ", " + prix

    background: Rectangle {
        radius: Theme.rayon
        color: carte.hovered ? Theme.surfaceContainer : Theme.surfaceContainerLow
        border.color: Theme.outlineVariant
        border.width: 1
    }
    contentItem: RowLayout {
        spacing: 12

        Icone {
            Layout.leftMargin: 14
            nom: "check_circle"
            color: "#12B76A"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: carte.utilisateur
                color: Theme.onSurface
                font.pixelSize: 16
                font.weight: Font.Bold
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                text: carte.forfait + "  ·  " + carte.quand + "\nAppareil " + carte.mac + "  ·  "
                      + carte.adresse
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                elide: Text.ElideRight
                maximumLineCount: 2
                Accessible.ignored: true
            }
        }
        Text {
            Layout.rightMargin: 14
            text: carte.prix
            color: Theme.onSurface
            font.pixelSize: 15
            font.weight: Font.Bold
            Accessible.ignored: true
        }
    }
}
