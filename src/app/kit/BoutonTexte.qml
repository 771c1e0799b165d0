import QtQuick
import QtQuick.Controls
import Vantrel

// Un bouton de texte des boîtes de dialogue.
Bouton {
    id: bouton

    property string texte
    property color couleur: Theme.primary

    implicitHeight: 40
    implicitWidth: etiquette.implicitWidth + 24
    text: texte

    background: Rectangle {
        radius: height / 2
        color: bouton.couleur
        opacity: bouton.pressed ? 0.16 : (bouton.hovered || bouton.visualFocus ? 0.08 : 0)
    }
    contentItem: Text {
        id: etiquette
        text: bouton.texte
        color: bouton.couleur
        font.pixelSize: 14
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
