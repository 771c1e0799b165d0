import QtQuick
import Vantrel
import VantrelDemo

// L'accès à distance de la zone de démonstration, une situation par page : inactif, une
// activation arrêtée à l'enregistrement auprès du serveur, le routeur connecté, la liaison qui
// ne s'établit pas (avec le conseil), un routeur en RouterOS 6, un routeur illisible.
Item {
    id: capture

    readonly property var situations: [
        { options: { service: true } },
        { options: { service: true }, activer: true, retarder: "enroler" },
        { options: { service: true }, activer: true },
        { options: { service: true }, activer: true, retenir: 100 },
        { options: { service: true, version: "6.49.10" } },
        { options: { service: true }, refuser: true }
    ]
    property int pages: situations.length
    property int page: 0
    readonly property var situation: situations[page]

    Component.onCompleted: ZoneDemo.ouvrir(situation.options)

    Connections {
        target: ZoneDemo

        function onOuverteChanged() {
            if (!ZoneDemo.ouverte)
                return
            if (capture.situation.retarder)
                ZoneDemo.retarderService(capture.situation.retarder, 60000)
            if (capture.situation.retenir)
                ZoneDemo.retenirTunnel(capture.situation.retenir)
            if (capture.situation.refuser)
                ZoneDemo.refuser("/system/resource/print", "not enough permissions (9)")
            chargeur.active = true
        }
    }

    Loader {
        id: chargeur

        anchors.fill: parent
        active: false
        sourceComponent: AccesDistantPage {
            donnees: ZoneDemo.donnees
            activerAuDebut: capture.situation.activer === true

            Component.onCompleted: controleur.intervalleVerification = 10
        }
    }
}
