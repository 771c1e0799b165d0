import QtQuick
import Vantrel

// Ctrl+N (et Cmd+N) lancent l'action « ajouter » de l'écran tant qu'il est affiché.
Shortcut {
    property Item ecran: null
    property var action: null

    sequences: ["Ctrl+N", "Meta+N"]
    context: Qt.WindowShortcut
    enabled: ecran !== null && ecran.visible && ecran.enabled && action !== null
    onActivated: action()
}
