import QtQuick
import Vantrel

// Ouvre le générateur d'un lot par-dessus l'écran et le referme à la fin ; « crees » dit combien
// de tickets sont partis quand il y en a.
QtObject {
    id: lanceur

    required property Donnees donnees

    signal crees(int nombre)

    readonly property Component composant: Component {
        GenererPage {
            onFerme: Navigation.pile.pop()
            onTermine: nombre => {
                Navigation.pile.pop()
                if (nombre > 0)
                    lanceur.crees(nombre)
            }
        }
    }

    function ouvrir() {
        Navigation.pile.push(composant, { donnees: lanceur.donnees })
    }
}
