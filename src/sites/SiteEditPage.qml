import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel

// La fiche d'une zone : nouvelle ou à modifier, avec le test de connexion.
Page {
    id: page

    property alias zoneId: controleur.zoneId
    readonly property alias controleur: controleur
    property bool masque: true

    signal ferme(bool change)

    SiteEditControleur {
        id: controleur

        onFerme: change => page.ferme(change)
    }

    function supprimer() {
        Kit.confirmer(page, "Supprimer cette zone ?",
                      "Le routeur ne sera pas modifié, seule la fiche enregistrée ici sera effacée.")
            .then(oui => {
                if (oui)
                    controleur.supprimer()
            })
    }

    function faireConfiance() {
        Kit.confirmer(page, "Faire confiance au nouveau certificat ?",
                      "Ne le faites que si vous avez changé vous-même le certificat du routeur.")
            .then(oui => {
                if (oui)
                    controleur.accepterCertificat()
            })
    }

    background: Rectangle {
        color: Theme.surface
    }

    header: BarreTitre {
        titre: controleur.nouvelle ? "Nouvelle zone" : "Modifier la zone"
        retour: () => page.ferme(false)

        BoutonIcone {
            visible: !controleur.nouvelle
            icone: "delete"
            infobulle: "Supprimer"
            couleur: Theme.rouge
            onClicked: page.supprimer()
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
            largeurMax: 640

            ChampTexte {
                Layout.fillWidth: true
                libelle: "Nom de la zone WiFi"
                aide: "Ce nom sera imprimé sur les tickets"
                indication: "ex : M-R WIFI ZONE"
                majuscules: true
                texte: controleur.nom
                onTexteChanged: controleur.nom = texte
            }
            ChampTexte {
                Layout.fillWidth: true
                libelle: "Adresse IP du routeur"
                indication: "192.168.88.1"
                texte: controleur.hote
                onTexteChanged: controleur.hote = texte
            }
            ChampTexte {
                Layout.fillWidth: true
                libelle: "Port"
                clavier: Qt.ImhDigitsOnly
                texte: controleur.port
                onTexteChanged: controleur.port = texte
            }
            ChampTexte {
                Layout.fillWidth: true
                libelle: "Utilisateur"
                texte: controleur.utilisateur
                onTexteChanged: controleur.utilisateur = texte
            }
            ChampTexte {
                Layout.fillWidth: true
                libelle: "Mot de passe"
                masque: page.masque
                reveler: () => page.masque = !page.masque
                valider: () => controleur.enregistrer()
                texte: controleur.motDePasse
                onTexteChanged: controleur.motDePasse = texte
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                spacing: 12

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Text {
                        Layout.fillWidth: true
                        text: "Chiffrer avec TLS"
                        color: Theme.onSurface
                        font.pixelSize: 16
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Port 8729"
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 13
                    }
                }
                Switch {
                    checked: controleur.tls
                    onToggled: controleur.tls = checked
                }
            }

            ChampTexte {
                Layout.fillWidth: true
                libelle: "Téléphone affiche sur le ticket (facultatif)"
                clavier: Qt.ImhDialableCharactersOnly
                texte: controleur.telephone
                onTexteChanged: controleur.telephone = texte
            }

            Rectangle {
                Layout.fillWidth: true
                visible: controleur.message !== ""
                implicitHeight: resultat.implicitHeight + 24
                radius: Theme.rayonPetit
                readonly property color teinte: controleur.messageOk ? Theme.vert : Theme.rouge
                color: Qt.rgba(teinte.r, teinte.g, teinte.b, Theme.sombre ? 0.18 : 0.12)

                RowLayout {
                    id: resultat

                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 10

                    Icone {
                        Layout.alignment: Qt.AlignTop
                        nom: controleur.messageOk ? "check_circle" : "error"
                        color: parent.parent.teinte
                        taille: 20
                    }
                    Text {
                        Layout.fillWidth: true
                        text: controleur.message
                        color: Theme.onSurface
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                    }
                }
            }

            BoutonTexte {
                visible: controleur.certificatChange
                texte: "Faire confiance au nouveau certificat"
                couleur: Theme.rouge
                onClicked: page.faireConfiance()
            }

            BoutonSecondaire {
                Layout.fillWidth: true
                Layout.topMargin: 8
                icone: "network_check"
                libelle: "Tester la connexion"
                occupe: controleur.enTest
                onClicked: controleur.tester()
            }
            BoutonPrincipal {
                Layout.fillWidth: true
                libelle: "Enregistrer"
                onClicked: controleur.enregistrer()
            }
        }
    }
}
