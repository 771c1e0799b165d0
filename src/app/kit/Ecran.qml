import QtQuick
import QtQuick.Controls
import Vantrel

// La base d'un écran : le fond du thème, et le titre pour nom (celui que dit le lecteur d'écran
// en y arrivant, et que reprend la barre de titre).
Page {
    // L'action d'un écran formulaire : Entrée la lance depuis chacun de ses champs qui n'a pas
    // la sienne.
    property var validerFormulaire: null

    Accessible.name: title

    background: Rectangle {
        color: Theme.surface
    }
}
