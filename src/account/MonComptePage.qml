import QtQuick
import QtQuick.Layouts
import Vantrel

// Le compte : son adresse, les zones de ce téléphone, la sauvegarde à la demande et le départ.
// Le départ ne retire les zones d'ici qu'une fois parties sur le compte ; sinon tout reste, et
// l'écran le dit.
PageCompte {
    id: page

    readonly property alias controleur: controleur

    title: "Mon abonnement"
    largeurMax: 760

    MonCompteControleur {
        id: controleur

        onDeconnecte: Navigation.revenirAuPortail()
    }

    function seDeconnecter() {
        Kit.confirmer(page, "Se déconnecter ?",
                      "Vos zones restent sauvegardées sur votre compte et reviendront à la prochaine connexion. Elles seront retirées de ce téléphone.")
            .then(oui => {
                if (oui)
                    controleur.seDeconnecter()
            })
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: lignes.implicitHeight + 32
        radius: Theme.rayon
        color: Theme.surfaceContainerLow
        border.color: Theme.outlineVariant
        border.width: 1

        ColumnLayout {
            id: lignes

            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            LigneInfo {
                Layout.fillWidth: true
                libelle: "Compte"
                valeur: controleur.email
            }
            LigneInfo {
                Layout.fillWidth: true
                libelle: "Zones sur ce téléphone"
                valeur: String(controleur.nombreZones)
            }
        }
    }
    GrosBouton {
        Layout.fillWidth: true
        Layout.topMargin: 4
        icone: "cloud_sync"
        libelle: controleur.occupe ? "Synchronisation..." : "Actualiser"
        couleur: "#2E7CF6"
        occupe: controleur.occupe
        onClicked: controleur.actualiser()
    }
    Text {
        Layout.fillWidth: true
        visible: text !== ""
        text: controleur.resultat
        color: Theme.onSurfaceVariant
        font.pixelSize: 14
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    BoutonTexte {
        Layout.alignment: Qt.AlignHCenter
        enabled: !controleur.occupe
        texte: "Se déconnecter de ce compte"
        onClicked: page.seDeconnecter()
    }
}
