import QtQuick
import QtQuick.Controls
import Vantrel

// Au clavier : la liste des raccourcis (F1) sur la liste des zones, puis la fiche d'une nouvelle
// zone où Tab a mené au bouton « Tester la connexion », puis au champ du port.
Item {
    id: capture

    property int pages: 3
    property int page: 0

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: capture.page === 0 ? liste : fiche
        Component.onCompleted: Navigation.pile = pile
    }

    Component {
        id: liste

        SitesPage {}
    }

    Component {
        id: fiche

        SiteEditPage {
            zoneId: ""
        }
    }

    AideClavier {
        id: aide
    }

    // Une fois la fenêtre montrée : ce que le clavier y aurait fait. Jusqu'à ce que ce soit fait
    // (l'écran se pose pendant les premières images).
    Timer {
        interval: 100
        repeat: true
        running: true
        onTriggered: {
            if (!capture.Window.window || !capture.Window.window.visible)
                return
            if (capture.page === 0) {
                aide.feuille.open()
                running = false
                return
            }
            const nom = capture.page === 1 ? "Tester la connexion" : "Port"
            const aVoir = [pile.currentItem]
            while (aVoir.length > 0) {
                const e = aVoir.pop()
                if (e.Accessible.name === nom && (e instanceof AbstractButton || e instanceof TextInput)) {
                    e.forceActiveFocus(Qt.TabFocusReason)
                    running = !e.activeFocus
                    return
                }
                for (let i = 0; i < e.children.length; ++i)
                    aVoir.push(e.children[i])
            }
        }
    }
}
