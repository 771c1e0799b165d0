import QtQuick
import QtQuick.Controls
import Vantrel

// L'aperçu d'un document de tickets, d'où il s'imprime, s'enregistre ou s'ouvre ailleurs.
Ecran {
    id: page

    // Les octets du document PDF, le nom sous lequel il s'enregistre, et le nombre de tickets.
    required property var document
    required property string nomFichier
    required property int nombreTickets

    title: page.nombreTickets + " ticket(s)"

    header: BarreTitre {
        titre: page.title
        retour: () => Navigation.pile.pop()
    }
}
