import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

Dialog {
    id: dialogue

    property string titre
    property string texte
    property bool reponse: false

    signal repondu(bool oui)

    anchors.centerIn: parent
    width: parent ? Math.min(420, parent.width - 48) : 420
    modal: true
    focus: true
    // Un clic à côté ou Échap ferment la boîte : c'est un non.
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    topPadding: 24

    Material.background: Theme.surfaceContainerHigh

    background: Rectangle {
        radius: 28
        color: Theme.surfaceContainerHigh
    }

    header: Text {
        text: dialogue.titre
        Accessible.role: Accessible.Heading
        Accessible.name: text
        color: Theme.onSurface
        font.pixelSize: 22
        wrapMode: Text.Wrap
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
    }

    contentItem: Text {
        text: dialogue.texte
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        color: Theme.onSurfaceVariant
        font.pixelSize: 14
        lineHeight: 1.2
        wrapMode: Text.Wrap
    }

    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: 8
        rightPadding: 16
        bottomPadding: 16

        BoutonTexte {
            texte: "Confirmer"
            onClicked: {
                dialogue.reponse = true
                dialogue.close()
            }
        }
        BoutonTexte {
            texte: "Annuler"
            onClicked: dialogue.close()
        }
    }

    onClosed: {
        repondu(reponse)
        destroy()
    }
}
