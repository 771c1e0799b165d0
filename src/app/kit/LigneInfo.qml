import QtQuick
import QtQuick.Layouts
import Vantrel

// Un libellé discret à gauche, sa valeur en gras à droite ; le libellé cède la place le premier.
RowLayout {
    id: ligne

    property string libelle
    property string valeur

    spacing: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: libelle + " : " + valeur

    Text {
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        text: ligne.libelle
        Accessible.ignored: true
        color: Theme.onSurfaceVariant
        font.pixelSize: 14
        elide: Text.ElideRight
    }
    Text {
        Layout.maximumWidth: ligne.width
        text: ligne.valeur
        Accessible.ignored: true
        color: Theme.onSurface
        font.pixelSize: 14
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
    }
}
