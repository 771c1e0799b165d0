import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Le code d'ouverture oublié, ouvert par l'écran de verrouillage : un code reçu par courrier,
// puis l'effacement. Ce n'est pas à cet écran de se fermer : qui l'a posé au-dessus de l'écran
// de verrouillage ferme les deux sur « efface ».
Ecran {
    id: page

    readonly property alias controleur: controleur

    signal ferme
    signal efface

    title: "Code oublié"

    CodeOublieControleur {
        id: controleur

        onEfface: {
            Kit.toast(page, "Code effacé. Créez-en un nouveau dans Réglages.")
            page.efface()
        }
    }

    header: BarreTitre {
        titre: page.title
        retour: () => page.ferme()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: colonne.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColonneCentree {
            id: colonne

            x: 16
            y: 24
            width: parent.width - 32
            largeurMax: 480
            spacing: 16

            // Première étape : demander le code.
            Text {
                Layout.fillWidth: true
                visible: !controleur.codeEnvoye
                text: "Nous allons envoyer un code de vérification à l'adresse email de votre "
                      + "compte. Il vous permettra d'effacer le code d'ouverture et d'en choisir "
                      + "un nouveau."
                color: Theme.onSurfaceVariant
                font.pixelSize: 15
                lineHeight: 1.2
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Rectangle {
                Layout.fillWidth: true
                visible: !controleur.codeEnvoye
                implicitHeight: rassurance.implicitHeight + 24
                radius: Theme.rayonPetit
                color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b,
                               Theme.sombre ? 0.18 : 0.12)

                RowLayout {
                    id: rassurance

                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 10

                    Icone {
                        nom: "info"
                        color: Theme.orange
                        taille: 20
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Vos zones et vos réglages ne sont pas effacés."
                        color: Theme.onSurface
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }

            // Seconde étape : le code reçu.
            Text {
                Layout.fillWidth: true
                visible: controleur.codeEnvoye
                text: controleur.information
                color: Theme.vert
                font.pixelSize: 13
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ChampCode {
                Layout.fillWidth: true
                visible: controleur.codeEnvoye
                onTexteChanged: controleur.code = texte
                valider: () => controleur.valider()
            }

            Erreur {
                Layout.fillWidth: true
                visible: controleur.erreur !== ""
                message: controleur.erreur
            }

            BoutonPrincipal {
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: !controleur.codeEnvoye
                libelle: "Recevoir un code"
                occupe: controleur.occupe
                onClicked: controleur.demander()
            }
            BoutonPrincipal {
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: controleur.codeEnvoye
                libelle: "Effacer le code"
                occupe: controleur.occupe
                onClicked: controleur.valider()
            }
        }
    }
}
