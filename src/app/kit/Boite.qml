import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// La base des boîtes de dialogue : centrée, au plus 420 de large, coins de 28, titre en tête,
// « Annuler » et l'action au pied.
// Le voile vient du thème : celui du style Material éclaircit la page en mode sombre.
Dialog {
    id: boite

    property string titre
    // Le bouton d'action du pied, à côté d'« Annuler » ; sans libellé, pas de pied.
    property string libelleAction
    // Une question plutôt qu'une action (« Plus tard ») : le bouton qui ferme sans rien faire.
    property string libelleAnnuler: "Annuler"

    signal action()

    anchors.centerIn: parent
    parent: Overlay.overlay
    width: parent ? Math.min(420, parent.width - 48) : 420
    modal: true
    focus: true
    // Un clic à côté ou Échap ferment la boîte.
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24

    Material.background: Theme.surfaceContainerHigh

    background: Rectangle {
        radius: 28
        color: Theme.surfaceContainerHigh
    }

    Overlay.modal: Voile {}

    header: Text {
        visible: boite.titre !== ""
        // Une espace insécable avant « ? », « ! », « : » et « ; » : le signe ne passe jamais seul
        // à la ligne. Le lecteur d'écran lit le titre tel quel.
        text: boite.titre.replace(/ ([?!:;])/g, "\u00a0$1")
        Accessible.role: Accessible.Heading
        Accessible.name: boite.titre
        color: Theme.onSurface
        font.pixelSize: 22
        wrapMode: Text.Wrap
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
    }

    footer: Row {
        visible: boite.libelleAction !== ""
        layoutDirection: Qt.RightToLeft
        spacing: 8
        rightPadding: 16
        bottomPadding: 16

        BoutonTexte {
            texte: boite.libelleAction
            onClicked: boite.action()
        }
        BoutonTexte {
            texte: boite.libelleAnnuler
            onClicked: boite.close()
        }
    }
}
