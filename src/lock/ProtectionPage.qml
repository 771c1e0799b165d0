import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// L'offre de protection, après la connexion au compte : créer un code, ou plus tard. Une fois le
// code créé, l'écran le confirme et ouvre l'empreinte quand l'appareil en a une.
Ecran {
    id: page

    readonly property alias controleur: controleur

    signal ferme

    title: "Protection de l'application"

    CodeVerrouControleur {
        id: controleur

        empreinteAvecCode: true
    }

    // Le grand pictogramme du haut, dans un disque teinté.
    component Embleme: Rectangle {
        property string icone
        property color teinte

        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 96
        implicitHeight: 96
        radius: 48
        color: Qt.rgba(teinte.r, teinte.g, teinte.b, Theme.sombre ? 0.22 : 0.14)

        Icone {
            anchors.centerIn: parent
            nom: parent.icone
            color: parent.teinte
            taille: 52
        }
    }

    component Paragraphe: Text {
        Layout.fillWidth: true
        color: Theme.onSurfaceVariant
        font.pixelSize: 15
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    component Grand: Text {
        Layout.fillWidth: true
        color: Theme.onSurface
        font.pixelSize: 24
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Flickable {
        anchors.fill: parent
        contentHeight: colonne.implicitHeight + 64
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColonneCentree {
            id: colonne

            x: 16
            y: 32
            width: parent.width - 32
            largeurMax: 480
            spacing: 16

            Embleme {
                visible: !controleur.actif
                icone: "shield"
                teinte: Theme.orange
            }
            Grand {
                visible: !controleur.actif
                text: "Protégez votre application"
            }
            Paragraphe {
                visible: !controleur.actif
                text: "Vantrel va contenir les mots de passe administrateur de vos routeurs. Un code "
                      + "à 4 ou 6 chiffres empêche quiconque prend votre téléphone d'y accéder."
            }
            GrosBouton {
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: !controleur.actif
                icone: "pin"
                libelle: "Créer mon code"
                couleur: Theme.vert
                occupe: controleur.occupe
                onClicked: Navigation.pile.push(composantSaisie)
            }
            BoutonTexte {
                Layout.alignment: Qt.AlignHCenter
                visible: !controleur.actif
                texte: "Plus tard"
                onClicked: page.ferme()
            }
            Paragraphe {
                visible: !controleur.actif
                font.pixelSize: 13
                text: "Vous pourrez le faire à tout moment dans Réglages, Sécurité."
            }

            Embleme {
                visible: controleur.actif
                icone: "lock"
                teinte: Theme.vert
            }
            Grand {
                visible: controleur.actif
                text: "Votre application est protégée"
            }
            Paragraphe {
                visible: controleur.actif
                text: "Personne ne pourra ouvrir Vantrel sans votre code."
            }
            LigneInterrupteur {
                visible: controleur.actif && controleur.biometrieDisponible
                icone: "fingerprint"
                titre: "Ouvrir avec l'empreinte"
                sousTitre: "Le code reste utilisable en secours"
                coche: controleur.biometrieActive
                onBascule: coche => controleur.setBiometrie(coche)
            }
            GrosBouton {
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: controleur.actif
                icone: "arrow_forward"
                libelle: "Continuer"
                couleur: Theme.vert
                onClicked: page.ferme()
            }
            Avis {
                Layout.fillWidth: true
                visible: controleur.actif
                ton: Avis.Avertissement
                texte: "Notez votre code quelque part. Si vous l'oubliez, il faudra réinstaller l'application."
            }
        }
    }

    Component {
        id: composantSaisie

        SaisieNouveauCode {
            onFerme: code => {
                Navigation.pile.pop()
                // « controleur » serait ici celui de la saisie.
                if (code !== "")
                    page.controleur.definirCode(code)
            }
        }
    }
}
