import QtQuick
import QtQuick.Layouts
import Vantrel

// La tête numérotée d'une question d'un formulaire (éditeur d'un forfait, générateur) : le
// numéro dans un disque de couleur.
RowLayout {
    id: question

    property string numero
    property string texte
    property color teinte

    Layout.fillWidth: true
    Layout.topMargin: 12
    spacing: 12

    // En haut tous deux : un texte qui se replie pendant la mise en page ne décale pas le disque.
    Rectangle {
        Layout.alignment: Qt.AlignTop
        implicitWidth: 28
        implicitHeight: 28
        radius: 14
        color: question.teinte

        Text {
            anchors.centerIn: parent
            text: question.numero
            color: "white"
            font.pixelSize: 14
            font.bold: true
            Accessible.ignored: true
        }
    }
    Text {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        topPadding: 2
        text: question.texte
        color: Theme.onSurface
        font.pixelSize: 17
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: question.numero + ". " + question.texte
    }
}
