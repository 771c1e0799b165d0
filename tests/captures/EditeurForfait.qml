import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// L'éditeur d'un nouveau forfait : vide, rempli par les puces, puis chacun des refus, la page
// glissée jusqu'à la boîte d'erreur.
Item {
    id: capture

    property int pages: 6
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

    // Une fois la section ouverte mise en page.
    Timer {
        id: versLeBas

        interval: 700
        onTriggered: {
            const defilement = capture.chercher(editeur, e => e instanceof Flickable)
            defilement.contentY = Math.max(0, defilement.contentHeight - defilement.height)
        }
    }

    ForfaitEditPage {
        id: editeur

        anchors.fill: parent
        client: null
        forfait: null

        Component.onCompleted: {
            const c = controleur
            if (capture.page === 0)
                return
            c.prix = "500"
            c.choisirValidite("1 jour")
            c.choisirVitesse("Rapide")
            if (capture.page === 2)
                c.nom = ""
            if (capture.page === 3)
                c.nom = "Soir|VIP"
            if (capture.page === 4) {
                c.choisirValidite("")
                c.validiteLibre = "3 jours"
            }
            if (capture.page === 5) {
                chercher(editeur, e => e.ouverte !== undefined && e.titre !== undefined)
                    .ouverte = true
                c.volumeMax = "deux gigas"
            }
            if (capture.page >= 2) {
                c.enregistrer()
                versLeBas.start()
            }
        }
    }
}
