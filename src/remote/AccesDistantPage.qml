import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// L'accès à distance d'une zone : où il en est, l'activer, le vérifier, le retirer.
Ecran {
    id: page

    required property Donnees donnees
    // Ouvert par la proposition qui suit une nouvelle zone : l'activation part d'elle-même.
    property bool activerAuDebut: false
    readonly property alias controleur: controleur

    signal ferme

    title: "Accès à distance"

    AccesDistantControleur {
        id: controleur

        donnees: page.donnees
        activerAuDebut: page.activerAuDebut
        onRepriseDemandee: email => page.demanderReprise(email)
    }

    // Les trois situations : badge, titre et ligne.
    readonly property var situation: controleur.actif && controleur.enLigne
                                     ? { icone: "cloud_done", couleur: Theme.vert,
                                         titre: "Routeur connecté",
                                         ligne: "Vous pouvez gérer cette zone depuis n'importe où" }
                                     : controleur.actif
                                       ? { icone: "cloud_off", couleur: Theme.orange,
                                           titre: "Liaison interrompue",
                                           ligne: "Le routeur ne répond plus au serveur" }
                                       : { icone: "wifi_off", couleur: Theme.gris,
                                           titre: "Accès à distance inactif",
                                           ligne: "Cette zone n'est gérable que sur place" }

    function demanderReprise(email) {
        Kit.confirmer(page, "Routeur déjà relié", "Ce routeur est relié au compte " + email + ".",
                      "Reprendre", "Annuler",
                      "Si vous continuez, ce compte perdra l'accès à distance à ce routeur. "
                      + "Sa configuration locale ne sera pas touchée.")
            .then(oui => controleur.repondreReprise(oui))
    }

    function desactiver() {
        Kit.confirmer(page, "Désactiver l'accès à distance ?",
                      "Vous ne pourrez plus gérer cette zone qu'en étant sur son WiFi. "
                      + (controleur.parRelais
                         ? "Joint à distance, le routeur garde sa configuration : vous pourrez la "
                           + "retirer depuis son WiFi."
                         : "La configuration sera retirée du routeur."))
            .then(oui => {
                if (oui)
                    controleur.desactiver()
            })
    }

    function ouvrirScript() {
        Navigation.pile.push(composantScript, { donnees: page.donnees, serie: controleur.serie })
    }

    header: BarreTitre {
        titre: page.title
        retour: () => page.ferme()
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: controleur.chargement
        running: visible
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
            y: 16
            width: parent.width - 32
            largeurMax: 560
            spacing: 16

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 84
                implicitHeight: 84
                radius: width / 2
                color: Qt.rgba(page.situation.couleur.r, page.situation.couleur.g,
                               page.situation.couleur.b, Theme.sombre ? 0.22 : 0.14)

                Icone {
                    anchors.centerIn: parent
                    nom: page.situation.icone
                    color: page.situation.couleur
                    taille: 42
                }
            }
            Text {
                Layout.fillWidth: true
                text: page.situation.titre
                color: Theme.onSurface
                font.pixelSize: 21
                font.weight: Font.ExtraBold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: -10
                text: page.situation.ligne
                color: Theme.onSurfaceVariant
                font.pixelSize: 14
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Rectangle {
                Layout.fillWidth: true
                visible: controleur.infosConnues
                implicitHeight: infos.implicitHeight + 28
                radius: Theme.rayon
                color: Theme.surfaceContainerLow
                border.color: Theme.outlineVariant

                ColumnLayout {
                    id: infos

                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 8

                    LigneInfo {
                        Layout.fillWidth: true
                        libelle: "Routeur"
                        valeur: controleur.carte
                    }
                    LigneInfo {
                        Layout.fillWidth: true
                        libelle: "RouterOS"
                        valeur: controleur.version
                    }
                    LigneInfo {
                        Layout.fillWidth: true
                        visible: controleur.etatConnu
                        libelle: "Adresse"
                        valeur: controleur.adresseTunnel
                    }
                    LigneInfo {
                        Layout.fillWidth: true
                        visible: controleur.derniereLiaison !== ""
                        libelle: "Dernière liaison"
                        valeur: controleur.derniereLiaison
                    }
                }
            }

            Erreur {
                Layout.fillWidth: true
                visible: controleur.erreur !== ""
                message: controleur.erreur
            }

            ColumnLayout {
                Layout.fillWidth: true
                visible: controleur.occupe
                spacing: 8

                BusyIndicator {
                    Layout.alignment: Qt.AlignHCenter
                    running: parent.visible
                }
                Text {
                    Layout.fillWidth: true
                    text: controleur.etape
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 14
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            // Actif : vérifier la liaison, ou tout retirer.
            GrosBouton {
                Layout.fillWidth: true
                visible: !controleur.occupe && controleur.actif
                icone: "refresh"
                libelle: "Vérifier la liaison"
                couleur: Theme.bleu
                onClicked: controleur.examiner()
            }
            BoutonTexte {
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                visible: !controleur.occupe && controleur.actif
                icone: "link_off"
                texte: "Désactiver"
                couleur: Theme.rouge
                onClicked: page.desactiver()
            }

            // Inactif : l'activation, ou ce qui l'empêche.
            Avis {
                Layout.fillWidth: true
                visible: !controleur.occupe && !controleur.actif && controleur.infosConnues
                         && !controleur.versionCompatible
                ton: Avis.Erreur
                icone: "update"
                texte: "Ce routeur est en RouterOS " + controleur.version + ". L'accès à distance "
                       + "demande la version 7, qui apporte WireGuard. Mettez le routeur à jour, "
                       + "puis revenez ici."
            }
            GrosBouton {
                Layout.fillWidth: true
                visible: !controleur.occupe && !controleur.actif && controleur.infosConnues
                         && controleur.versionCompatible
                icone: "cloud_sync"
                libelle: "Activer l'accès à distance"
                couleur: Theme.vert
                onClicked: controleur.activer()
            }
            Avis {
                Layout.fillWidth: true
                visible: !controleur.occupe && !controleur.actif && !controleur.infosConnues
                ton: Avis.Avertissement
                texte: "Le téléphone ne parvient pas à lire les informations de ce routeur. "
                       + "Vérifiez que vous êtes bien connecté à son WiFi, ou utilisez le script "
                       + "Winbox ci-dessous depuis un ordinateur branché au routeur."
            }
            BoutonTexte {
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                visible: !controleur.occupe && !controleur.actif
                         && !(controleur.infosConnues && !controleur.versionCompatible)
                icone: "terminal"
                texte: "Le téléphone ne joint pas le routeur ? Script Winbox"
                onClicked: page.ouvrirScript()
            }

            CarteExplication {
                Layout.fillWidth: true
                Layout.topMargin: 8
                titre: "Comment ça marche"
                paragraphes: [
                    "Le routeur ouvre lui-même une liaison sécurisée vers le serveur Halvory "
                    + "Technologies. Rien à installer sur votre téléphone, et rien à "
                    + "configurer chez votre fournisseur Internet.",
                    "La liaison ne transporte que les commandes de gestion. Elle ne touche ni "
                    + "à la connexion Internet du routeur, ni à celle de vos clients WiFi.",
                    "L'activation se fait une seule fois, depuis n'importe quelle connexion "
                    + "qui atteint le routeur : son WiFi, ou un accès distant que vous avez "
                    + "déjà."
                ]
            }
        }
    }

    Component {
        id: composantScript

        // « page.controleur » : dans l'écran du script, « controleur » est le sien.
        ScriptDistantPage {
            onFerme: Navigation.pile.pop()
            StackView.onRemoved: page.controleur.examiner()
        }
    }
}
