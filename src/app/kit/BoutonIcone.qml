import QtQuick
import QtQuick.Controls
import Vantrel

// Un bouton rond qui ne montre qu'une icône, avec une infobulle.
Bouton {
    id: bouton

    property string icone
    property string infobulle
    property color couleur: Theme.onSurfaceVariant

    implicitWidth: 40
    implicitHeight: 40
    text: infobulle

    background: Rectangle {
        radius: width / 2
        color: bouton.couleur
        opacity: bouton.pressed ? 0.16 : (bouton.hovered || bouton.visualFocus ? 0.08 : 0)
    }
    contentItem: Icone {
        nom: bouton.icone
        color: bouton.couleur
    }

    ToolTip.visible: hovered && infobulle !== ""
    ToolTip.text: infobulle
    ToolTip.delay: 600
}
