import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// La carte d'un vendeur sur une fenêtre étroite : repliée, son nom, ce qu'il a vendu et ce qu'il
// lui reste ; dépliée, un bloc par montant, avec sa barre des tickets vendus.
Rectangle {
    id: carte

    // Une fiche de VendeursControleur.vendeurs.
    required property var fiche
    property bool deplie: false
    readonly property color violet: "#7A5AF8"

    signal supprimer()

    implicitHeight: colonne.implicitHeight
    radius: Theme.rayon
    color: Theme.surfaceContainerLow
    border.color: Theme.outlineVariant
    border.width: 1

    // Un montant : vendus sur remis et leur valeur, la barre, le stock.
    component Bloc: ColumnLayout {
        id: bloc

        required property var modelData

        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                Layout.preferredWidth: 72
                text: bloc.modelData.montant
                color: Theme.onSurface
                font.pixelSize: 14
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: bloc.modelData.actives + " / " + bloc.modelData.remis + " vendus"
                color: Theme.onSurfaceVariant
                font.pixelSize: 14
                elide: Text.ElideRight
            }
            Text {
                visible: !bloc.modelData.sansTarif
                text: bloc.modelData.valeur
                color: Theme.onSurface
                font.pixelSize: 14
                font.weight: Font.Bold
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 6
            radius: 3
            color: Qt.rgba(carte.violet.r, carte.violet.g, carte.violet.b, 0.18)

            Rectangle {
                width: parent.width * bloc.modelData.fraction
                height: parent.height
                radius: parent.radius
                color: carte.violet
            }
        }
        Text {
            Layout.fillWidth: true
            text: bloc.modelData.restants + " en stock"
                  + (bloc.modelData.sansTarif
                     ? "  ·  montant inconnu, aucun tarif reconnu dans le nom du lot" : "")
            color: Theme.onSurfaceVariant
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }

    ColumnLayout {
        id: colonne

        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            Bouton {
                objectName: "enteteVendeur"
                Layout.fillWidth: true
                implicitHeight: 72
                text: carte.fiche.nom + ", " + carte.fiche.resume + ", "
                      + carte.fiche.restants + " en stock"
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
                        radius: 20
                        color: carte.violet

                        Text {
                            anchors.centerIn: parent
                            text: carte.fiche.initiale
                            color: "white"
                            font.pixelSize: 18
                            font.weight: Font.Bold
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            Layout.fillWidth: true
                            text: carte.fiche.nom
                            color: Theme.onSurface
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            elide: Text.ElideRight
                        }
                        Text {
                            Layout.fillWidth: true
                            text: carte.fiche.resume
                            color: carte.fiche.remis !== 0 ? Theme.onSurface : Theme.onSurfaceVariant
                            font.pixelSize: 13
                            elide: Text.ElideRight
                        }
                    }
                    ColumnLayout {
                        spacing: 0

                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            text: carte.fiche.restants
                            color: Theme.onSurface
                            font.pixelSize: 22
                            font.weight: Font.Bold
                        }
                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            text: "en stock"
                            color: Theme.onSurfaceVariant
                            font.pixelSize: 11
                        }
                    }
                }
            }
            BoutonIcone {
                Layout.rightMargin: 8
                icone: "delete_outline"
                infobulle: "Supprimer ce vendeur"
                onClicked: carte.supprimer()
            }
        }

        // Repliée, la carte n'est que sa tête.
        Loader {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            active: carte.deplie
            visible: active
            sourceComponent: ColumnLayout {
                spacing: 14

                Text {
                    Layout.fillWidth: true
                    visible: carte.fiche.vide
                    text: "Ce vendeur n'a pas encore reçu de tickets."
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Repeater {
                    model: carte.fiche.blocs

                    Bloc {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
