import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel

// L'onglet des tickets : les lots de la zone et leur stock, les tickets sans lot selon leur état,
// les comptes administrateur. La liste des groupes ne construit que les cartes proches de l'écran.
Item {
    id: onglet

    required property var zone
    required property Donnees donnees
    readonly property alias controleur: controleur
    readonly property alias liste: liste
    readonly property bool charge: donnees !== null && donnees.utilisateursCharges >= 1

    function creerTickets() {
        generateur.ouvrir()
    }

    function supprimerCode(id, code) {
        Kit.confirmer(onglet, "Supprimer ?", "Le ticket " + code + " sera effacé du routeur.")
            .then(oui => {
                      if (oui)
                          controleur.supprimerCode(id)
                  })
    }

    function supprimerLot(nom, nombre) {
        Kit.confirmer(onglet, "Supprimer le lot \"" + nom + "\" ?",
                      "Les " + nombre + " tickets de ce lot seront effacés du routeur.")
            .then(oui => {
                      if (oui)
                          controleur.supprimerLot(nom)
                  })
    }

    // Les tickets comptés dans la question sont pris avant elle : le contrôleur n'en retirera
    // jamais d'autres, même si la zone est relue pendant que la boîte est ouverte.
    function purgerExpires() {
        const ids = controleur.idsExpires()
        if (ids.length === 0)
            return
        const un = ids.length === 1
        Kit.confirmer(onglet, un ? "Supprimer le ticket expiré ?"
                                 : "Supprimer les " + ids.length + " tickets expirés ?",
                      un ? "Il sera retiré du routeur et ne pourra plus être utilisé."
                         : "Ils seront retirés du routeur et ne pourront plus être utilisés.")
            .then(oui => {
                      if (oui)
                          controleur.purgerExpires(ids)
                  })
    }

    function copier(code) {
        Kit.copier(code)
        Kit.toast(onglet, "Code copie")
    }

    TicketsControleur {
        id: controleur

        donnees: onglet.donnees
        onMessage: texte => Kit.toast(onglet, texte)
        onDocumentPret: (document, nomFichier, nombreTickets) => Navigation.pile.push(
                            composantApercu, {
                                document: document,
                                nomFichier: nomFichier,
                                nombreTickets: nombreTickets
                            })
    }

    RaccourciNouveau {
        ecran: onglet
        action: () => onglet.creerTickets()
    }
    RaccourciActualiser {
        ecran: onglet
        action: () => controleur.rafraichir()
    }

    ColumnLayout {
        objectName: "chargement"
        anchors.centerIn: parent
        visible: !onglet.charge && (onglet.donnees === null || onglet.donnees.erreur === "")
        spacing: 16

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: parent.visible
        }
        Text {
            text: "Chargement des tickets..."
            color: Theme.onSurfaceVariant
            font.pixelSize: 15
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    ColumnLayout {
        objectName: "echec"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 24
        visible: !onglet.charge && onglet.donnees !== null && onglet.donnees.erreur !== ""
        spacing: 16

        Erreur {
            Layout.fillWidth: true
            message: onglet.donnees ? onglet.donnees.erreur : ""
        }
        GrosBouton {
            Layout.fillWidth: true
            icone: "refresh"
            libelle: "Réessayer"
            couleur: "#2E7CF6"
            onClicked: controleur.rafraichir()
        }
    }

    Liste {
        id: liste

        objectName: "groupes"
        anchors.fill: parent
        visible: onglet.charge
        clip: true
        spacing: 12
        model: controleur.groupes
        cacheBuffer: 400
        ScrollBar.vertical: ScrollBar {}

        // Tirer la liste vers le bas au-delà du haut relit la zone.
        onDragEnded: {
            if (verticalOvershoot < -72)
                controleur.rafraichir()
        }

        header: ColumnLayout {
            x: 16
            width: liste.width - 32
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                Layout.leftMargin: 8
                spacing: 4

                Text {
                    Layout.fillWidth: true
                    text: "Tickets"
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
                    icone: "confirmation_number"
                    valeur: onglet.donnees ? onglet.donnees.jamaisUtilises : 0
                    legende: "Jamais utilisés"
                    couleur: "#F79009"
                }
                GrandeTuile {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icone: "inventory_2"
                    valeur: onglet.donnees ? onglet.donnees.nbTickets : 0
                    legende: "Total sur le routeur"
                    couleur: "#667085"
                }
            }

            // Les modes qui ne font qu'avertir laissent les tickets expirés sur le routeur.
            Rectangle {
                objectName: "purge"
                Layout.fillWidth: true
                visible: controleur.nombreExpires > 0
                implicitHeight: rangeePurge.implicitHeight + 16
                radius: Theme.rayonPetit
                color: Qt.rgba(Theme.rouge.r, Theme.rouge.g, Theme.rouge.b, Theme.sombre ? 0.18 : 0.1)

                RowLayout {
                    id: rangeePurge

                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 6
                    anchors.topMargin: 8
                    anchors.bottomMargin: 8
                    spacing: 10

                    Icone {
                        nom: "timer_off"
                        color: Theme.rouge
                        taille: 20
                    }
                    Text {
                        Layout.fillWidth: true
                        text: controleur.nombreExpires === 1
                              ? "1 ticket expiré reste sur le routeur"
                              : controleur.nombreExpires + " tickets expirés restent sur le routeur"
                        color: Theme.onSurface
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    BoutonTexte {
                        texte: "Supprimer les expirés"
                        couleur: Theme.rouge
                        onClicked: onglet.purgerExpires()
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                visible: onglet.donnees !== null && onglet.donnees.ventesCalculees < 1
                spacing: 8

                BusyIndicator {
                    implicitWidth: 20
                    implicitHeight: 20
                    running: parent.visible
                }
                Text {
                    Layout.fillWidth: true
                    text: "Calcul des ventes en cours..."
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 13
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            RaccourciRecherche {
                champ: champRecherche
            }
            ChampTexte {
                id: champRecherche

                objectName: "recherche"
                Layout.fillWidth: true
                icone: "search"
                libelle: "Chercher un code ou un lot"
                indication: "Chercher un code ou un lot"
                texte: controleur.recherche
                onTexteChanged: controleur.recherche = texte
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: 32
                Layout.bottomMargin: 12
                visible: controleur.nombreGroupes === 0
                text: "Aucun ticket"
                color: Theme.onSurfaceVariant
                font.pixelSize: 15
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Item {
                implicitHeight: 0
            }
        }

        delegate: CarteLot {
            x: 16
            width: liste.width - 32
            large: Adaptatif.estBureau
            codes: ouvert ? controleur.codes(cle) : null
            onBasculer: controleur.basculer(cle)
            onImprimer: controleur.imprimerLot(cle)
            onSupprimer: onglet.supprimerLot(cle, nombre)
            onCreerCompte: dialogueAdmin.open()
            onCopier: code => onglet.copier(code)
            onSupprimerCode: (id, code) => onglet.supprimerCode(id, code)
        }

        // La place du bouton flottant sous la dernière carte.
        footer: Item {
            width: liste.width
            height: 96
        }
    }

    BoutonFlottant {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        visible: onglet.charge
        libelle: "Créer"
        infobulle: "Ctrl+N"
        couleur: "#F79009"
        onClicked: onglet.creerTickets()
    }

    DialogueProgres {
        progression: controleur.progression
    }

    DialogueCompteAdmin {
        id: dialogueAdmin

        onCreer: (nom, motDePasse) => controleur.creerCompteAdmin(nom, motDePasse)
    }

    LanceurGenerateur {
        id: generateur

        donnees: onglet.donnees
        onCrees: controleur.rafraichir()
    }

    Component {
        id: composantApercu

        ApercuPdfPage {}
    }
}
