import QtQuick
import Vantrel
import VantrelDemo

// Le script pour Winbox sur la zone de démonstration : le script préparé avec le service simulé,
// puis, sans session du compte, l'erreur et « Réessayer ». Il porte une clé privée : ses images
// ne quittent pas le dossier de construction.
Item {
    id: capture

    property int pages: 2
    property int page: 0

    Component.onCompleted: page === 0 ? ZoneDemo.ouvrir({ service: true }) : ZoneDemo.ouvrir()

    Loader {
        anchors.fill: parent
        active: ZoneDemo.ouverte
        sourceComponent: ScriptDistantPage {
            donnees: ZoneDemo.donnees
        }
    }
}
