import QtQuick
import Vantrel

// Les titres des colonnes d'un tableau. « encadre » dessine le haut de sa carte, quand les
// rangées sont les délégués d'une liste et non les enfants de TableauSimple.
Item {
    id: entete

    required property ColonnesTableau colonnes
    property bool encadre: false

    implicitWidth: colonnes.largeur
    implicitHeight: titres.implicitHeight
    clip: encadre

    // La carte dépasse vers le bas, où la coupe la cache : seuls ses coins du haut se voient.
    Rectangle {
        visible: entete.encadre
        anchors.fill: parent
        anchors.bottomMargin: -radius - 1
        radius: Theme.rayon
        color: Theme.surfaceContainerLow
        border.color: Theme.outlineVariant
        border.width: 1
    }

    Row {
        id: titres

        Repeater {
            model: entete.colonnes.entetes

            Text {
                required property string modelData
                required property int index
                width: entete.colonnes.largeurColonne
                text: modelData
                horizontalAlignment: entete.colonnes.colonnesNumeriques.includes(index)
                                     ? Text.AlignRight : Text.AlignLeft
                Accessible.role: Accessible.ColumnHeader
                Accessible.name: text
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                leftPadding: 16
                rightPadding: 8
                topPadding: 14
                bottomPadding: 12
            }
        }
    }
}
