import QtQuick
import QtQuick.Layouts
import Vantrel

// Une part d'un total : pastille, libellé, montant, et dessous une barre remplie à la fraction.
ColumnLayout {
    id: ligne

    property string libelle
    property string valeur
    property real fraction
    property color couleur: "#12B76A"

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: libelle + " : " + valeur

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Rectangle {
            implicitWidth: 10
            implicitHeight: 10
            radius: 5
            color: ligne.couleur
        }
        Text {
            Layout.fillWidth: true
            text: ligne.libelle
            color: Theme.onSurface
            font.pixelSize: 14
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
        Text {
            text: ligne.valeur
            color: Theme.onSurface
            font.pixelSize: 14
            font.weight: Font.Bold
            Accessible.ignored: true
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 6
        radius: 3
        color: Qt.rgba(ligne.couleur.r, ligne.couleur.g, ligne.couleur.b, 0.16)

        Rectangle {
            width: parent.width * Math.max(0, Math.min(1, ligne.fraction))
            height: parent.height
            radius: parent.radius
            color: ligne.couleur
        }
    }
}
