import QtQuick
import QtQuick.Controls
import Vantrel

// Les clients connectés d'une zone ouverte, contre le routeur de démonstration : la liste, puis
// l'écran d'un client après une heure de plus (sa ligne de succès), puis celui d'un client dont
// le code n'a pas de ticket sur le routeur.
Item {
    id: capture

    property int pages: 3
    property int page: 0
    property var accueil: null
    property bool ouvert: false

    function preparer(ecran) {
        accueil = ecran
        ecran.aller(1)
        actifs.donnees = ecran.donnees
    }

    // Une fois les tickets lus, pour que l'écran du client trouve le sien.
    function ouvrirClient() {
        if (capture.page === 0 || capture.ouvert)
            return
        capture.ouvert = true
        if (capture.page === 1) {
            const ecran = pile.push(composantSession, {
                donnees: accueil.donnees,
                session: actifs.session(0)
            }, StackView.Immediate)
            ecran.controleur.prolonger(3600)
        } else {
            pile.push(composantSession, {
                donnees: accueil.donnees,
                session: {
                    ".id": "*F0",
                    "user": "invite-7",
                    "address": "10.5.50.201",
                    "mac-address": "3C:22:FB:90:1A:7E",
                    "uptime": "14m32s"
                }
            }, StackView.Immediate)
        }
    }

    ActifsControleur {
        id: actifs
    }

    Connections {
        target: capture.accueil ? capture.accueil.donnees : null

        function onUtilisateursChanged() {
            capture.ouvrirClient()
        }
    }

    Component {
        id: composantSession

        SessionPage {}
    }

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: SitesPage {
            id: liste
        }
        onCurrentItemChanged: {
            if (currentItem && currentItem.aller && !capture.accueil)
                capture.preparer(currentItem)
        }
        Component.onCompleted: {
            Navigation.pile = pile
            liste.controleur.ouvrir("1700000000000000")
        }
    }
}
