import QtQuick
import Vantrel
import VantrelDemo

// Le générateur sur la zone de démonstration : le formulaire, un lot de 600 en cours (le routeur
// figé vers la moitié), puis les 600 tickets créés.
Item {
    id: capture

    property int pages: 3
    property int page: 0

    Component.onCompleted: ZoneDemo.ouvrir()

    Loader {
        id: chargeur

        anchors.fill: parent
        active: ZoneDemo.ouverte
        sourceComponent: GenererPage {
            donnees: ZoneDemo.donnees
        }
        onLoaded: {
            if (capture.page === 0)
                return
            item.controleur.nombre = 600
            item.controleur.lancer()
        }
    }

    Connections {
        target: chargeur.item ? chargeur.item.controleur : null
        enabled: capture.page === 1

        function onLancementChanged() {
            if (chargeur.item.controleur.fait >= 240)
                ZoneDemo.figer()
        }
    }
}
