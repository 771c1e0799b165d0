import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Le générateur d'un lot : le formulaire, l'envoi au routeur sous une barre de progression, puis
// les tickets créés. Une fois le lot parti, seul « Terminer » (ou le départ) ferme l'écran.
Ecran {
    id: page

    required property Donnees donnees
    readonly property alias controleur: controleur
    readonly property bool resultat: controleur.nombreCrees > 0
    readonly property bool enCours: controleur.enCours

    // Fermé par « Terminer », avec le nombre de tickets créés.
    signal termine(int nombre)
    signal ferme

    title: resultat ? controleur.nombreCrees + " tickets créés" : "Créer des tickets"
    validerFormulaire: () => boutonCreer.presser()

    GenererControleur {
        id: controleur

        donnees: page.donnees
        onDocumentPret: (document, nomFichier, nombreTickets) => Navigation.pile.push(
                            composantApercu, {
                                document: document,
                                nomFichier: nomFichier,
                                nombreTickets: nombreTickets
                            })
    }

    // La barre de progression prend la place du bouton, en bas du formulaire : elle est amenée
    // en vue au départ du lot.
    onEnCoursChanged: {
        if (enCours)
            formulaire.contentItem.contentY = Math.max(
                        0, formulaire.contentItem.contentHeight - formulaire.height)
    }

    // Un lot qui part ne s'interrompt pas : l'écran reste jusqu'à la fin.
    function peutFermer() {
        return !controleur.enCours
    }

    header: BarreTitre {
        titre: page.title
        retour: page.resultat || controleur.enCours ? null : () => page.ferme()
    }

    // Une puce qui se choisit.
    component Puce: Bouton {
        id: puce

        property bool choisie: false

        implicitHeight: 36
        Accessible.checkable: true
        Accessible.checked: choisie
        implicitWidth: libellePuce.implicitWidth + 32
        background: Rectangle {
            radius: 18
            color: puce.choisie ? Theme.secondaryContainer : "transparent"
            border.width: 1
            border.color: puce.choisie ? Theme.secondaryContainer : Theme.outline
        }
        contentItem: Text {
            id: libellePuce

            text: puce.text
            color: puce.choisie ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
            font.pixelSize: 14
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
    }

    ScrollView {
        id: formulaire

        anchors.fill: parent
        visible: !page.resultat
        contentWidth: availableWidth

        ColonneCentree {
            width: formulaire.availableWidth
            largeurMax: 680

            ColumnLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                spacing: 12

                Question {
                    numero: "1"
                    texte: "Quel forfait ?"
                    teinte: "#7A5AF8"
                }
                Avis {
                    Layout.fillWidth: true
                    visible: controleur.forfaits.length === 0
                    ton: Avis.Avertissement
                    texte: "Aucun forfait. Créez-en un dans l'onglet Forfaits."
                }
                Repeater {
                    model: controleur.forfaits

                    Bouton {
                        id: choixForfait

                        required property var modelData
                        readonly property bool choisi: modelData.nom === controleur.forfait

                        Layout.fillWidth: true
                        implicitHeight: 56
                        text: modelData.nom
                        Accessible.role: Accessible.RadioButton
                        Accessible.checkable: true
                        Accessible.checked: choisi
                        onClicked: controleur.forfait = modelData.nom
                        background: Rectangle {
                            radius: Theme.rayonPetit
                            color: Theme.surfaceContainerLow
                            border.width: choixForfait.choisi ? 2 : 1
                            border.color: choixForfait.choisi ? "#7A5AF8" : Theme.outlineVariant
                        }
                        contentItem: RowLayout {
                            spacing: 12

                            Icone {
                                Layout.leftMargin: 12
                                nom: choixForfait.choisi ? "radio_button_checked"
                                                         : "radio_button_unchecked"
                                color: choixForfait.choisi ? "#7A5AF8" : Theme.onSurfaceVariant
                            }
                            Text {
                                Layout.fillWidth: true
                                text: choixForfait.modelData.nom
                                color: Theme.onSurface
                                font.pixelSize: 16
                                font.weight: Font.DemiBold
                                elide: Text.ElideRight
                                Accessible.ignored: true
                            }
                            Text {
                                visible: text !== ""
                                text: choixForfait.modelData.validite
                                color: Theme.onSurfaceVariant
                                font.pixelSize: 14
                                Accessible.ignored: true
                            }
                            Text {
                                Layout.rightMargin: 12
                                text: Kit.argent(choixForfait.modelData.prix) + " F"
                                color: Theme.onSurface
                                font.pixelSize: 15
                                Accessible.ignored: true
                            }
                        }
                    }
                }

                Question {
                    numero: "2"
                    texte: "Combien de tickets ?"
                    teinte: "#F79009"
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 24

                    BoutonIcone {
                        icone: "remove"
                        infobulle: "Moins 5"
                        onClicked: controleur.nombre = controleur.nombre - 5
                    }
                    Text {
                        text: controleur.nombre
                        color: Theme.onSurface
                        font.pixelSize: 44
                        font.weight: Font.Bold
                        Accessible.role: Accessible.StaticText
                        Accessible.name: controleur.nombre + " tickets"
                    }
                    BoutonIcone {
                        icone: "add"
                        infobulle: "Plus 5"
                        onClicked: controleur.nombre = controleur.nombre + 5
                    }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: controleur.feuilles
                          + (controleur.enRouleau ? " ticket(s) de caisse" : " feuille(s) A4")
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 14
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8

                    Repeater {
                        model: [10, 45, 90, 135]

                        Puce {
                            required property int modelData

                            text: modelData
                            choisie: controleur.nombre === modelData
                            onClicked: controleur.nombre = modelData
                        }
                    }
                }

                Question {
                    numero: "3"
                    texte: "Pour quel vendeur ?"
                    teinte: "#12B76A"
                }
                Text {
                    Layout.fillWidth: true
                    text: "Facultatif. Permet de suivre ce que chaque vendeur a reçu et vendu."
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8

                    Puce {
                        text: "Aucun"
                        choisie: controleur.vendeur === ""
                        onClicked: controleur.vendeur = ""
                    }
                    Repeater {
                        model: controleur.vendeurs

                        Puce {
                            required property string modelData

                            text: modelData
                            choisie: controleur.vendeur === modelData
                            onClicked: controleur.vendeur = modelData
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    ChampTexte {
                        Layout.fillWidth: true
                        libelle: "Ajouter un vendeur"
                        majuscules: true
                        texte: controleur.nouveauVendeur
                        onTexteChanged: controleur.nouveauVendeur = texte
                        valider: () => controleur.creerVendeur()
                    }
                    BoutonIcone {
                        icone: "add"
                        infobulle: "Ajouter le vendeur"
                        onClicked: controleur.creerVendeur()
                    }
                }

                Question {
                    numero: "4"
                    texte: "Nom du lot"
                    teinte: "#2E7CF6"
                }
                ChampTexte {
                    Layout.fillWidth: true
                    libelle: "Nom du lot"
                    aide: "Pour retrouver et réimprimer ce paquet plus tard"
                    texte: controleur.nomLot
                    onTexteChanged: if (texte !== controleur.nomLot)
                                        controleur.nomLot = texte
                }

                Bouton {
                    id: boutonAvance

                    property bool ouvert: false

                    Layout.fillWidth: true
                    text: "Options avancées"
                    Accessible.checkable: true
                    Accessible.checked: ouvert
                    onClicked: ouvert = !ouvert
                    background: null
                    contentItem: RowLayout {
                        Text {
                            Layout.fillWidth: true
                            text: boutonAvance.text
                            color: Theme.primary
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            Accessible.ignored: true
                        }
                        Icone {
                            nom: boutonAvance.ouvert ? "expand_less" : "expand_more"
                            color: Theme.primary
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: boutonAvance.ouvert
                    spacing: 8

                    Text {
                        text: "Longueur du code : " + controleur.longueur
                        color: Theme.onSurface
                        font.pixelSize: 14
                    }
                    Slider {
                        Layout.fillWidth: true
                        from: 4
                        to: 10
                        stepSize: 1
                        snapMode: Slider.SnapAlways
                        value: controleur.longueur
                        onMoved: controleur.longueur = value
                        Accessible.name: "Longueur du code"
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        Repeater {
                            model: ["Chiffres", "Lettres", "Mélange"]

                            Puce {
                                required property string modelData
                                required property int index

                                Layout.fillWidth: true
                                text: modelData
                                choisie: controleur.typeCode === index
                                onClicked: controleur.typeCode = index
                            }
                        }
                    }
                    ChampTexte {
                        Layout.fillWidth: true
                        libelle: "Préfixe"
                        indication: "MR"
                        texte: controleur.prefixe
                        onTexteChanged: controleur.prefixe = texte
                    }
                }

                Erreur {
                    Layout.fillWidth: true
                    visible: message !== ""
                    message: controleur.erreur
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    visible: controleur.enCours
                    spacing: 6

                    ProgressBar {
                        Layout.fillWidth: true
                        value: controleur.nombre > 0 ? controleur.fait / controleur.nombre : 0
                        Accessible.role: Accessible.ProgressBar
                        Accessible.name: "Création des tickets"
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: controleur.fait + " / " + controleur.nombre
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 14
                    }
                }
                GrosBouton {
                    id: boutonCreer

                    Layout.fillWidth: true
                    Layout.bottomMargin: 24
                    visible: !controleur.enCours
                    enabled: controleur.forfait !== ""
                    icone: "bolt"
                    libelle: "Créer " + controleur.nombre + " tickets"
                    couleur: enabled ? "#12B76A" : "#667085"
                    onClicked: controleur.lancer()
                }
            }
        }
    }

    // Le résultat : les cartes ne sont construites que près de l'écran, même pour 600 tickets.
    GridView {
        id: grille

        readonly property int colonnes: Adaptatif.estBureau ? Math.max(1, Math.floor(
                                                                            (width - 24) / 352)) : 1

        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        visible: page.resultat
        clip: true
        model: controleur.resultat
        cellWidth: Math.floor(width / colonnes)
        cellHeight: 100
        header: Erreur {
            width: grille.width
            visible: message !== ""
            height: visible ? implicitHeight + 12 : 0
            message: controleur.erreur
        }
        delegate: Item {
            required property string code
            required property string forfait
            required property string detail

            width: grille.cellWidth
            height: grille.cellHeight

            CarteTicket {
                anchors.fill: parent
                anchors.margins: 6
                code: parent.code
                forfait: parent.forfait
                extra: parent.detail
                statut: "Neuf"
                couleur: "#F79009"
                onCopier: {
                    Kit.copier(code)
                    Kit.toast(page, "Code copie")
                }
            }
        }
        footer: ColumnLayout {
            width: grille.width
            spacing: 12

            GrosBouton {
                Layout.fillWidth: true
                Layout.topMargin: 12
                icone: "picture_as_pdf"
                libelle: "Imprimer — " + controleur.feuillesResultat
                         + (controleur.enRouleau ? " ticket(s)" : " feuille(s)")
                couleur: "#F63D68"
                onClicked: controleur.pdf()
            }
            BoutonSecondaire {
                Layout.fillWidth: true
                icone: "content_copy"
                libelle: "Copier"
                onClicked: {
                    Kit.copier(controleur.codesCopies)
                    Kit.toast(page, "Codes copies")
                }
            }
            BoutonPrincipal {
                Layout.fillWidth: true
                Layout.bottomMargin: 24
                libelle: "Terminer"
                onClicked: page.termine(controleur.nombreCrees)
            }
        }
    }

    Component {
        id: composantApercu

        ApercuPdfPage {}
    }
}
