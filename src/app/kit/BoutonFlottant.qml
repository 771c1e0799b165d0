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
    // Facultative : un fond de cette couleur, texte blanc, au lieu du conteneur du thème.
    property color couleur: "transparent"
    readonly property bool teinte: couleur.a > 0
    readonly property color couleurTexte: teinte ? "white" : Theme.onPrimaryContainer

    implicitHeight: 56
    implicitWidth: contenu.implicitWidth + 40
    text: libelle

    background: Rectangle {
        radius: 16
        color: bouton.teinte ? bouton.couleur : Theme.primaryContainer

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: bouton.couleurTexte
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
                color: bouton.couleurTexte
            }
            Text {
                text: bouton.libelle
                color: bouton.couleurTexte
                font.pixelSize: 15
                font.weight: Font.Medium
            }
        }
    }

    ToolTip.visible: hovered && infobulle !== ""
    ToolTip.text: infobulle
    ToolTip.delay: 600
}
