import QtQuick
import Vantrel
import VantrelDemo

// L'aperçu d'un lot de huit tickets de caisse de 58 mm : des pages étroites, une par ticket.
ApercuPdfPage {
    document: DocumentsDemo.tickets(8, 5)
    nomFichier: "tickets-lot-du-18-05.pdf"
    nombreTickets: 8
}
