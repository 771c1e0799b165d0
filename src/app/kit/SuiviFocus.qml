import QtQuick
import Vantrel

// Au clavier, ce qui reçoit le focus vient sous les yeux : chaque liste ou page qui défile
// (Flickable, ListView) et le contient avance juste assez pour le montrer, avec une marge. Un
// Flickable de Qt Quick ne le fait pas de lui-même : Tab mènerait à un bouton hors de la vue.
// Sa cible est la fenêtre.
Connections {
    readonly property real marge: 16

    function amener(vue, element) {
        const place = element.mapToItem(vue.contentItem, 0, 0)
        const hautMin = vue.originY - vue.topMargin
        const hautMax = Math.max(hautMin, vue.originY + vue.contentHeight + vue.bottomMargin
                                 - vue.height)
        if (place.y - marge < vue.contentY)
            vue.contentY = Math.max(hautMin, place.y - marge)
        else if (place.y + element.height + marge > vue.contentY + vue.height)
            vue.contentY = Math.min(hautMax, Math.min(place.y - marge,
                                                      place.y + element.height + marge - vue.height))
        const gaucheMin = vue.originX - vue.leftMargin
        const gaucheMax = Math.max(gaucheMin, vue.originX + vue.contentWidth + vue.rightMargin
                                   - vue.width)
        if (place.x - marge < vue.contentX)
            vue.contentX = Math.max(gaucheMin, place.x - marge)
        else if (place.x + element.width + marge > vue.contentX + vue.width)
            vue.contentX = Math.min(gaucheMax, Math.min(place.x - marge,
                                                        place.x + element.width + marge - vue.width))
    }

    function onActiveFocusItemChanged() {
        const element = target ? target.activeFocusItem : null
        // De la vue la plus proche à la plus lointaine : une rangée dans un tableau qui défile
        // de côté, dans une page qui défile de haut en bas.
        for (let parent = element ? element.parent : null; parent; parent = parent.parent) {
            if (parent instanceof Flickable && parent.interactive)
                amener(parent, element)
        }
    }
}
