import QtQuick
import QtQuick.Controls
import Vantrel

// « Essayer avec un routeur de démonstration » sur la liste vide : la zone de démonstration
// s'ouvre sur le routeur simulé que l'application lance elle-même.
Item {
    StackView {
        id: pile

        anchors.fill: parent
        initialItem: SitesPage {
            id: liste
        }
        Component.onCompleted: {
            Navigation.pile = pile
            liste.controleur.essayerDemonstration()
        }
    }
}
