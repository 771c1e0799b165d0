import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Le bouton d'action flottant, étendu avec son libellé.
Bouton {
    id: bouton

    property string icone: "add"
    property string libelle
    property string infobulle

    implicitHeight: 56
    implicitWidth: contenu.implicitWidth + 40
    text: libelle

    background: Rectangle {
        radius: 16
        color: Theme.primaryContainer

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.onPrimaryContainer
            opacity: bouton.pressed ? 0.12 : (bouton.hovered || bouton.visualFocus ? 0.08 : 0)
        }
    }
    contentItem: Item {
        RowLayout {
            id: contenu

            anchors.centerIn: parent
            spacing: 10

            Icone {
                nom: bouton.icone
                color: Theme.onPrimaryContainer
            }
            Text {
                text: bouton.libelle
                color: Theme.onPrimaryContainer
                font.pixelSize: 15
                font.weight: Font.Medium
            }
        }
    }

    ToolTip.visible: hovered && infobulle !== ""
    ToolTip.text: infobulle
    ToolTip.delay: 600
}
