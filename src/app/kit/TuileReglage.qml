import QtQuick
import QtQuick.Layouts
import Vantrel

// Une tuile d'action des réglages : icône, titre, sous-titre et chevron.
Bouton {
    id: tuile

    property string icone
    property color couleurIcone: Theme.primary
    property string sousTitre

    Layout.fillWidth: true
    implicitHeight: 60
    Accessible.description: sousTitre

    background: Rectangle {
        radius: Theme.rayonPetit
        color: Theme.surfaceContainerHigh

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.onSurface
            opacity: tuile.pressed ? 0.1 : (tuile.hovered || tuile.visualFocus ? 0.05 : 0)
        }
    }
    contentItem: RowLayout {
        spacing: 14

        Icone {
            Layout.leftMargin: 14
            nom: tuile.icone
            color: tuile.couleurIcone
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Text {
                Layout.fillWidth: true
                text: tuile.text
                color: Theme.onSurface
                font.pixelSize: 15
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                visible: tuile.sousTitre !== ""
                text: tuile.sousTitre
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                elide: Text.ElideRight
            }
        }
        Icone {
            Layout.rightMargin: 10
            nom: "chevron_right"
            color: Theme.onSurfaceVariant
        }
    }
}
