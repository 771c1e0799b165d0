import QtQuick
import QtQuick.Controls
import Vantrel
import VantrelDemo

// L'onglet des ventes sur la zone de démonstration, douze mois chargés : le bas de « 7 jours »,
// son détail montré, puis chaque autre période, une recherche, une recherche sans résultat, la fiche d'une
// vente et le menu de nettoyage.
Item {
    id: capture

    property int pages: 8
    property int page: 0

    Component.onCompleted: ZoneDemo.ouvrir()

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
        sourceComponent: VentesTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
        onLoaded: ZoneDemo.donnees.chargerHistoriqueVentesComplet()
    }

    // Chaque page pose l'état qu'elle montre ; rien ne change une fois posé.
    Timer {
        interval: 200
        repeat: true
        running: true
        onTriggered: {
            const onglet = chargeur.item
            const c = onglet ? onglet.controleur : null
            if (!c || !ZoneDemo.donnees.historiqueComplet)
                return
            const periodes = [1, 0, 2, 3]
            if (capture.page < 4) {
                c.periode = periodes[capture.page]
                c.detail = capture.page === 0
                // La liste glisse jusqu'au bas du détail.
                const l = onglet.liste
                if (capture.page === 0 && c.pret && c.nombreMontrees > 0)
                    l.contentY = Math.max(l.originY, l.originY + l.contentHeight - l.height)
            } else if (capture.page === 4) {
                c.recherche = "EE:0"
            } else if (capture.page === 5) {
                c.recherche = "zzzz"
            } else if (capture.page === 6) {
                c.detail = true
                if (c.pret && c.nombreMontrees > 0 && !onglet.feuilleVente.opened)
                    onglet.ouvrirFiche(0)
            } else if (!onglet.menuNettoyage.opened) {
                onglet.ouvrirNettoyage()
            }
        }
    }
}
