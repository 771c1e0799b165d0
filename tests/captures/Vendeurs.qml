import QtQuick
import QtQuick.Controls
import Vantrel
import VantrelDemo

// L'onglet des vendeurs sur la zone de démonstration, ses vendeurs gardés par le service de
// comptes simulé : KIOSQUE et BOUTIQUE MARIE ont des lots, GARE NORD n'en a aucun. Le tableau (la
// première carte dépliée sur une fenêtre étroite), puis le détail d'un vendeur, puis l'onglet
// sans aucun vendeur.
Item {
    id: capture

    property int pages: 3
    property int page: 0

    Component.onCompleted: {
        if (page === 2)
            ZoneDemo.ouvrir()
        else
            CompteDemo.ouvrir(["KIOSQUE", "BOUTIQUE MARIE", "GARE NORD"])
    }

    Connections {
        target: CompteDemo

        function onPretChanged() {
            if (CompteDemo.pret)
                ZoneDemo.ouvrir()
        }
    }

    StackView {
        id: pile

        anchors.fill: parent
        Component.onCompleted: Navigation.pile = pile
    }

    // L'onglet n'a pas de fond à lui : celui de l'accueil.
    Rectangle {
        anchors.fill: parent
        color: Theme.surface
    }

    Loader {
        id: chargeur

        anchors.fill: parent
        active: ZoneDemo.ouverte
        sourceComponent: VendeursTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }

    property var ongletPrepare: null

    Timer {
        interval: 200
        repeat: true
        running: capture.page !== 2
        onTriggered: {
            const onglet = chargeur.item
            if (!onglet || onglet.controleur.vendeurs.length < 3 || capture.ongletPrepare === onglet)
                return
            capture.ongletPrepare = onglet
            if (capture.page === 0 && onglet.cartes.count > 0)
                onglet.cartes.itemAt(0).deplie = true
            else if (capture.page === 1)
                onglet.dialogue.montrer(onglet.controleur.vendeurs[0])
        }
    }
}
