import QtQuick
import QtQuick.Layouts
import Vantrel

// L'accueil de l'opérateur sans session : se connecter, ou créer son compte.
PageCompte {
    id: page

    title: "Bienvenue"
    header: null
    largeurMax: 480

    LogoHalvory {
        Layout.alignment: Qt.AlignHCenter
        hauteur: 78
    }
    Text {
        Layout.fillWidth: true
        text: "Vantrel"
        color: Theme.onSurface
        font.pixelSize: 28
        font.weight: Font.ExtraBold
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        Layout.fillWidth: true
        Layout.bottomMargin: 18
        text: "Gérez vos zones WiFi depuis votre téléphone"
        color: Theme.onSurfaceVariant
        font.pixelSize: 15
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 12

        GrosBouton {
            Layout.fillWidth: true
            icone: "login"
            libelle: "J'ai déjà un compte"
            couleur: "#12B76A"
            onClicked: Navigation.pile.push(composantConnexion)
        }
        GrosBouton {
            Layout.fillWidth: true
            icone: "person_add"
            libelle: "Créer un compte"
            couleur: "#2E7CF6"
            onClicked: Navigation.pile.push(composantInscription)
        }
    }

    Component {
        id: composantConnexion

        ConnexionPage {}
    }

    Component {
        id: composantInscription

        InscriptionPage {}
    }
}
