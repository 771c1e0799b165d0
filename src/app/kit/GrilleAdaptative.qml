import QtQuick
import Vantrel

// Des tuiles en rangées sur une fenêtre large, en une colonne sur une fenêtre étroite.
Flow {
    id: grille

    property real largeurTuile: 360
    readonly property bool large: Adaptatif.estBureau
    readonly property real largeurEffective: large ? Math.min(largeurTuile, width) : width

    spacing: 12

    onChildrenChanged: {
        for (let i = 0; i < children.length; ++i)
            children[i].width = Qt.binding(() => grille.largeurEffective)
    }
}
