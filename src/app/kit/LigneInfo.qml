import QtQuick
import QtQuick.Layouts
import Vantrel

// Un libellé discret à gauche, sa valeur en gras à droite.
RowLayout {
    property string libelle
    property string valeur

    spacing: 12

    Text {
        Layout.fillWidth: true
        text: parent.libelle
        color: Theme.onSurfaceVariant
        font.pixelSize: 14
        elide: Text.ElideRight
    }
    Text {
        Layout.maximumWidth: parent.width * 0.6
        text: parent.valeur
        color: Theme.onSurface
        font.pixelSize: 14
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideLeft
    }
}
