import QtQuick
import QtQuick.Layouts
import Vantrel

// La connexion au compte. Une fois la session ouverte et les zones du compte ramenées, l'offre
// de protection quand l'application n'a pas de code, puis retour à la porte de démarrage.
PageCompte {
    id: page

    readonly property alias controleur: controleur
    readonly property alias champEmail: champEmail
    readonly property alias champMotDePasse: champMotDePasse
    property bool masque: true

    title: "Se connecter"
    validerFormulaire: () => boutonConnexion.presser()
    largeurMax: 480

    ConnexionControleur {
        id: controleur

        onToast: texte => Kit.toast(page, texte)
        onConnecte: {
            if (Verrou.actif)
                Navigation.revenirAuPortail()
            else
                Navigation.pile.push(composantProtection)
        }
    }

    function entrer() {
        controleur.entrer(champEmail.texte, champMotDePasse.texte)
    }

    LogoHalvory {
        Layout.alignment: Qt.AlignHCenter
        Layout.bottomMargin: 8
        hauteur: 56
    }
    ChampTexte {
        id: champEmail

        Layout.fillWidth: true
        libelle: "Adresse email"
        icone: "alternate_email"
        clavier: Qt.ImhEmailCharactersOnly
    }
    ChampTexte {
        id: champMotDePasse

        Layout.fillWidth: true
        libelle: "Mot de passe"
        icone: "lock"
        masque: page.masque
        reveler: () => page.masque = !page.masque
        valider: () => page.entrer()
    }
    BoutonTexte {
        Layout.alignment: Qt.AlignRight
        texte: "Mot de passe oublié ?"
        onClicked: Navigation.pile.push(composantOubliee, { email: champEmail.texte })
    }
    Erreur {
        Layout.fillWidth: true
        visible: message !== ""
        message: controleur.erreur
    }
    BoutonPrincipal {
        id: boutonConnexion

        Layout.fillWidth: true
        libelle: "Se connecter"
        occupe: controleur.occupe
        onClicked: page.entrer()
    }
    BoutonTexte {
        Layout.alignment: Qt.AlignHCenter
        texte: "Créer un compte à la place"
        // Par son adresse : un composant déclaré ici mourrait avec cet écran, que le
        // remplacement détruit, et l'inscription perdrait son contexte.
        onClicked: Navigation.pile.replace(Qt.resolvedUrl("InscriptionPage.qml"))
    }

    Component {
        id: composantOubliee

        OublieePage {}
    }

    Component {
        id: composantProtection

        ProtectionPage {
            onFerme: Navigation.revenirAuPortail()
        }
    }
}
