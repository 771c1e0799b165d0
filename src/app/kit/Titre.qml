import QtQuick
import QtQuick.Layouts
import Vantrel

// Une ligne de titre ; un bouton d'action éventuel se place à son extrémité droite.
RowLayout {
    id: titre

    property string texte
    default property alias action: emplacement.data

    spacing: 8

    Text {
        Layout.fillWidth: true
        text: titre.texte
        Accessible.role: Accessible.Heading
        Accessible.name: text
        color: Theme.onSurface
        font.pixelSize: 18
        font.weight: Font.Bold
        elide: Text.ElideRight
    }
    Item {
        id: emplacement

        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
}
