import QtQuick
import QtQuick.Controls
import Vantrel

// La base d'un écran : le fond du thème, et le titre pour nom (celui que dit le lecteur d'écran
// en y arrivant, et que reprend la barre de titre).
Page {
    Accessible.name: title

    background: Rectangle {
        color: Theme.surface
    }
}
