import QtQuick
import QtQuick.Layouts
import Vantrel

// Un libellé discret à gauche, sa valeur en gras à droite ; le libellé cède la place le premier.
RowLayout {
    id: ligne

    property string libelle
    property string valeur

    spacing: 12

    Text {
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        text: ligne.libelle
        color: Theme.onSurfaceVariant
        font.pixelSize: 14
        elide: Text.ElideRight
    }
    Text {
        Layout.maximumWidth: ligne.width
        text: ligne.valeur
        color: Theme.onSurface
        font.pixelSize: 14
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
    }
}
