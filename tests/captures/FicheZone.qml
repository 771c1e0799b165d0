import QtQuick
import Vantrel

// La fiche d'une zone dans ses états : nouvelle, existante, puis après un test réussi ou raté.
Item {
    id: fiche

    property int pages: 4
    property int page: 0

    SiteEditPage {
        id: ecran

        anchors.fill: parent
        zoneId: fiche.page === 0 ? "" : (fiche.page === 3 ? "1700000000000001" : "1700000000000000")
        testerAuDebut: fiche.page >= 2
    }
}
