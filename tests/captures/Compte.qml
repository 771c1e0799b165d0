import QtQuick
import QtQuick.Controls.Material
import Vantrel
import VantrelDemo

// Les écrans du compte face au service simulé, une situation par page : l'accueil ; la
// connexion refusée ; l'inscription remplie, puis à l'étape du code ; le mot de passe oublié,
// ses deux étapes ; l'écran du compte après une sauvegarde.
Item {
    id: capture

    property int pages: 7
    property int page: 0

    Material.theme: Theme.sombre ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface

    function remplirInscription(ecran) {
        ecran.champPrenom.texte = "Awa"
        ecran.champNom.texte = "Diallo"
        ecran.champWhatsapp.texte = "+227 90 12 34 56"
        ecran.champEmail.texte = "awa@exemple.com"
        ecran.champMotDePasse.texte = "sahel 2024"
    }

    Component {
        id: accueil

        AccueilComptePage {}
    }

    Component {
        id: connexion

        ConnexionPage {
            Component.onCompleted: {
                champEmail.texte = "demo@vantrel.test"
                champMotDePasse.texte = "pas le bon"
                entrer()
            }
        }
    }

    Component {
        id: inscription

        InscriptionPage {
            Component.onCompleted: {
                capture.remplirInscription(this)
                if (capture.page === 3)
                    creer()
            }
        }
    }

    Component {
        id: oubli

        OublieePage {
            email: "demo@vantrel.test"
            Component.onCompleted: {
                if (capture.page === 5)
                    controleur.demander(email)
            }
        }
    }

    Component {
        id: compte

        MonComptePage {
            Component.onCompleted: controleur.actualiser()
        }
    }

    Component.onCompleted: ZoneDemo.ouvrir({ service: true, session: page === 6 })

    Connections {
        target: ZoneDemo

        function onOuverteChanged() {
            if (ZoneDemo.ouverte)
                chargeur.active = true
        }
    }

    Loader {
        id: chargeur

        anchors.fill: parent
        active: false
        sourceComponent: [accueil, connexion, inscription, inscription, oubli, oubli,
                          compte][capture.page]
    }
}
