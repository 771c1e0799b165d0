import QtQuick
import QtQuick.Layouts
import Vantrel

// Le mot de passe oublié : un code demandé pour l'adresse, puis le nouveau mot de passe. Une
// fois changé, l'écran se ferme sur la connexion.
PageCompte {
    id: page

    // L'adresse tapée sur l'écran de connexion au moment de venir ici.
    required property string email
    readonly property alias controleur: controleur
    readonly property alias champEmail: champEmail
    readonly property alias champCode: chargeurCode.item
    readonly property alias champMotDePasse: champMotDePasse
    property bool masque: true

    title: "Mot de passe oublié"
    validerFormulaire: () => boutonChanger.presser()
    largeurMax: 480

    OublieeControleur {
        id: controleur

        onChange: {
            Kit.toast(page, "Mot de passe modifié. Connectez-vous.")
            Navigation.fermerDessus()
        }
    }

    Text {
        Layout.fillWidth: true
        visible: controleur.etape === 1
        text: "Entrez l'adresse email de votre compte. Nous vous enverrons un code pour choisir un nouveau mot de passe."
        color: Theme.onSurfaceVariant
        font.pixelSize: 15
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    ChampTexte {
        id: champEmail

        Layout.fillWidth: true
        visible: controleur.etape === 1
        libelle: "Adresse email"
        icone: "alternate_email"
        clavier: Qt.ImhEmailCharactersOnly
        texte: page.email
        valider: () => controleur.demander(champEmail.texte)
    }
    LigneInformation {
        visible: controleur.etape === 2 && text !== ""
        text: controleur.information
    }
    // Créé à l'étape 2 seulement : il prend la saisie en naissant.
    Loader {
        id: chargeurCode

        Layout.fillWidth: true
        active: controleur.etape === 2
        visible: active
        sourceComponent: ChampCode {}
    }
    ChampTexte {
        id: champMotDePasse

        Layout.fillWidth: true
        visible: controleur.etape === 2
        libelle: "Nouveau mot de passe"
        aide: "Au moins 6 caractères"
        icone: "lock"
        masque: page.masque
        reveler: () => page.masque = !page.masque
    }
    Erreur {
        Layout.fillWidth: true
        visible: message !== ""
        message: controleur.erreur
    }
    BoutonPrincipal {
        Layout.fillWidth: true
        visible: controleur.etape === 1
        libelle: "Recevoir un code"
        occupe: controleur.occupe
        onClicked: controleur.demander(champEmail.texte)
    }
    BoutonPrincipal {
        id: boutonChanger

        Layout.fillWidth: true
        visible: controleur.etape === 2
        libelle: "Changer le mot de passe"
        occupe: controleur.occupe
        onClicked: controleur.changer(page.champCode.texte, champMotDePasse.texte)
    }
}
