import QtQuick
import QtQuick.Controls
import Vantrel

// Une feuille qui monte du bas de la fenêtre, jamais plus large que 640, centrée sur une
// fenêtre large. Un clic à côté ou Échap la ferment, sauf si elle ne se laisse pas fermer.
Popup {
    id: feuille

    property bool fermable: true
    default property alias contenu: corps.data
    // Part de la feuille sortie du bas : c'est elle qui s'anime, pour que la position suive
    // toujours la taille de la fenêtre.
    property real sortie: 0
    // Facultative : donnée, la poignée se tire, et reçoit le déplacement vertical (vers le bas
    // positif) à chaque pas du geste.
    property var glisser: null

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: fermable ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
    width: parent ? Math.min(parent.width, Theme.largeurFeuilleMax) : Theme.largeurFeuilleMax
    height: parent ? Math.min(implicitHeight, parent.height * 0.9) : implicitHeight
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? parent.height - height * sortie : 0
    leftPadding: 24
    rightPadding: 24
    topPadding: 28
    bottomPadding: 24

    Overlay.modal: Voile {}

    background: Item {
        // Coins arrondis en haut seulement : le bas du rectangle arrondi sort de la fenêtre.
        clip: true

        Rectangle {
            width: parent.width
            height: parent.height + 28
            radius: 28
            color: Theme.surfaceContainerLow
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: 32
            height: 4
            radius: 2
            color: Theme.onSurfaceVariant
            opacity: 0.4
        }
    }

    contentItem: Item {
        implicitHeight: corps.implicitHeight

        Flickable {
            anchors.fill: parent
            contentHeight: corps.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: corps

                width: parent.width
                spacing: 12
            }
        }

        // La poignée est dessinée par le fond, qui ne reçoit pas la souris : la zone qui la tire
        // déborde du contenu vers le haut, sur la marge qui la porte.
        MouseArea {
            width: parent.width
            y: -feuille.topPadding
            height: feuille.topPadding
            enabled: feuille.glisser !== null
            cursorShape: enabled ? Qt.SizeVerCursor : Qt.ArrowCursor
            property real depart: 0

            onPressed: souris => depart = mapToItem(null, 0, souris.y).y
            onPositionChanged: souris => {
                const ici = mapToItem(null, 0, souris.y).y
                feuille.glisser(ici - depart)
                depart = ici
            }
        }
    }

    enter: Transition {
        NumberAnimation {
            property: "sortie"
            from: 0
            to: 1
            duration: 220
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "sortie"
            to: 0
            duration: 180
            easing.type: Easing.InCubic
        }
    }
}
