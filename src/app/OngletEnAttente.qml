import QtQuick
import QtQuick.Layouts
import Vantrel

// Un onglet dont l'écran n'est pas encore là : son titre et la roue des réglages de la zone.
Item {
    id: onglet

    property string titre
    required property var zone
    required property Donnees donnees

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        anchors.rightMargin: 12

        Text {
            Layout.fillWidth: true
            text: onglet.titre
            color: Theme.onSurface
            font.pixelSize: 22
            elide: Text.ElideRight
        }
        BoutonReglages {
            zone: onglet.zone
            donnees: onglet.donnees
        }
    }
}
