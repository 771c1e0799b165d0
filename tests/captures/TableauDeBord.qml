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

    // L'image de la première annonce est un fichier posé à côté : la capture n'attend rien du
    // réseau.
    Component.onCompleted: {
        ZoneDemo.annoncer([{
            texte: "Nouveau : le forfait nuit illimitée à 200 F, de 22 h à 6 h.",
            image: Qt.resolvedUrl("annonce.png"),
            lien: "https://exemple.cm/nuit"
        }, {
            texte: "Maintenance du service samedi de 2 h à 3 h : vos routeurs restent joignables."
        }])
        ZoneDemo.ouvrir()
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
