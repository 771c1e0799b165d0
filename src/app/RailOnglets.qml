import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Le rail des onglets sur une fenêtre large : toujours déplié, la marque en tête.
Rectangle {
    id: rail

    property var onglets: []
    property int courant: 0

    signal choisi(int index)

    Accessible.role: Accessible.PageTabList

    implicitWidth: 220
    color: Theme.surfaceContainerLow

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4

        LogoHalvory {
            Layout.leftMargin: 12
            Layout.topMargin: 8
            Layout.bottomMargin: 20
            hauteur: 30
            marqueSeule: true
        }

        Repeater {
            model: rail.onglets

            Bouton {
                id: entree

                required property var modelData
                required property int index
                readonly property bool choisi: rail.courant === index

                Layout.fillWidth: true
                implicitHeight: 52
                text: modelData.libelle
                Accessible.role: Accessible.PageTab
                Accessible.checkable: true
                Accessible.checked: choisi
                onClicked: rail.choisi(index)

                background: Rectangle {
                    radius: height / 2
                    color: entree.choisi ? Theme.secondaryContainer : Theme.onSurface
                    opacity: entree.choisi ? 1 : (entree.pressed ? 0.1 : (entree.hovered ? 0.05 : 0))
                }
                contentItem: RowLayout {
                    spacing: 14

                    Icone {
                        Layout.leftMargin: 16
                        nom: entree.modelData.icone
                        color: entree.choisi ? entree.modelData.couleur : Theme.onSurfaceVariant
                    }
                    Text {
                        Layout.fillWidth: true
                        Accessible.ignored: true
                        text: entree.modelData.libelle
                        color: entree.choisi ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                        font.pixelSize: 15
                        font.weight: entree.choisi ? Font.DemiBold : Font.Normal
                        elide: Text.ElideRight
                    }
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
