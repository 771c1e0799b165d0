import QtQuick
import Vantrel

// La roue des réglages, dans l'en-tête de chaque onglet d'une zone ouverte : elle ouvre les
// réglages de la zone.
BoutonIcone {
    id: bouton

    required property var zone
    required property Donnees donnees
    readonly property Component composantReglages: Component {
        ReglagesSitePage {
            onFerme: Navigation.pile.pop()
        }
    }

    icone: "settings"
    infobulle: "Réglages"
    onClicked: Navigation.pile.push(composantReglages, {
        zone: bouton.zone,
        donnees: bouton.donnees
    })
}
