import QtQuick
import QtQuick.Controls
import Vantrel

// L'accueil d'une zone ouverte depuis la liste, contre le routeur de démonstration.
Item {
    StackView {
        id: pile

        anchors.fill: parent
        initialItem: SitesPage {
            id: liste
        }
        Component.onCompleted: {
            Navigation.pile = pile
            liste.controleur.ouvrir("1700000000000000")
        }
    }
}
