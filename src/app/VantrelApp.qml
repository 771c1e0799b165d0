import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

ApplicationWindow {
    id: fenetre

    // La zone ouverte d'abord : c'est elle qu'on cherche parmi les fenêtres du bureau.
    title: Navigation.accueil && Navigation.accueil.title !== ""
           ? Navigation.accueil.title + " — Vantrel" : "Vantrel"
    // Montrée par le démarrage, une fois sa place du lancement précédent reprise.
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 560
    color: Theme.surface

    Material.theme: Theme.sombre ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface

    RaccourciEchap {}
    SuiviFocus {
        target: fenetre
    }

    // Le verrou cache sa feuille avec les autres boîtes.
    AideClavier {}

    StackView {
        id: pile

        anchors.fill: parent
        Component.onCompleted: Navigation.pile = pile

        initialItem: Portail {}
    }
}
