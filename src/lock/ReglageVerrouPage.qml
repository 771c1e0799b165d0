import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Les réglages du verrou. Le code actuel n'est pas redemandé : l'écran n'est atteint que dans
// l'application déjà ouverte.
Ecran {
    id: page

    readonly property alias controleur: controleur

    signal ferme

    title: "Sécurité"

    CodeVerrouControleur {
        id: controleur
    }

    function retirer() {
        Kit.confirmer(page, "Retirer le code ?",
                      "N'importe qui pourra ouvrir l'application et voir les mots de passe de vos routeurs.",
                      "Retirer")
            .then(oui => {
                if (oui)
                    controleur.retirerCode()
            })
    }

    header: BarreTitre {
        titre: page.title
        retour: () => page.ferme()
    }

    // Un choix de la liste des délais ; le courant est marqué.
    component ChoixDelai: Bouton {
        id: choix

        property bool courant

        Layout.fillWidth: true
        implicitHeight: 52
        Accessible.role: Accessible.RadioButton
        Accessible.checkable: true
        Accessible.checked: courant

        background: Rectangle {
            radius: Theme.rayonPetit
            color: Theme.onSurface
            opacity: choix.pressed ? 0.1 : (choix.hovered || choix.visualFocus ? 0.05 : 0)
        }
        contentItem: RowLayout {
            spacing: 14

            Icone {
                Layout.leftMargin: 8
                nom: choix.courant ? "radio_button_checked" : "radio_button_unchecked"
                color: choix.courant ? Theme.primary : Theme.onSurfaceVariant
            }
            Text {
                Layout.fillWidth: true
                text: choix.text
                color: Theme.onSurface
                font.pixelSize: 15
                elide: Text.ElideRight
            }
        }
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
            y: 8
            width: parent.width - 32
            largeurMax: 560
            spacing: 14

            Avis {
                Layout.fillWidth: true
                ton: controleur.actif ? Avis.Succes : Avis.Avertissement
                icone: controleur.actif ? "lock" : "lock_open"
                texte: controleur.actif
                       ? "L'application est protégée par un code."
                       : "Aucun code. Vos mots de passe MikroTik sont accessibles a quiconque prend ce téléphone."
            }
            GrosBouton {
                Layout.fillWidth: true
                icone: "pin"
                libelle: controleur.actif ? "Changer le code" : "Créer un code"
                couleur: Theme.bleu
                occupe: controleur.occupe
                onClicked: Navigation.pile.push(composantSaisie)
            }

            Titre {
                Layout.fillWidth: true
                Layout.topMargin: 10
                visible: controleur.actif
                texte: "Empreinte digitale"
            }
            LigneInterrupteur {
                visible: controleur.actif
                enabled: controleur.biometrieDisponible
                icone: "fingerprint"
                titre: "Ouvrir avec l'empreinte"
                sousTitre: controleur.biometrieDisponible ? "Le code reste utilisable en secours"
                                                          : "Aucun capteur détecté sur ce téléphone"
                coche: controleur.biometrieActive
                onBascule: coche => controleur.setBiometrie(coche)
            }

            Titre {
                Layout.fillWidth: true
                Layout.topMargin: 10
                visible: controleur.actif
                texte: "Quand redemander le code"
            }
            Repeater {
                model: controleur.libellesDelais

                ChoixDelai {
                    required property string modelData
                    required property int index

                    visible: controleur.actif
                    text: modelData
                    courant: controleur.delai === index
                    onClicked: controleur.setDelai(index)
                }
            }

            BoutonTexte {
                Layout.topMargin: 10
                visible: controleur.actif
                texte: "Retirer le code"
                couleur: Theme.rouge
                onClicked: page.retirer()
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
