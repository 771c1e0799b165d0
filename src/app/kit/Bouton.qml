import QtQuick
import QtQuick.Controls

// La base des boutons du kit. Le lecteur d'écran le nomme par « text » (le libellé, ou
// l'infobulle d'un bouton d'icône) et peut le presser : sous Qt 6.4, l'action « presser » de
// l'accessibilité ne fait rien tant que le bouton ne la traite pas lui-même.
AbstractButton {
    id: bouton

    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: {
        if (bouton.enabled)
            bouton.clicked()
    }
}
