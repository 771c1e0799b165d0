import QtQuick
import QtQuick.Layouts
import Vantrel

// Les recettes de toutes les zones ensemble, tirées des ventes gardées sur cet ordinateur :
// aujourd'hui, sur sept jours et ce mois, sans qu'aucun routeur ait à répondre.
Rectangle {
    id: bandeau

    required property var ensemble

    implicitHeight: contenu.implicitHeight + 28
    radius: Theme.rayon
    color: Theme.surfaceContainerLow
    border.color: Theme.outlineVariant
    border.width: 1
    Accessible.role: Accessible.Grouping
    Accessible.name: "Recettes de toutes les zones"

    ColumnLayout {
        id: contenu

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 8

        Text {
            Layout.fillWidth: true
            text: "Toutes les zones"
            color: Theme.onSurface
            font.pixelSize: 16
            font.weight: Font.Bold
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Repeater {
                model: [
                    { legende: "Aujourd'hui", cle: "aujourdhui" },
                    { legende: "7 jours", cle: "septJours" },
                    { legende: "Ce mois", cle: "mois" }
                ]

                ColumnLayout {
                    required property var modelData

                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0

                    Text {
                        Layout.fillWidth: true
                        text: Kit.argent(bandeau.ensemble[modelData.cle] ?? 0) + " F"
                        color: "#12B76A"
                        font.pixelSize: 20
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.legende + " : " + text
                    }
                    Text {
                        Layout.fillWidth: true
                        text: modelData.legende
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
