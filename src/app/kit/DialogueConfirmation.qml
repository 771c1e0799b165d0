import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

Boite {
    id: dialogue

    property string texte
    property string detail
    property bool reponse: false

    signal repondu(bool oui)

    // Un clic à côté, Échap ou « Annuler » ferment la boîte : c'est un non.
    libelleAction: "Confirmer"
    onAction: {
        reponse = true
        close()
    }

    contentItem: ColumnLayout {
        spacing: 10

        Text {
            Layout.fillWidth: true
            text: dialogue.texte
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: Theme.onSurfaceVariant
            font.pixelSize: 14
            lineHeight: 1.2
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            visible: dialogue.detail !== ""
            text: dialogue.detail
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: Theme.onSurfaceVariant
            font.pixelSize: 13
            lineHeight: 1.2
            wrapMode: Text.Wrap
        }
    }

    onClosed: {
        repondu(reponse)
        destroy()
    }
}
