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
        // La valeur garde sa place jusqu'à 220 avant de céder. Pas de borne liée à la largeur
        // de la rangée : sous Qt 6.4, un changement venu d'elle pendant sa propre disposition est
        // perdu, et une ligne créée avant d'avoir sa largeur restait coupée pour de bon.
        Layout.minimumWidth: Math.min(implicitWidth, 220)
        text: ligne.valeur
        Accessible.ignored: true
        color: Theme.onSurface
        font.pixelSize: 14
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
    }
}
