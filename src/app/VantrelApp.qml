import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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

        initialItem: Portail {}
    }
}
