import QtQuick
import QtQuick.Controls
import Vantrel
import VantrelDemo

// L'onglet des tickets sur la zone de démonstration : deux lots ouverts avec leurs codes, puis
// une recherche qui n'en garde qu'un, ouvert.
Item {
    id: capture

    property int pages: 2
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

    // Chaque ouverture de la zone de démonstration recrée l'onglet.
    Loader {
        id: chargeur

        anchors.fill: parent
        active: ZoneDemo.ouverte
        sourceComponent: VouchersTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }

    // L'onglet peut être recréé après ses premiers groupes : les lots sont ouverts (ou cherchés)
    // dès que l'onglet du moment en montre, une seule fois par onglet.
    Timer {
        interval: 200
        repeat: true
        running: true
        onTriggered: {
            const c = chargeur.item ? chargeur.item.controleur : null
            if (!c || c.nombreGroupes < 2 || c.recherche !== "")
                return
            const nom = i => c.groupes.data(c.groupes.index(i, 0), Qt.UserRole)
            if (c.estOuvert(nom(1)))
                return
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
