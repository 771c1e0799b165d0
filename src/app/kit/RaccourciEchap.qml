import QtQuick
import Vantrel

// Échap ferme l'écran du dessus s'il le permet. Une seule instance, posée sur la pile de la
// fenêtre racine, sert tous les écrans.
Shortcut {
    sequences: [StandardKey.Cancel]
    context: Qt.WindowShortcut
    onActivated: Navigation.fermerDessus()
}
