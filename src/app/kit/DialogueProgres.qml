import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel

// La boîte d'un lot en cours : ni clic à côté, ni Échap, ni retour ne la ferment ; elle se ferme
// quand le lot se termine.
Boite {
    id: dialogue

    // Un objet « Progression » (ou ce qui en a les propriétés).
    property var progression: null

    readonly property int fait: progression ? progression.fait : 0
    readonly property int total: progression ? progression.total : 0

    visible: progression !== null && progression.actif
    closePolicy: Popup.NoAutoClose

    contentItem: ColumnLayout {
        spacing: 16

        Text {
            Layout.fillWidth: true
            text: dialogue.progression ? dialogue.progression.titre : ""
            Accessible.role: Accessible.Heading
            Accessible.name: text
            color: Theme.onSurface
            font.pixelSize: 20
            wrapMode: Text.Wrap
        }
        ProgressBar {
            Layout.fillWidth: true
            from: 0
            to: Math.max(1, dialogue.total)
            value: dialogue.fait
            Material.accent: Theme.primary
        }
        Text {
            Layout.alignment: Qt.AlignRight
            text: dialogue.fait + " / " + dialogue.total
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: Theme.onSurfaceVariant
            font.pixelSize: 14
        }
    }
}
