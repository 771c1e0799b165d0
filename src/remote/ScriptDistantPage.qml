import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel

// Le script pour Winbox : le routeur est enrôlé d'ici, puis l'opérateur colle le script dans le
// terminal du routeur, que cet ordinateur ne joint pas par l'API.
Ecran {
    id: page

    required property Donnees donnees
    // Le numéro de série du routeur, vide quand on ne le connaît pas.
    property string serie: ""
    readonly property alias controleur: controleur

    signal ferme

    title: "Script pour Winbox"

    ScriptDistantControleur {
        id: controleur

        donnees: page.donnees
        serie: page.serie
        onFerme: page.ferme()
        onRepriseDemandee: email => {
            Kit.confirmer(page, "Routeur déjà relié", "Ce routeur est relié au compte " + email + ".",
                          "Reprendre", "Annuler",
                          "Si vous continuez, ce compte perdra l'accès à distance à ce routeur. "
                          + "Sa configuration locale ne sera pas touchée.")
                .then(oui => controleur.repondreReprise(oui))
        }
    }

    function copier() {
        controleur.copier()
        Kit.toast(page, "Script copié")
    }

    header: BarreTitre {
        titre: page.title
        retour: () => page.ferme()
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: controleur.chargement
        running: visible
        Accessible.role: Accessible.Animation
        Accessible.name: "Préparation du script"
    }

    Flickable {
        anchors.fill: parent
        visible: !controleur.chargement
        contentHeight: colonne.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColonneCentree {
            id: colonne

            x: 16
            y: 8
            width: parent.width - 32
            largeurMax: 640

            Erreur {
                Layout.fillWidth: true
                visible: message !== ""
                message: controleur.erreur
            }
            GrosBouton {
                Layout.fillWidth: true
                Layout.topMargin: 4
                visible: controleur.erreur !== ""
                icone: "refresh"
                libelle: "Réessayer"
                couleur: "#2E7CF6"
                onClicked: controleur.generer()
            }

            Rectangle {
                Layout.fillWidth: true
                visible: controleur.script !== ""
                implicitHeight: consignes.implicitHeight + 32
                radius: Theme.rayon
                color: Theme.surfaceContainerLow
                border.color: Theme.outlineVariant
                border.width: 1

                RowLayout {
                    id: consignes

                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 14

                    Icone {
                        Layout.alignment: Qt.AlignTop
                        nom: "terminal"
                        color: Theme.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6

                        Text {
                            Layout.fillWidth: true
                            text: "À coller dans New Terminal"
                            color: Theme.onSurface
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "1. Ouvrez Winbox et connectez-vous à ce routeur, depuis un ordinateur qui l'atteint.\n"
                                  + "2. Menu New Terminal.\n"
                                  + "3. Collez le script ci-dessous, puis appuyez sur Entrée.\n"
                                  + "4. Revenez ici et appuyez sur \"Vérifier la liaison\"."
                            color: Theme.onSurfaceVariant
                            font.pixelSize: 13
                            lineHeight: 1.3
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }

            // Les lignes du script ne se coupent pas : il se lit tel que le terminal le recevra,
            // une commande par ligne. Le panneau glisse de côté.
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 6
                visible: controleur.script !== ""
                implicitHeight: texteScript.implicitHeight + 18
                radius: Theme.rayon
                color: "black"

                Flickable {
                    id: panneau

                    anchors.fill: parent
                    anchors.margins: 14
                    anchors.bottomMargin: 4
                    contentWidth: texteScript.implicitWidth
                    contentHeight: texteScript.implicitHeight
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    // Claire sur le panneau noir, quel que soit le thème.
                    ScrollBar.horizontal: ScrollBar {
                        Material.theme: Material.Dark
                    }

                    TextEdit {
                        id: texteScript

                        text: controleur.script
                        readOnly: true
                        selectByMouse: true
                        color: "white"
                        selectionColor: "#2E7CF6"
                        selectedTextColor: "white"
                        font.family: "monospace"
                        font.pixelSize: 12
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "Script"
                    }
                }
            }

            GrosBouton {
                Layout.fillWidth: true
                Layout.topMargin: 4
                visible: controleur.script !== ""
                icone: "content_copy"
                libelle: "Copier"
                couleur: "#12B76A"
                onClicked: page.copier()
            }
            Text {
                Layout.fillWidth: true
                visible: controleur.script !== ""
                text: "La liaison ne s'établira qu'après avoir exécuté ce script sur le routeur : le copier ne suffit pas."
                color: Theme.onSurfaceVariant
                font.pixelSize: 12
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
