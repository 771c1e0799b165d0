import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel

// La carte d'un groupe de tickets : repliée, son nom et ce qu'il reste en stock ; dépliée, ses
// chiffres, ses actions et, groupe ouvert, ses premiers codes (un tableau sur une fenêtre large,
// des cartes sur une étroite). Les rôles du modèle des groupes arrivent par les propriétés
// requises.
Rectangle {
    id: carte

    required property string cle
    required property string genre
    required property string couleur
    required property string icone
    required property int nombre
    required property int enStock
    required property int vendus
    required property real resteAFaire
    required property string sousTitre
    required property bool ouvert
    required property int autres

    // Les codes montrés du groupe ouvert (un modèle), rien sinon.
    property var codes: null
    property bool large: false
    // Un groupe ouvert montre d'emblée ce qu'il contient.
    property bool deplie: ouvert

    readonly property bool administrateurs: genre === "administrateurs"

    signal basculer()
    signal imprimer()
    signal supprimer()
    signal creerCompte()
    signal copier(string code)
    signal supprimerCode(string id, string code)

    implicitHeight: colonne.implicitHeight
    radius: Theme.rayon
    color: Theme.surfaceContainerLow
    border.color: Theme.outlineVariant
    border.width: 1

    // Un bouton d'action de la carte : icône et libellé de sa couleur.
    component BoutonCarte: Bouton {
        id: bouton

        property string icone
        property color teinte: Theme.primary

        implicitHeight: 40
        implicitWidth: rangee.implicitWidth + 28

        background: Rectangle {
            radius: height / 2
            color: bouton.teinte
            opacity: bouton.pressed ? 0.16 : (bouton.hovered || bouton.visualFocus ? 0.08 : 0)
        }
        contentItem: Item {
            RowLayout {
                id: rangee

                anchors.centerIn: parent
                spacing: 6

                Icone {
                    nom: bouton.icone
                    color: bouton.teinte
                    taille: 20
                }
                Text {
                    text: bouton.text
                    color: bouton.teinte
                    font.pixelSize: 14
                    font.weight: Font.Medium
                }
            }
        }
    }

    // Une valeur sur sa légende, au centre de sa part de la rangée.
    component Chiffre: Item {
        id: chiffre

        property string valeur
        property string legende
        property color teinte

        implicitHeight: pile.implicitHeight
        implicitWidth: pile.implicitWidth

        Column {
            id: pile

            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 2

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: chiffre.valeur
                color: Theme.onSurface
                font.pixelSize: 20
                font.weight: Font.Bold
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: chiffre.legende
                color: chiffre.teinte
                font.pixelSize: 12
            }
        }
    }

    ColumnLayout {
        id: colonne

        width: parent.width
        spacing: 0

        Bouton {
            objectName: "enteteLot"
            Layout.fillWidth: true
            implicitHeight: 64
            text: carte.cle + ", " + carte.sousTitre
            Accessible.role: Accessible.Button
            Accessible.description: carte.deplie ? "Replier" : "Déplier"
            onClicked: carte.deplie = !carte.deplie

            background: Rectangle {
                radius: Theme.rayon
                color: Theme.onSurface
                opacity: parent.pressed ? 0.08 : (parent.hovered ? 0.04 : 0)
            }
            contentItem: RowLayout {
                spacing: 12

                Rectangle {
                    Layout.leftMargin: 16
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 12
                    color: Qt.rgba(Qt.color(carte.couleur).r, Qt.color(carte.couleur).g,
                                   Qt.color(carte.couleur).b, 0.14)

                    Icone {
                        anchors.centerIn: parent
                        nom: carte.icone
                        color: carte.couleur
                        taille: 22
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Text {
                        Layout.fillWidth: true
                        text: carte.cle
                        color: Theme.onSurface
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        Layout.fillWidth: true
                        text: carte.sousTitre
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 13
                        elide: Text.ElideRight
                    }
                }
                Text {
                    visible: !carte.administrateurs
                    text: Kit.argent(carte.resteAFaire) + " F"
                    color: carte.couleur
                    font.pixelSize: 15
                    font.weight: Font.Bold
                }
                Icone {
                    Layout.rightMargin: 12
                    nom: carte.deplie ? "expand_less" : "expand_more"
                    color: Theme.onSurfaceVariant
                }
            }
        }

        // Repliée, la carte n'est que sa tête : la liste en crée et en détruit à chaque
        // défilement et à chaque touche de la recherche.
        Loader {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            active: carte.deplie
            visible: active
            sourceComponent: corps
        }
    }

    Component {
        id: corps

        ColumnLayout {
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                visible: !carte.administrateurs
                spacing: 8

                Chiffre {
                    valeur: carte.enStock
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    legende: "En stock"
                    teinte: Theme.onSurfaceVariant
                }
                Chiffre {
                    valeur: carte.vendus
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    legende: "Vendus"
                    teinte: carte.couleur
                }
                Chiffre {
                    valeur: Kit.argent(carte.resteAFaire) + " F"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    legende: "Reste à faire"
                    teinte: Theme.onSurfaceVariant
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                BoutonCarte {
                    visible: carte.genre === "lot"
                    icone: "picture_as_pdf"
                    text: "Imprimer"
                    onClicked: carte.imprimer()
                }
                BoutonCarte {
                    visible: carte.administrateurs
                    icone: "person_add"
                    text: "Créer un compte administrateur"
                    onClicked: carte.creerCompte()
                }
                Item {
                    Layout.fillWidth: true
                }
                BoutonCarte {
                    visible: !carte.administrateurs
                    icone: "delete"
                    teinte: Theme.rouge
                    text: "Supprimer"
                    onClicked: carte.supprimer()
                }
            }

            BoutonCarte {
                objectName: "voirCodes"
                icone: carte.ouvert ? "unfold_less" : "list"
                text: carte.ouvert ? "Masquer les codes" : "Voir les " + carte.nombre + " codes"
                onClicked: carte.basculer()
            }

            Loader {
                Layout.fillWidth: true
                active: carte.ouvert && carte.large && carte.codes !== null
                visible: active
                sourceComponent: tableau
            }

            Repeater {
                model: carte.ouvert && !carte.large ? carte.codes : null

                CarteTicket {
                    required property var model

                    Layout.fillWidth: true
                    code: model.code
                    forfait: model.forfait
                    extra: model.detail
                    statut: model.etat
                    couleur: model.couleurEtat
                    occupe: model.occupe
                    supprimer: () => carte.supprimerCode(model.cle, model.code)
                    onCopier: carte.copier(model.code)
                }
            }

            Text {
                Layout.fillWidth: true
                visible: carte.ouvert && carte.autres > 0
                text: "... et " + carte.autres + " autres"
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    Component {
        id: tableau

        TableauSimple {
            largeurMin: 640
            premiereEnGras: true
            entetes: ["Code", "Forfait", "Détail", "État"]
            lignes: carte.codes
            actions: Component {
                Item {
                    id: actionsCode

                    required property var rangee
                    required property int indice

                    implicitWidth: 96
                    implicitHeight: 44

                    BusyIndicator {
                        anchors.centerIn: parent
                        visible: actionsCode.rangee.occupe
                        running: visible
                        implicitWidth: 28
                        implicitHeight: 28
                        Material.accent: carte.couleur
                    }
                    Row {
                        anchors.centerIn: parent
                        visible: !actionsCode.rangee.occupe

                        BoutonIcone {
                            icone: "content_copy"
                            infobulle: "Copier"
                            onClicked: carte.copier(actionsCode.rangee.code)
                        }
                        BoutonIcone {
                            icone: "delete"
                            infobulle: "Supprimer"
                            couleur: Theme.rouge
                            onClicked: carte.supprimerCode(actionsCode.rangee.cle,
                                                           actionsCode.rangee.code)
                        }
                    }
                }
            }
        }
    }
}
