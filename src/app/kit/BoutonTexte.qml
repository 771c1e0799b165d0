import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Un bouton de texte (boîtes de dialogue, actions discrètes d'un écran), avec une icône
// facultative ; un libellé plus large que la place laissée passe à la ligne.
Bouton {
    id: bouton

    property string texte
    property string icone
    property color couleur: Theme.primary

    implicitHeight: Math.max(40, contenu.implicitHeight + 16)
    implicitWidth: contenu.implicitWidth + 24
    text: texte

    background: Rectangle {
        radius: Math.min(height / 2, 20)
        color: bouton.couleur
        opacity: bouton.pressed ? 0.16 : (bouton.hovered || bouton.visualFocus ? 0.08 : 0)
    }
    contentItem: RowLayout {
        id: contenu

        spacing: 8

        Icone {
            visible: bouton.icone !== ""
            nom: bouton.icone
            color: bouton.couleur
            taille: 20
        }
        Text {
            Layout.fillWidth: true
            text: bouton.texte
            color: bouton.couleur
            font.pixelSize: 14
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
        }
    }
}
