import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// Un forfait du routeur de démonstration ouvert depuis l'onglet, options avancées ouvertes : le
// haut de l'éditeur, puis le bas.
Item {
    id: capture

    property int pages: 2
    property int page: 0

    // Les couleurs des contrôles que la fenêtre de l'application donne à ses écrans.
    Material.theme: Theme.sombre ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface

    function chercher(element, test) {
        if (test(element))
            return element
        for (let i = 0; i < element.children.length; ++i) {
            const trouve = chercher(element.children[i], test)
            if (trouve)
                return trouve
        }
        return null
    }

    function ouvrir() {
        const forfait = tableau.forfaits.find(f => f.nom === "1000F-7j")
        if (!forfait || pile.depth > 2)
            return
        const editeur = pile.push(composantEditeur, {
            client: tableau.client,
            forfait: forfait.forfait
        }, StackView.Immediate)
        chercher(editeur, e => e.ouverte !== undefined && e.titre !== undefined).ouverte = true
        if (capture.page === 1)
            versLeBas.start()
    }

    // Une fois la section ouverte mise en page.
    Timer {
        id: versLeBas

        interval: 700
        onTriggered: {
            const defilement = capture.chercher(pile.currentItem, e => e instanceof Flickable)
            defilement.contentY = Math.max(0, defilement.contentHeight - defilement.height)
        }
    }

    Component {
        id: composantEditeur

        ForfaitEditPage {}
    }

    ForfaitsControleur {
        id: tableau

        onForfaitsChanged: capture.ouvrir()
    }

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: SitesPage {
            id: liste
        }
        onCurrentItemChanged: {
            if (currentItem && currentItem.aller)
                tableau.donnees = currentItem.donnees
        }
        Component.onCompleted: {
            Navigation.pile = pile
            liste.controleur.ouvrir("1700000000000000")
        }
    }
}
