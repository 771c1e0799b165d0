import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// La barre du haut d'un écran : un retour éventuel, le titre, puis les actions à droite.
ToolBar {
    id: barre

    property string titre
    // Un retour en arrière à gauche du titre, quand il est donné.
    property var retour: null
    default property alias actions: zoneActions.data
    property alias avantTitre: zoneAvant.data

    implicitHeight: 64
    background: Rectangle {
        color: Theme.surface
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: barre.retour ? 8 : 20
        anchors.rightMargin: 12
        spacing: 12

        BoutonIcone {
            visible: barre.retour !== null
            icone: "arrow_back"
            infobulle: "Retour"
            onClicked: barre.retour()
        }
        Row {
            id: zoneAvant

            Layout.alignment: Qt.AlignVCenter
            visible: children.length > 0
        }
        Text {
            Layout.fillWidth: true
            text: barre.titre
            Accessible.role: Accessible.Heading
            Accessible.name: text
            color: Theme.onSurface
            font.pixelSize: 22
            elide: Text.ElideRight
        }
        Row {
            id: zoneActions

            spacing: 4
        }
    }
}
