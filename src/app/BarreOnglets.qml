import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// La barre des onglets sur une fenêtre étroite : seul l'onglet choisi montre son libellé.
Rectangle {
    id: barre

    property var onglets: []
    property int courant: 0

    signal choisi(int index)

    Accessible.role: Accessible.PageTabList

    implicitHeight: 66
    color: Theme.surfaceContainer

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: barre.onglets

            Bouton {
                id: entree

                required property var modelData
                required property int index
                readonly property bool choisi: barre.courant === index

                Layout.fillWidth: true
                Layout.fillHeight: true
                text: modelData.libelle
                Accessible.role: Accessible.PageTab
                Accessible.checkable: true
                Accessible.checked: choisi
                onClicked: barre.choisi(index)

                contentItem: ColumnLayout {
                    spacing: 2

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 56
                        implicitHeight: 30
                        radius: 15
                        color: entree.choisi ? Theme.secondaryContainer : "transparent"

                        Icone {
                            anchors.centerIn: parent
                            nom: entree.modelData.icone
                            color: entree.choisi ? entree.modelData.couleur : Theme.onSurfaceVariant
                        }
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        visible: entree.choisi
                        Accessible.ignored: true
                        text: entree.modelData.libelle
                        color: Theme.onSurface
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }
}
