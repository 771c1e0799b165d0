import QtQuick
import QtQuick.Layouts
import Vantrel

// Une information du service (code envoyé, réponse d'une demande), centrée, en vert.
Text {
    Layout.fillWidth: true
    visible: text !== ""
    color: "#12B76A"
    font.pixelSize: 13
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
