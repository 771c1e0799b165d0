import QtQuick
import Vantrel

// F1 ou « ? », d'où que l'on soit, ouvrent la liste des raccourcis clavier ; « ? » tapé dans un
// champ y reste un caractère.
Item {
    readonly property alias feuille: feuille

    Shortcut {
        // « ? » vient avec Maj sur la plupart des claviers (Maj+/ en QWERTY, Maj+, en AZERTY).
        sequences: [StandardKey.HelpContents, "?", "Shift+?"]
        context: Qt.WindowShortcut
        onActivated: {
            if (!feuille.opened)
                feuille.open()
        }
    }

    FeuilleRaccourcis {
        id: feuille
    }
}
