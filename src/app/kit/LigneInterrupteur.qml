import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Une ligne à interrupteur : l'interrupteur porte le nom et la description que les textes
// montrent, et dit à l'écran la valeur voulue.
RowLayout {
    id: ligne

    property string titre
    property string sousTitre
    property string icone
    property color couleurIcone: Theme.onSurfaceVariant
    property bool coche
    property bool compacte: false

    signal bascule(bool coche)

    Layout.fillWidth: true
    spacing: 12

    Icone {
        visible: ligne.icone !== ""
        nom: ligne.icone
        color: ligne.couleurIcone
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0

        Text {
            Layout.fillWidth: true
            text: ligne.titre
            color: Theme.onSurface
            font.pixelSize: ligne.compacte ? 14 : 16
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        Text {
            Layout.fillWidth: true
            visible: ligne.sousTitre !== ""
            text: ligne.sousTitre
            color: Theme.onSurfaceVariant
            font.pixelSize: 13
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
    Switch {
        id: interrupteur

        checked: ligne.coche
        Layout.preferredHeight: ligne.compacte ? 36 : implicitHeight
        Accessible.name: ligne.titre
        Accessible.description: ligne.sousTitre
        Accessible.onPressAction: interrupteur.toggled()
        Accessible.onToggleAction: interrupteur.toggled()
        onToggled: ligne.bascule(!ligne.coche)
    }
}
