import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Une large bande colorée : icône et libellé blancs, chevron à droite.
Bouton {
    id: bouton

    property string icone
    property string libelle
    property color couleur: Theme.primary

    implicitHeight: 64
    implicitWidth: 280
    text: libelle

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
            nom: "chevron_right"
            color: "white"
        }
    }
}
