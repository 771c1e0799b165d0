import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// L'écran de verrouillage : le code au pavé (ou au clavier de l'ordinateur), ou l'empreinte.
// Ni le retour ni Échap ne le ferment : seule l'application ouverte le fait partir.
Ecran {
    id: page

    readonly property alias controleur: controleur

    // Le code ou l'empreinte a ouvert l'application.
    signal ouvert
    signal codeOublie

    title: "Application verrouillée"
    focus: true

    VerrouControleur {
        id: controleur

        onOuvert: page.ouvert()
    }

    function peutFermer() {
        return false
    }

    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: evenement => {
        if (evenement.key >= Qt.Key_0 && evenement.key <= Qt.Key_9) {
            controleur.taper(evenement.key - Qt.Key_0)
            evenement.accepted = true
        } else if (evenement.key === Qt.Key_Backspace) {
            controleur.effacer()
            evenement.accepted = true
        }
    }

    // Une touche ronde du pavé : un chiffre, ou une icône.
    component Touche: Bouton {
        id: touche

        property string icone

        implicitWidth: 76
        implicitHeight: 76
        focusPolicy: Qt.NoFocus

        background: Rectangle {
            radius: width / 2
            color: touche.icone === "" ? Theme.surfaceContainerHigh : "transparent"

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Theme.onSurface
                opacity: touche.pressed ? 0.12 : (touche.hovered ? 0.05 : 0)
            }
        }
        contentItem: Item {
            Text {
                anchors.centerIn: parent
                visible: touche.icone === ""
                text: touche.text
                color: Theme.onSurface
                font.pixelSize: 28
                font.weight: Font.Medium
            }
            Icone {
                anchors.centerIn: parent
                visible: touche.icone !== ""
                nom: touche.icone
                color: Theme.onSurfaceVariant
                taille: 28
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, colonne.implicitHeight + 64)
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColonneCentree {
            id: colonne

            x: 16
            y: Math.max(32, (parent.height - implicitHeight) / 2)
            width: parent.width - 32
            largeurMax: 420
            spacing: 20

            LogoHalvory {
                Layout.alignment: Qt.AlignHCenter
                hauteur: 64
            }
            Text {
                Layout.fillWidth: true
                text: controleur.erreur ? "Code incorrect" : "Entrez votre code"
                color: controleur.erreur ? Theme.rouge : Theme.onSurfaceVariant
                font.pixelSize: 16
                font.weight: controleur.erreur ? Font.Medium : Font.Normal
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: controleur.erreur ? Accessible.AlertMessage : Accessible.StaticText
                Accessible.name: text
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 16
                Accessible.role: Accessible.StaticText
                Accessible.name: controleur.chiffres + " chiffres sur 6"

                Repeater {
                    model: 6

                    Rectangle {
                        required property int index

                        width: 14
                        height: 14
                        radius: 7
                        color: index < controleur.chiffres ? Theme.primary : Theme.outlineVariant
                    }
                }
            }
            GridLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                columns: 3
                columnSpacing: 24
                rowSpacing: 16

                Repeater {
                    model: 9

                    Touche {
                        required property int index

                        text: String(index + 1)
                        onClicked: controleur.taper(index + 1)
                    }
                }
                Touche {
                    visible: controleur.biometrie
                    icone: "fingerprint"
                    text: "Empreinte digitale"
                    onClicked: controleur.demanderEmpreinte()
                }
                Item {
                    visible: !controleur.biometrie
                    implicitWidth: 76
                    implicitHeight: 76
                }
                Touche {
                    text: "0"
                    onClicked: controleur.taper(0)
                }
                Touche {
                    icone: "backspace"
                    text: "Effacer"
                    onClicked: controleur.effacer()
                }
            }
            BoutonTexte {
                Layout.alignment: Qt.AlignHCenter
                texte: "Code oublié ?"
                onClicked: page.codeOublie()
            }
        }
    }
}
