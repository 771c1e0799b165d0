import QtQuick
import Vantrel

// L'anneau du focus clavier autour d'un élément : au clavier, on doit voir où l'on est, et la
// teinte du survol n'y suffit pas. Posé en enfant de l'élément, il le déborde de 3 de chaque
// côté et suit ses coins.
Rectangle {
    property real rayon: 8

    anchors.fill: parent
    anchors.margins: -3
    z: 100
    radius: rayon + 3
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    Accessible.ignored: true
}
