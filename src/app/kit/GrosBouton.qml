import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel

// Une large bande colorée : icône et libellé blancs, chevron à droite ; occupée, elle tourne à
// la place du chevron et ne se laisse pas presser.
Bouton {
    id: bouton

    property string icone
    property string libelle
    property color couleur: Theme.primary
    property bool occupe: false

    implicitHeight: 64
    implicitWidth: 280
    enabled: !occupe
    text: libelle
    Accessible.description: occupe ? "En cours" : ""

    background: Rectangle {
        radius: Theme.rayon
        color: bouton.couleur

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "white"
            opacity: bouton.pressed ? 0.16 : (bouton.hovered || bouton.visualFocus ? 0.08 : 0)
        }
    }

    contentItem: RowLayout {
        spacing: 14

        Icone {
            Layout.leftMargin: 18
            nom: bouton.icone
            color: "white"
        }
        Text {
            Layout.fillWidth: true
            text: bouton.libelle
            color: "white"
            font.pixelSize: 16
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Icone {
            Layout.rightMargin: 12
            visible: !bouton.occupe
            nom: "chevron_right"
            color: "white"
        }
        BusyIndicator {
            Layout.rightMargin: 12
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            visible: bouton.occupe
            running: bouton.occupe
            Material.accent: "white"
        }
    }
}
