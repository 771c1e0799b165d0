import QtQuick
import QtQuick.Controls
import Vantrel
import VantrelDemo

// L'onglet des tickets sur la zone de démonstration, avec trois tickets expirés sans lot que le
// bandeau de purge compte : deux lots ouverts avec leurs codes, puis une recherche qui n'en garde
// qu'un, ouvert, puis le bas de la liste, son dernier groupe ouvert.
Item {
    id: capture

    property int pages: 3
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
    property var ongletPrepare: null
    // La démonstration n'a pas de ticket expiré sans lot : trois sont posés, une fois par
    // ouverture de la zone, puis relus.
    property var donneesAvecExpires: null

    Timer {
        interval: 200
        repeat: true
        running: true
        onTriggered: {
            const onglet = chargeur.item
            const c = onglet ? onglet.controleur : null
            if (!c || c.nombreGroupes < 2)
                return
            if (capture.donneesAvecExpires !== ZoneDemo.donnees) {
                capture.donneesAvecExpires = ZoneDemo.donnees
                for (const code of ["x7k2p", "m4q9t", "b8n3w"])
                    ZoneDemo.poserUtilisateur(code, "1000F", "2020-01-01 10:00:00")
                c.rafraichir()
                return
            }
            if (c.nombreExpires === 0)
                return
            if (capture.page === 2)
                onglet.liste.positionViewAtEnd()
            if (capture.ongletPrepare === onglet)
                return
            capture.ongletPrepare = onglet
            const nom = i => c.groupes.data(c.groupes.index(i, 0), Qt.UserRole)
            if (capture.page === 0) {
                c.basculer(nom(0))
                c.basculer(nom(1))
            } else if (capture.page === 1) {
                const cherche = nom(1)
                c.basculer(cherche)
                c.recherche = cherche.split(" ")[0].toLowerCase()
            } else {
                c.basculer(nom(c.nombreGroupes - 1))
            }
        }
    }
}
