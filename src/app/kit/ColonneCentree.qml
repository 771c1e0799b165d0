import QtQuick
import QtQuick.Layouts
import Vantrel

// Sur une fenêtre large, le contenu centré en haut et pas plus large que le maximum.
Item {
    id: colonne

    property real largeurMax: 640
    property alias spacing: boite.spacing
    readonly property bool large: Adaptatif.estBureau
    default property alias contenu: boite.data

    implicitHeight: boite.implicitHeight
    implicitWidth: boite.implicitWidth

    ColumnLayout {
        id: boite

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: colonne.large ? Math.min(colonne.width, colonne.largeurMax) : colonne.width
    }
}
