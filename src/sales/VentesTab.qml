import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// L'onglet des ventes : la période choisie (chiffres, graphique, forfaits, détail) ou une
// recherche dans tout l'historique chargé, la fiche d'une vente, le nettoyage de l'historique
// sur le routeur et l'export en CSV. Sur une fenêtre large, un tableau ; sur une étroite, des
// cartes, que la liste ne crée que près de l'écran.
Item {
    id: onglet

    required property var zone
    required property Donnees donnees
    readonly property alias controleur: controleur
    readonly property alias liste: liste
    readonly property alias feuilleVente: feuilleVente
    readonly property alias menuNettoyage: menuNettoyage
    readonly property bool large: Adaptatif.estBureau
    readonly property bool avecTableau: large && controleur.nombreMontrees > 0
    readonly property bool charge: donnees !== null && donnees.ventesCalculees >= 1
    readonly property color vert: "#12B76A"
    readonly property var periodes: ["Aujourd'hui", "7 jours", "Ce mois", "Cette année"]
    readonly property var legendes: ["Encaisse aujourd'hui", "Encaissé sur 7 jours",
                                     "Encaissé ce mois", "Encaissé cette année"]
    // Les choix du menu de nettoyage, dans l'ordre des valeurs de Nettoyage.
    readonly property var entreesNettoyage: [
        { titre: "Les ventes d'aujourd'hui", sousTitre: "", icone: "today", couleur: "#F79009" },
        { titre: "Les ventes de ce mois", sousTitre: "", icone: "calendar_month", couleur: "#7A5AF8" },
        { titre: "Les ventes de plus de 3 mois", sousTitre: "Libère de la place sur le routeur",
          icone: "history", couleur: "#667085" },
        { titre: "Tout l'historique", sousTitre: "", icone: "delete_forever", couleur: "#F63D68" }
    ]

    function ouvrirFiche(indice) {
        feuilleVente.vente = controleur.fiche(indice)
        feuilleVente.open()
    }

    function ouvrirNettoyage() {
        controleur.ouvrirNettoyage()
        menuNettoyage.open()
    }

    function nettoyer(choix) {
        menuNettoyage.close()
        const nombre = controleur.preparerNettoyage(choix)
        if (nombre === 0) {
            Kit.toast(onglet, "Rien a supprimer")
            return
        }
        const suite = onglet.donnees.archivee ? "ne sont pas touches, et l'historique reste sur cet ordinateur."
                                              : "ne sont pas touches, seul l'historique disparaît."
        Kit.confirmer(onglet, "Effacer " + controleur.libelleNettoyage(choix) + " ?",
                      nombre + " enregistrement(s) de vente seront effacés du routeur. Les tickets "
                      + suite)
            .then(oui => {
                      // L'onglet a pu partir (zone quittée) pendant la question.
                      if (oui && controleur)
                          controleur.nettoyer()
                  })
    }

    VentesControleur {
        id: controleur

        donnees: onglet.donnees
        onMessage: texte => Kit.toast(onglet, texte)
    }

    RaccourciActualiser {
        ecran: onglet
        action: () => { if (onglet.charge) controleur.rafraichirVentes() }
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
            text: "Chargement des ventes..."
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

    ColonnesTableau {
        id: colonnesVentes

        largeur: liste.width - 32
        premiereEnGras: true
        colonnesNumeriques: [5]
        entetes: ["Utilisateur", "Forfait", "Date", "Appareil (MAC)", "Adresse IP", "Prix"]
        choisir: indice => onglet.ouvrirFiche(indice)
    }

    Liste {
        id: liste

        objectName: "ventes"
        anchors.fill: parent
        visible: onglet.charge
        clip: true
        cacheBuffer: 400
        // Une recherche ou une autre période remplace toutes les rangées : les délégués sortis
        // resservent au lieu d'être détruits puis recréés pendant la frappe.
        reuseItems: true
        ScrollBar.vertical: ScrollBar {}
        spacing: onglet.large ? 0 : 8
        model: controleur.ventes
        // Sur une fenêtre large, les ventes sont les rangées d'un tableau dont l'en-tête de la
        // liste porte les titres ; sur une étroite, des cartes.
        delegate: onglet.large ? rangeeVente : carteVente

        // Tirer la liste vers le bas au-delà du haut relit les ventes.
        onDragEnded: {
            if (verticalOvershoot < -72)
                controleur.rafraichirVentes()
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
                    text: "Ventes"
                    color: Theme.onSurface
                    font.pixelSize: 22
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                BoutonIcone {
                    objectName: "exporter"
                    icone: "file_download"
                    infobulle: "Exporter"
                    onClicked: controleur.exporter()
                }
                BoutonIcone {
                    objectName: "exporterHistorique"
                    visible: onglet.donnees !== null && onglet.donnees.archivee
                    icone: "history"
                    infobulle: "Exporter tout l'historique gardé sur cet ordinateur"
                    onClicked: controleur.exporterHistorique()
                }
                BoutonIcone {
                    objectName: "effacerHistorique"
                    icone: "cleaning_services"
                    infobulle: "Effacer l'historique"
                    enabled: !controleur.occupe
                    onClicked: onglet.ouvrirNettoyage()
                }
                BoutonReglages {
                    zone: onglet.zone
                    donnees: onglet.donnees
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
                libelle: "Chercher un code vendu"
                indication: "Chercher un code vendu"
                texte: controleur.recherche
                onTexteChanged: controleur.recherche = texte
                effacer: () => controleur.recherche = ""
            }

            // La recherche, dans tout l'historique chargé.
            Text {
                Layout.fillWidth: true
                visible: controleur.modeRecherche && controleur.pret
                text: controleur.nombre + " résultat(s) dans tout l'historique"
                color: Theme.onSurfaceVariant
                font.pixelSize: 14
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: 24
                Layout.bottomMargin: 12
                visible: controleur.modeRecherche && controleur.pret && controleur.nombre === 0
                text: "Ce code n'a jamais été utilisé,\nou il n'a pas encore été active."
                color: Theme.onSurfaceVariant
                font.pixelSize: 15
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            // La période.
            Flow {
                Layout.fillWidth: true
                visible: !controleur.modeRecherche
                spacing: 8

                Repeater {
                    model: onglet.periodes

                    PuceChoix {
                        required property string modelData
                        required property int index

                        libelle: modelData
                        choisie: controleur.periode === index
                        teinte: onglet.vert
                        onClicked: controleur.periode = index
                    }
                }
            }

            GrandeTuile {
                Layout.fillWidth: true
                visible: !controleur.modeRecherche
                icone: "payments"
                valeur: Kit.argent(controleur.encaisse)
                unite: "FCFA"
                legende: onglet.legendes[controleur.periode]
                couleur: onglet.vert
            }
            RowLayout {
                Layout.fillWidth: true
                visible: !controleur.modeRecherche
                spacing: 12

                GrandeTuile {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icone: "confirmation_number"
                    valeur: controleur.nombre
                    legende: "Tickets vendus"
                    couleur: "#2E7CF6"
                }
                GrandeTuile {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icone: "trending_up"
                    valeur: Kit.argent(controleur.moyenne)
                    unite: "F"
                    legende: "Prix moyen"
                    couleur: "#06AED4"
                }
            }

            Titre {
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: !controleur.modeRecherche
                texte: "Évolution"
            }
            Rectangle {
                Layout.fillWidth: true
                visible: !controleur.modeRecherche
                implicitHeight: histogramme.implicitHeight + 32
                radius: Theme.rayon
                color: Theme.surfaceContainerLow
                border.color: Theme.outlineVariant
                border.width: 1

                Histogramme {
                    id: histogramme

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 16
                    barres: controleur.barres
                    couleur: onglet.vert
                    hauteurTotale: 170
                    formateur: valeur => Kit.kilo(valeur)
                }
            }

            Titre {
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: !controleur.modeRecherche && controleur.parForfait.length > 0
                texte: "Par forfait"
            }
            Rectangle {
                Layout.fillWidth: true
                visible: !controleur.modeRecherche && controleur.parForfait.length > 0
                implicitHeight: repartition.implicitHeight + 32
                radius: Theme.rayon
                color: Theme.surfaceContainerLow
                border.color: Theme.outlineVariant
                border.width: 1

                ColumnLayout {
                    id: repartition

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 16
                    spacing: 14

                    Repeater {
                        model: controleur.parForfait

                        LigneRepartition {
                            required property var modelData

                            Layout.fillWidth: true
                            libelle: modelData.libelle
                            valeur: modelData.valeur
                            fraction: modelData.fraction
                            couleur: modelData.couleur
                        }
                    }
                }
            }

            Titre {
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: !controleur.modeRecherche
                texte: "Détail"

                BoutonTexte {
                    objectName: "basculerDetail"
                    texte: controleur.detail ? "Masquer" : "Afficher"
                    onClicked: controleur.detail = !controleur.detail
                }
            }

            // Les rangées du tableau suivent ses titres sans écart ; les cartes, après un
            // espace.
            EnteteTableau {
                Layout.fillWidth: true
                visible: onglet.avecTableau
                colonnes: colonnesVentes
                encadre: true
            }
            Item {
                visible: !onglet.avecTableau
                implicitHeight: 0
            }
        }

        Component {
            id: carteVente

            CarteVente {
                x: 16
                width: liste.width - 32
                onClicked: onglet.ouvrirFiche(index)
            }
        }
        Component {
            id: rangeeVente

            RangeeTableau {
                required index
                required cellules

                x: 16
                width: colonnesVentes.largeur
                colonnes: colonnesVentes
                encadre: true
                derniere: index === liste.count - 1
            }
        }

        footer: Item {
            width: liste.width
            height: occupation.visible ? occupation.height + 48 : 24

            BusyIndicator {
                id: occupation

                anchors.centerIn: parent
                visible: controleur.occupe
                running: visible
            }
        }
    }

    DialogueProgres {
        progression: controleur.progression
    }

    FeuilleBas {
        id: feuilleVente

        property var vente: ({})

        Text {
            width: parent.width
            text: feuilleVente.vente.code ?? ""
            color: Theme.onSurface
            font.pixelSize: 26
            font.weight: Font.Bold
            font.letterSpacing: 2
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        LigneInfo {
            width: parent.width
            libelle: "Utilisé le"
            valeur: feuilleVente.vente.quandLong ?? ""
        }
        LigneInfo {
            width: parent.width
            libelle: "Forfait"
            valeur: feuilleVente.vente.forfait ?? ""
        }
        LigneInfo {
            width: parent.width
            libelle: "Prix"
            valeur: feuilleVente.vente.prix ?? ""
        }
        LigneInfo {
            width: parent.width
            libelle: "Validité"
            valeur: feuilleVente.vente.validite ?? ""
        }
        LigneInfo {
            width: parent.width
            libelle: "Appareil (MAC)"
            valeur: feuilleVente.vente.mac ?? ""
        }
        LigneInfo {
            width: parent.width
            libelle: "Adresse IP"
            valeur: feuilleVente.vente.adresse ?? ""
        }
        LigneInfo {
            width: parent.width
            visible: (feuilleVente.vente.commentaire ?? "") !== ""
            libelle: "Origine"
            valeur: feuilleVente.vente.commentaire ?? ""
        }
    }

    FeuilleBas {
        id: menuNettoyage

        Text {
            width: parent.width
            text: "Effacer l'historique des ventes"
            color: Theme.onSurface
            font.pixelSize: 20
            font.weight: Font.Bold
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: "archiveGardee"
            width: parent.width
            visible: onglet.donnees !== null && onglet.donnees.archivee
            text: "Sur le routeur seulement : l'historique reste sur cet ordinateur."
            color: Theme.onSurfaceVariant
            font.pixelSize: 14
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Repeater {
            model: onglet.entreesNettoyage

            Bouton {
                id: entree

                required property var modelData
                required property int index

                width: parent.width
                implicitHeight: 60
                text: modelData.titre
                Accessible.description: modelData.sousTitre
                onClicked: onglet.nettoyer(index)

                background: Rectangle {
                    radius: Theme.rayonPetit
                    color: entree.hovered ? Theme.surfaceContainerHigh : "transparent"
                }
                contentItem: RowLayout {
                    spacing: 14

                    Rectangle {
                        Layout.leftMargin: 8
                        implicitWidth: 40
                        implicitHeight: 40
                        radius: 20
                        color: Qt.alpha(entree.modelData.couleur, 0.15)

                        Icone {
                            anchors.centerIn: parent
                            nom: entree.modelData.icone
                            color: entree.modelData.couleur
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            Layout.fillWidth: true
                            text: entree.modelData.titre
                            color: Theme.onSurface
                            font.pixelSize: 16
                            elide: Text.ElideRight
                            Accessible.ignored: true
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: entree.modelData.sousTitre
                            color: Theme.onSurfaceVariant
                            font.pixelSize: 13
                            elide: Text.ElideRight
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }
}
