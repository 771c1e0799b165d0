import QtQuick
import QtQuick.Controls
import Vantrel
import VantrelDemo

// Le tableau de bord de la zone de démonstration : le haut avec deux annonces (l'une avec une
// image, l'autre sans), le bas avec le graphique, puis les trois feuilles de détail (aujourd'hui,
// le mois, l'avant-veille).
Item {
    id: capture

    property int pages: 5
    property int page: 0

    Component.onCompleted: ZoneDemo.ouvrir()

    // L'image de la première annonce, dessinée ici puis passée en adresse « data: » : la capture
    // n'attend rien du réseau.
    Canvas {
        id: banniere

        width: 800
        height: 300
        onPaint: {
            const ctx = getContext("2d")
            const degrade = ctx.createLinearGradient(0, 0, width, height)
            degrade.addColorStop(0, "#F79009")
            degrade.addColorStop(1, "#F63D68")
            ctx.fillStyle = degrade
            ctx.fillRect(0, 0, width, height)
            ctx.fillStyle = "rgba(255, 255, 255, 0.18)"
            ctx.beginPath()
            ctx.arc(660, 60, 180, 0, 2 * Math.PI)
            ctx.fill()
            ctx.fillStyle = "white"
            ctx.font = "bold 64px sans-serif"
            ctx.fillText("Nuit illimitée", 48, 150)
            ctx.font = "36px sans-serif"
            ctx.fillText("200 F de 22 h à 6 h", 48, 215)
        }
        onPainted: ZoneDemo.annoncer([{
            texte: "Nouveau : le forfait nuit illimitée à 200 F, de 22 h à 6 h.",
            image: toDataURL("image/png"),
            lien: "https://exemple.cm/nuit"
        }, {
            texte: "Maintenance du service samedi de 2 h à 3 h : vos routeurs restent joignables."
        }])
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
        sourceComponent: AccueilTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }

    // Une fois les ventes calculées : la page voulue, une seule fois par onglet.
    property var ongletPrepare: null

    Timer {
        interval: 200
        repeat: true
        running: true
        onTriggered: {
            const onglet = chargeur.item
            if (!onglet || onglet.donnees.ventesCalculees < 1 || capture.ongletPrepare === onglet)
                return
            capture.ongletPrepare = onglet
            const c = onglet.controleur
            if (capture.page === 1)
                onglet.defilement.contentY = Math.max(
                            0, onglet.defilement.contentHeight - onglet.defilement.height)
            else if (capture.page === 2)
                onglet.ouvrirDetail(c.detailAujourdhui())
            else if (capture.page === 3)
                onglet.ouvrirDetail(c.detailMois())
            else if (capture.page === 4)
                onglet.ouvrirDetail(c.detailJour(4))
        }
    }
}
