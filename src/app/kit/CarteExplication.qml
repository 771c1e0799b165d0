import QtQuick
import QtQuick.Layouts
import Vantrel

// Une carte d'explication en bas d'un écran : une icône, un titre en gras, puis des paragraphes
// en petit, dans la couleur secondaire.
Rectangle {
    id: carte

    property string titre
    property string icone: "info"
    property var paragraphes: []

    implicitHeight: contenu.implicitHeight + 32
    radius: Theme.rayon
    color: Theme.surfaceContainerLow
    border.color: Theme.outlineVariant

    ColumnLayout {
        id: contenu

        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        RowLayout {
            spacing: 10

            Icone {
                nom: carte.icone
                color: Theme.primary
                taille: 22
            }
            Text {
                Layout.fillWidth: true
                text: carte.titre
                color: Theme.onSurface
                font.pixelSize: 15
                font.weight: Font.Bold
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        Repeater {
            model: carte.paragraphes

            Text {
                required property string modelData

                Layout.fillWidth: true
                text: modelData
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                lineHeight: 1.2
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
