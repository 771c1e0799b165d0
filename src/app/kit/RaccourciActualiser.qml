import QtQuick
import Vantrel

// F5 relit ce que l'écran montre, tant qu'il est affiché ; il tient lieu du geste « tirer pour
// rafraîchir » des écrans tactiles.
Shortcut {
    property Item ecran: null
    property var action: null

    sequence: "F5"
    context: Qt.WindowShortcut
    enabled: ecran !== null && ecran.visible && ecran.enabled && action !== null
    onActivated: action()
}
