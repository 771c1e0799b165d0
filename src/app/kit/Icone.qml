import QtQuick
import Vantrel

// Une icône de la police Material Icons, désignée par son nom (« wifi », « delete »…).
Text {
    property string nom
    property real taille: 24

    text: nom
    color: Theme.onSurface
    font.family: "Material Icons"
    font.pixelSize: taille
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
