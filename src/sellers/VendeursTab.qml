import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// L'onglet des vendeurs : ce que chaque vendeur a reçu, vendu et rapporté. Un tableau sur une
// fenêtre large, des cartes qui se déplient sur une étroite.
Item {
    id: onglet

    required property var zone
    required property Donnees donnees
    readonly property alias controleur: controleur
    readonly property alias dialogue: dialogue
    readonly property alias cartes: cartes

    function supprimer(nom) {
        Kit.confirmer(onglet, "Supprimer " + nom + " ?",
                      "Les tickets déjà remis resteront, mais ne seront plus rattachés à ce vendeur.")
            .then(oui => {
                      if (oui)
                          controleur.retirer(nom)
                  })
    }

    // Après la réponse, quelle qu'elle soit, la question ne revient plus pour cette zone.
    function proposerEnvoi(nombre) {
        const un = nombre === 1
        Kit.confirmer(onglet, un ? "Envoyer le vendeur gardé sur cet ordinateur vers votre compte ?"
                                 : "Envoyer les " + nombre
                                   + " vendeurs gardés sur cet ordinateur vers votre compte ?",
                      (un ? "Il sera suivi" : "Ils seront suivis")
                      + " depuis votre compte, sur tous vos appareils. Cette question ne sera plus posée pour cette zone.",
                      "Oui", "Plus tard")
            .then(oui => controleur.repondreEnvoi(oui))
    }

    VendeursControleur {
        id: controleur

        donnees: onglet.donnees
        onEnvoiPropose: nombre => onglet.proposerEnvoi(nombre)
        onMessage: texte => Kit.toast(onglet, texte)
    }

    RaccourciActualiser {
        ecran: onglet
        action: () => controleur.rafraichir()
    }

    Flickable {
        id: defilement

        anchors.fill: parent
        contentHeight: colonne.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}

        // Tirer la liste vers le bas au-delà du haut relit la zone, puis les vendeurs.
        onDragEnded: {
            if (verticalOvershoot < -72)
                controleur.rafraichir()
        }

        ColumnLayout {
            id: colonne

            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                spacing: 4

                Text {
                    Layout.fillWidth: true
                    text: "Vendeurs"
                    color: Theme.onSurface
                    font.pixelSize: 22
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                BoutonIcone {
                    icone: "refresh"
                    infobulle: "Actualiser (F5)"
                    enabled: !controleur.enRafraichissement
                    onClicked: controleur.rafraichir()
                }
                BoutonReglages {
                    zone: onglet.zone
                    donnees: onglet.donnees
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                GrandeTuile {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icone: "inventory_2"
                    valeur: controleur.totalRemis
                    legende: "Tickets confiés"
                    couleur: "#F79009"
                }
                GrandeTuile {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icone: "payments"
                    valeur: controleur.totalMontant
                    unite: "F"
                    legende: "Valeur consommée"
                    couleur: "#12B76A"
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                ChampTexte {
                    objectName: "nouveauVendeur"
                    Layout.fillWidth: true
                    icone: "person_add"
                    libelle: "Ajouter un vendeur"
                    indication: "Ajouter un vendeur"
                    majuscules: true
                    texte: controleur.nouveauVendeur
                    onTexteChanged: controleur.nouveauVendeur = texte
                    valider: () => controleur.ajouter()
                }
                BoutonIcone {
                    objectName: "ajouterVendeur"
                    icone: "add"
                    infobulle: "Ajouter le vendeur"
                    couleur: Theme.primary
                    onClicked: controleur.ajouter()
                }
            }

            ColumnLayout {
                objectName: "aucunVendeur"
                Layout.fillWidth: true
                Layout.topMargin: 24
                Layout.bottomMargin: 12
                visible: controleur.vendeurs.length === 0
                spacing: 12

                Icone {
                    Layout.alignment: Qt.AlignHCenter
                    nom: "group"
                    taille: 48
                    color: Theme.onSurfaceVariant
                }
                Text {
                    Layout.fillWidth: true
                    text: "Aucun vendeur pour le moment.\n\nNommez vos lots avec le vendeur devant le montant, par exemple TIVORA100F, ou choisissez un vendeur au moment de créer les tickets."
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 15
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            TableauSimple {
                objectName: "tableauVendeurs"
                Layout.fillWidth: true
                visible: Adaptatif.estBureau && controleur.vendeurs.length > 0
                largeurMin: 640
                premiereEnGras: true
                colonnesNumeriques: [1, 2, 3, 4]
                largeurActions: 64
                entetes: ["Vendeur", "Confiés", "Vendus", "En stock", "Montant"]
                lignes: controleur.lignes
                choisir: index => dialogue.montrer(controleur.vendeurs[index])
                actions: Component {
                    Item {
                        id: actionsVendeur

                        required property var rangee
                        required property int indice

                        implicitWidth: 64
                        implicitHeight: 44

                        BoutonIcone {
                            anchors.centerIn: parent
                            icone: "delete_outline"
                            infobulle: "Supprimer ce vendeur"
                            onClicked: onglet.supprimer(actionsVendeur.rangee[0])
                        }
                    }
                }
            }

            Repeater {
                id: cartes

                model: Adaptatif.estBureau ? [] : controleur.vendeurs

                CarteVendeur {
                    required property var modelData

                    Layout.fillWidth: true
                    fiche: modelData
                    onSupprimer: onglet.supprimer(modelData.nom)
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: info.implicitHeight + 24
                radius: Theme.rayon
                color: Theme.surfaceContainerLow

                RowLayout {
                    id: info

                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12

                    Icone {
                        Layout.alignment: Qt.AlignTop
                        nom: "info_outline"
                        taille: 20
                        color: Theme.onSurfaceVariant
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Un ticket est compté vendu dès qu'un client s'en est servi. Les tickets remis mais jamais utilisés restent dans la colonne « en stock »."
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }

    DialogueVendeur {
        id: dialogue
    }
}
