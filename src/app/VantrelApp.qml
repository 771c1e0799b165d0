import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel

ApplicationWindow {
    id: fenetre

    title: "Vantrel"
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 560
    visible: true
    color: Theme.surface

    Material.theme: Theme.sombre ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface

    RaccourciEchap {}

    StackView {
        id: pile

        anchors.fill: parent
        Component.onCompleted: Navigation.pile = pile

        initialItem: Page {
            background: null
            header: ToolBar {
                implicitHeight: 64
                Material.background: Theme.surface
                Material.elevation: 0

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    spacing: 12

                    LogoHalvory {
                        hauteur: 26
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Mes zones"
                        color: Theme.onSurface
                        font.pixelSize: 22
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
