import QtQuick
import Vantrel

// Ctrl+F mène à la recherche de l'écran affiché, son texte choisi pour être remplacé d'un coup.
// Un seul champ visible à la fois : les onglets cachés n'ont pas le leur.
Shortcut {
    property ChampTexte champ: null

    sequences: [StandardKey.Find]
    context: Qt.WindowShortcut
    enabled: champ !== null && champ.visible && champ.enabled
    onActivated: {
        champ.saisie.forceActiveFocus(Qt.ShortcutFocusReason)
        champ.saisie.selectAll()
    }
}
