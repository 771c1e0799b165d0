import QtQuick
import QtQuick.Layouts
import Vantrel

// L'inscription : le formulaire, puis le code reçu par courrier. Une fois le compte activé,
// l'offre de protection quand l'application n'a pas de code, puis retour à la porte de démarrage.
PageCompte {
    id: page

    readonly property alias controleur: controleur
    readonly property alias champPrenom: champPrenom
    readonly property alias champNom: champNom
    readonly property alias champWhatsapp: champWhatsapp
    readonly property alias champEmail: champEmail
    readonly property alias champMotDePasse: champMotDePasse
    readonly property alias champCode: chargeurCode.item
    property bool masque: true

    title: controleur.etape === 1 ? "Créer un compte" : "Vérification"
    validerFormulaire: () => boutonCreer.presser()
    largeurMax: 520

    InscriptionControleur {
        id: controleur

        onInscrit: {
            if (Verrou.actif)
                Navigation.revenirAuPortail()
            else
                Navigation.pile.push(composantProtection)
        }
    }

    function creer() {
        controleur.creer(champPrenom.texte, champNom.texte, champWhatsapp.texte, champEmail.texte,
                         champMotDePasse.texte)
    }

    function valider() {
        controleur.valider(page.champCode.texte)
    }

    RowLayout {
        Layout.fillWidth: true
        visible: controleur.etape === 1
        spacing: 12

        ChampTexte {
            id: champPrenom

            Layout.fillWidth: true
            Layout.preferredWidth: 1
            libelle: "Prénom"
            icone: "person"
        }
        ChampTexte {
            id: champNom

            Layout.fillWidth: true
            Layout.preferredWidth: 1
            libelle: "Nom"
        }
    }
    ChampTexte {
        id: champWhatsapp

        Layout.fillWidth: true
        visible: controleur.etape === 1
        libelle: "Numéro WhatsApp"
        aide: "Avec l'indicatif du pays"
        icone: "chat"
        clavier: Qt.ImhDialableCharactersOnly
        filtre: RegularExpressionValidator {
            regularExpression: /[0-9+ ]*/
        }
        texte: "+227 "
    }
    ChampTexte {
        id: champEmail

        Layout.fillWidth: true
        visible: controleur.etape === 1
        libelle: "Adresse email"
        icone: "alternate_email"
        clavier: Qt.ImhEmailCharactersOnly
    }
    ChampTexte {
        id: champMotDePasse

        Layout.fillWidth: true
        visible: controleur.etape === 1
        libelle: "Mot de passe"
        aide: "Au moins 6 caractères"
        icone: "lock"
        masque: page.masque
        reveler: () => page.masque = !page.masque
    }

    Text {
        Layout.fillWidth: true
        visible: controleur.etape === 2
        text: "Entrez le code reçu par email"
        color: Theme.onSurfaceVariant
        font.pixelSize: 15
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    // Créé à l'étape 2 seulement : il prend la saisie en naissant, et revient vide après une
    // correction du formulaire.
    Loader {
        id: chargeurCode

        Layout.fillWidth: true
        active: controleur.etape === 2
        visible: active
        sourceComponent: ChampCode {
            valider: () => page.valider()
        }
    }
    LigneInformation {
        visible: controleur.etape === 2 && text !== ""
        text: controleur.information
    }

    Erreur {
        Layout.fillWidth: true
        visible: message !== ""
        message: controleur.erreur
    }
    BoutonPrincipal {
        id: boutonCreer

        Layout.fillWidth: true
        visible: controleur.etape === 1
        libelle: "Créer mon compte"
        occupe: controleur.occupe
        onClicked: page.creer()
    }
    BoutonPrincipal {
        Layout.fillWidth: true
        visible: controleur.etape === 2
        libelle: "Activer"
        occupe: controleur.occupe
        onClicked: page.valider()
    }
    BoutonTexte {
        Layout.alignment: Qt.AlignHCenter
        visible: controleur.etape === 2
        enabled: !controleur.occupe
        texte: "Corriger mes informations"
        onClicked: controleur.corriger()
    }

    Component {
        id: composantProtection

        ProtectionPage {
            onFerme: Navigation.revenirAuPortail()
        }
    }
}
