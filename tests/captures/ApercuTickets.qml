import QtQuick
import Vantrel
import VantrelDemo

// L'aperçu d'un lot de 600 tickets : ajusté à la largeur, puis agrandi deux fois.
Item {
    id: capture

    property int pages: 2
    property int page: 0

    ApercuPdfPage {
        id: ecran

        anchors.fill: parent
        document: DocumentsDemo.tickets(600)
        nomFichier: "tickets-lot-du-18-05.pdf"
        nombreTickets: 600
    }

    // Une fois la page à sa taille : le zoom part de la page ajustée.
    Timer {
        running: capture.page === 1
        interval: 100
        onTriggered: {
            ecran.zoomer(1.25)
            ecran.zoomer(1.25)
        }
    }
}
