import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Vantrel

// La carte d'un ticket : bande colorée, code en grand, forfait et état.
Rectangle {
    id: carte

    property string code
    property string forfait
    property string extra
    property string statut
    property color couleur: Theme.orange
    property bool occupe: false
    // Facultative : sans elle, pas de bouton de suppression.
    property var supprimer: null

    signal copier()

    implicitHeight: 88
    implicitWidth: 360
    radius: Theme.rayonPetit
    color: "transparent"
    Accessible.role: Accessible.StaticText
    Accessible.name: code + ", " + (extra === "" ? forfait : forfait + ", " + extra) + ", " + statut

    // La bande : un arrondi de la couleur que le corps de la carte recouvre, sauf à gauche.
    Rectangle {
        width: 2 * parent.radius
        height: parent.height
        radius: parent.radius
        color: carte.couleur
    }

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 5
        radius: parent.radius
        color: Theme.surfaceContainerLow

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            spacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: carte.code
                    color: Theme.onSurface
                    font.pixelSize: 22
                    font.weight: Font.Bold
                    font.letterSpacing: 3
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: carte.extra === "" ? carte.forfait : carte.forfait + "  ·  " + carte.extra
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: carte.statut
                    color: carte.couleur
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
            }

            BusyIndicator {
                visible: carte.occupe
                running: carte.occupe
                implicitWidth: 32
                implicitHeight: 32
                Material.accent: carte.couleur
            }
            BoutonIcone {
                visible: !carte.occupe
                icone: "content_copy"
                infobulle: "Copier"
                onClicked: carte.copier()
            }
            BoutonIcone {
                visible: !carte.occupe && carte.supprimer !== null
                icone: "delete"
                infobulle: "Supprimer"
                couleur: Theme.rouge
                onClicked: carte.supprimer()
            }
        }
    }
}
