import QtQuick
import Vantrel

// Un message d'erreur en rouge dans une boîte rouge pâle.
Rectangle {
    id: erreur

    property string message

    implicitHeight: texte.implicitHeight
    implicitWidth: texte.implicitWidth
    radius: Theme.rayonPetit
    color: Qt.rgba(Theme.rouge.r, Theme.rouge.g, Theme.rouge.b, Theme.sombre ? 0.16 : 0.1)

    Text {
        id: texte

        width: parent.width
        text: erreur.message
        color: Theme.rouge
        font.pixelSize: 14
        wrapMode: Text.Wrap
        padding: 14
    }
}
