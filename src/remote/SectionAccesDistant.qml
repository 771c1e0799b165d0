import QtQuick
import QtQuick.Layouts
import Vantrel

// La section des réglages d'une zone qui mène à son accès à distance. Son état suit la fiche de
// la zone telle qu'elle est rangée : revenue de l'écran, elle dit ce qui y a été fait.
Section {
    id: section

    required property Donnees donnees
    readonly property bool actif: donnees !== null && donnees.referenceDistante !== ""
    readonly property string etat: actif ? "Actif" : "Inactif — gérable seulement sur place"

    titre: "Accès à distance"
    icone: "cloud"
    resume: etat

    TuileReglage {
        text: "Gérer cette zone depuis n'importe où"
        sousTitre: section.etat
        icone: section.actif ? "cloud" : "wifi_off"
        couleurIcone: section.actif ? Theme.vert : Theme.gris
        enabled: section.donnees !== null
        onClicked: Navigation.pile.push(composantAcces, { donnees: section.donnees })
    }

    Component {
        id: composantAcces

        AccesDistantPage {
            onFerme: Navigation.pile.pop()
        }
    }
}
