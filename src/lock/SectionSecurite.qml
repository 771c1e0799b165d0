import QtQuick
import QtQuick.Layouts
import Vantrel

// La section des réglages qui mène au verrou de l'application. Elle suit le verrou lui-même :
// revenue de l'écran, elle dit si un code y a été créé ou retiré.
Section {
    id: section

    readonly property string etat: Verrou.actif ? "Protégée par un code"
                                                : "Aucun code : tout le monde peut ouvrir"

    titre: "Sécurité"
    icone: "lock"
    resume: etat

    TuileReglage {
        text: "Code de l'application"
        sousTitre: section.etat
        icone: Verrou.actif ? "lock" : "lock_open"
        couleurIcone: Verrou.actif ? Theme.vert : Theme.orange
        onClicked: Navigation.pile.push(composantReglage)
    }

    Component {
        id: composantReglage

        ReglageVerrouPage {
            onFerme: Navigation.pile.pop()
        }
    }
}
