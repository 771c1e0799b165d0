import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// Le bouton plein de largeur entière ; occupé, il tourne et ne se laisse pas presser.
Bouton {
    id: bouton

    property string libelle
    property bool occupe: false

    implicitHeight: 54
    implicitWidth: 200
    enabled: !occupe
    text: libelle
    Accessible.description: occupe ? "En cours" : ""

    background: Rectangle {
        radius: height / 2
        color: bouton.enabled || bouton.occupe ? Theme.primary : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.onPrimary
            opacity: bouton.pressed ? 0.12 : (bouton.hovered || bouton.visualFocus ? 0.08 : 0)
        }
    }

    contentItem: Item {
        Text {
            anchors.centerIn: parent
            visible: !bouton.occupe
            text: bouton.libelle
            color: bouton.enabled ? Theme.onPrimary : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
            font.pixelSize: 16
            font.weight: Font.Medium
        }
        BusyIndicator {
            anchors.centerIn: parent
            visible: bouton.occupe
            running: bouton.occupe
            width: 28
            height: 28
            Material.accent: Theme.onPrimary
        }
    }
}
