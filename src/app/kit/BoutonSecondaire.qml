import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel

// Un bouton tonal de largeur entière, avec une icône ; occupé, il tourne et ne se laisse pas
// presser.
Bouton {
    id: bouton

    property string icone
    property string libelle
    property bool occupe: false

    implicitHeight: 48
    implicitWidth: 200
    enabled: !occupe
    text: libelle
    Accessible.description: occupe ? "En cours" : ""

    background: Rectangle {
        radius: height / 2
        color: Theme.secondaryContainer

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.onSecondaryContainer
            opacity: bouton.pressed ? 0.12 : (bouton.hovered || bouton.visualFocus ? 0.08 : 0)
        }
    }
    contentItem: Item {
        RowLayout {
            anchors.centerIn: parent
            spacing: 10

            BusyIndicator {
                visible: bouton.occupe
                running: bouton.occupe
                implicitWidth: 22
                implicitHeight: 22
                Material.accent: Theme.onSecondaryContainer
            }
            Icone {
                visible: !bouton.occupe && bouton.icone !== ""
                nom: bouton.icone
                color: Theme.onSecondaryContainer
                taille: 20
            }
            Text {
                text: bouton.libelle
                color: Theme.onSecondaryContainer
                font.pixelSize: 15
                font.weight: Font.Medium
            }
        }
    }
}
