import QtQuick
import QtQuick.Layouts
import Vantrel

// Un onglet dont l'écran n'est pas encore là : son titre seul.
Item {
    property string titre

    Text {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 24
        text: parent.titre
        color: Theme.onSurface
        font.pixelSize: 22
    }
}
