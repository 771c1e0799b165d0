import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel

// Le nom et le mot de passe d'un compte administrateur du hotspot. Les champs se vident à chaque
// ouverture : un mot de passe ne reste pas dans la boîte.
Dialog {
    id: dialogue

    signal creer(string nom, string motDePasse)

    anchors.centerIn: parent
    parent: Overlay.overlay
    width: parent ? Math.min(420, parent.width - 48) : 420
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24

    Material.background: Theme.surfaceContainerHigh

    background: Rectangle {
        radius: 28
        color: Theme.surfaceContainerHigh
    }

    header: Text {
        text: "Nouveau compte administrateur"
        Accessible.role: Accessible.Heading
        Accessible.name: text
        color: Theme.onSurface
        font.pixelSize: 22
        wrapMode: Text.Wrap
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
    }

    contentItem: ColumnLayout {
        spacing: 12

        ChampTexte {
            id: nom

            objectName: "nomAdmin"
            Layout.fillWidth: true
            libelle: "Nom"
        }
        ChampTexte {
            id: motDePasse

            objectName: "motDePasseAdmin"
            Layout.fillWidth: true
            libelle: "Mot de passe"
            masque: true
            valider: () => dialogue.valider()
        }
    }

    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: 8
        rightPadding: 16
        bottomPadding: 16

        BoutonTexte {
            texte: "Créer"
            onClicked: dialogue.valider()
        }
        BoutonTexte {
            texte: "Annuler"
            onClicked: dialogue.close()
        }
    }

    function valider() {
        const n = nom.texte
        const m = motDePasse.texte
        close()
        creer(n, m)
    }

    onAboutToShow: {
        nom.texte = ""
        motDePasse.texte = ""
    }
    onOpened: nom.saisie.forceActiveFocus()
    onClosed: motDePasse.texte = ""
}
