import QtQuick
import QtQuick.Controls
import Vantrel
import VantrelDemo

// L'onglet des tickets sur la zone de démonstration : deux lots ouverts avec leurs codes, puis
// une recherche qui n'en garde qu'un.
Item {
    id: capture

    property int pages: 2
    property int page: 0
    property bool prepare: false

    Component.onCompleted: ZoneDemo.ouvrir()

    StackView {
        id: pile

        anchors.fill: parent
        Component.onCompleted: Navigation.pile = pile
    }

    Loader {
        id: chargeur

        anchors.fill: parent
        active: ZoneDemo.ouverte
        sourceComponent: VouchersTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }

    Connections {
        target: chargeur.item ? chargeur.item.controleur : null

        // Une fois les groupes rangés : les deux premiers lots ouverts, ou la recherche du
        // second puis son ouverture.
        function onGroupesChanged() {
            const c = chargeur.item.controleur
            if (capture.prepare || c.nombreGroupes < 2)
                return
            capture.prepare = true
            const nom = i => c.groupes.data(c.groupes.index(i, 0), Qt.UserRole)
            if (capture.page === 0) {
                c.basculer(nom(0))
                c.basculer(nom(1))
            } else {
                const cherche = nom(1)
                c.basculer(cherche)
                c.recherche = cherche.split(" ")[0].toLowerCase()
            }
        }
    }
}
