import QtQuick
import QtQuick.Controls

// La base des boutons du kit. Le lecteur d'écran le nomme par « text » (le libellé, ou
// l'infobulle d'un bouton d'icône) et peut le presser : sous Qt 6.4, l'action « presser » de
// l'accessibilité ne fait rien tant que le bouton ne la traite pas lui-même.
AbstractButton {
    id: bouton

    // Ce que font Entrée et l'action « presser » du lecteur d'écran, comme un clic ; rien pour
    // un bouton éteint (occupé).
    function presser() {
        if (!bouton.enabled)
            return
        if (bouton.checkable)
            bouton.toggle()
        bouton.clicked()
    }

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: presser()
    // Au clavier, Entrée presse le bouton qui a le focus, comme Espace.
    Keys.onReturnPressed: presser()
    Keys.onEnterPressed: presser()

    // Arrivé au clavier seulement (Tab, raccourci) : un clic ne le montre pas.
    AnneauFocus {
        visible: bouton.visualFocus
        rayon: bouton.background && bouton.background.radius !== undefined
               ? Math.min(bouton.background.radius, bouton.height / 2) : 8
    }
}
