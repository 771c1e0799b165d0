import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// L'onglet des forfaits : un tableau sur une fenêtre large, des cartes sur une étroite.
Item {
    id: onglet

    required property var zone
    required property Donnees donnees
    readonly property alias controleur: controleur
    readonly property var accents: ["#7A5AF8", "#2E7CF6", "#12B76A", "#F79009", "#06AED4",
                                    "#F63D68"]
    readonly property Component composantEditeur: Component {
        ForfaitEditPage {
            onFerme: change => {
                Navigation.pile.pop()
                if (change)
                    onglet.controleur.rafraichir()
            }
        }
    }

    // « forfait » : celui d'une rangée, ou rien pour un nouveau.
    function ouvrir(forfait) {
        Navigation.pile.push(composantEditeur, {
            client: controleur.client,
            forfait: forfait
        })
    }

    ForfaitsControleur {
        id: controleur

        donnees: onglet.donnees
    }

    RaccourciNouveau {
        ecran: onglet
        action: () => onglet.ouvrir(null)
    }
    RaccourciActualiser {
        ecran: onglet
        action: () => controleur.rafraichir()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: colonne.implicitHeight + 112
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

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

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Text {
                        Layout.fillWidth: true
                        text: "Mes forfaits"
                        color: Theme.onSurface
                        font.pixelSize: 22
                        elide: Text.ElideRight
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Ce que vous vendez a vos clients"
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 14
                        elide: Text.ElideRight
                    }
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

            Text {
                Layout.fillWidth: true
                Layout.topMargin: 48
                visible: controleur.forfaits.length === 0
                text: "Aucun forfait. Appuyez sur + pour en créer un."
                color: Theme.onSurfaceVariant
                font.pixelSize: 15
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            TableauSimple {
                Layout.fillWidth: true
                visible: Adaptatif.estBureau && controleur.forfaits.length > 0
                largeurMin: 760
                premiereEnGras: true
                colonnesNumeriques: [1]
                entetes: ["Nom", "Prix", "Validité", "Débit", "Durée max", "Volume max"]
                lignes: controleur.lignes
                choisir: index => onglet.ouvrir(controleur.forfaits[index].forfait)
            }

            Repeater {
                model: Adaptatif.estBureau ? [] : controleur.forfaits

                CarteForfait {
                    required property var modelData
                    required property int index

                    Layout.fillWidth: true
                    nom: modelData.nom
                    detail: modelData.detail
                    prix: modelData.prix
                    accent: onglet.accents[index % onglet.accents.length]
                    onClicked: onglet.ouvrir(modelData.forfait)
                }
            }
        }
    }

    BoutonFlottant {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        libelle: "Nouveau forfait"
        infobulle: "Ctrl+N"
        onClicked: onglet.ouvrir(null)
    }
}
