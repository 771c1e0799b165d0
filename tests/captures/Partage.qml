import QtQuick
import QtQuick.Controls.Material
import Vantrel
import VantrelDemo

// Le partage de la zone de démonstration et le code d'ouverture oublié, une situation par page :
// le propriétaire juste après une invitation (un accès actif, un autre en attente), la zone reçue
// par partage, les deux étapes du code oublié, puis les réglages de la zone avec la section.
Item {
    id: capture

    readonly property var situations: [
        { options: { service: true }, ecran: composantPartage, inviter: "awa@exemple.com" },
        { options: { service: true, partagee: true }, ecran: composantPartage },
        { options: { service: true }, ecran: composantCodeOublie },
        { options: { service: true }, ecran: composantCodeOublie, demander: true },
        { options: { service: true }, ecran: composantReglages }
    ]
    property int pages: situations.length
    property int page: 0
    readonly property var situation: situations[page]
    readonly property var zone: ({ id: "zone-demo", nom: "Akwa Nord", hote: "127.0.0.1", port: 8728 })

    // Les couleurs des contrôles que la fenêtre de l'application donne à ses écrans.
    Material.accent: Theme.primary

    Component.onCompleted: ZoneDemo.ouvrir(situation.options)

    Connections {
        target: ZoneDemo

        function onOuverteChanged() {
            if (!ZoneDemo.ouverte)
                return
            ZoneDemo.partagerAvec("tech@exemple.com", true)
            chargeur.sourceComponent = capture.situation.ecran
        }
    }

    Loader {
        id: chargeur

        anchors.fill: parent
        onLoaded: {
            if (capture.situation.inviter) {
                item.controleur.email = capture.situation.inviter
                item.controleur.inviter()
            }
            if (capture.situation.demander)
                item.controleur.demander()
        }
    }

    Component {
        id: composantPartage

        PartagePage {
            zone: capture.zone
        }
    }

    Component {
        id: composantCodeOublie

        CodeOubliePage {}
    }

    // Les réglages glissés jusqu'en bas, la section du partage ouverte.
    Component {
        id: composantReglages

        ReglagesSitePage {
            id: reglages

            zone: capture.zone
            donnees: ZoneDemo.donnees

            function trouver(element, accepte) {
                if (accepte(element))
                    return element
                for (let i = 0; i < element.children.length; ++i) {
                    const trouve = trouver(element.children[i], accepte)
                    if (trouve)
                        return trouve
                }
                return null
            }

            Component.onCompleted: {
                trouver(reglages, e => e.titre === "Partage" && e.ouverte !== undefined).ouverte = true
                const defilement = trouver(reglages, e => e.contentY !== undefined)
                defilement.contentY = Qt.binding(() => Math.max(0, defilement.contentHeight
                                                                    - defilement.height))
            }
        }
    }
}
