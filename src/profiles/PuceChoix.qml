import QtQuick
import Vantrel

// Une puce de choix des questions de l'éditeur : cochée, elle prend la teinte de sa question.
Bouton {
    id: puce

    property string libelle
    property bool choisie: false
    property color teinte: Theme.primary

    implicitHeight: 36
    implicitWidth: etiquette.implicitWidth + 28
    text: libelle
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: choisie

    background: Rectangle {
        radius: 10
        color: puce.choisie ? Qt.alpha(puce.teinte, 0.18)
                            : (puce.hovered ? Theme.surfaceContainerHigh : "transparent")
        border.width: 1
        border.color: puce.choisie ? puce.teinte : Theme.outlineVariant
    }
    contentItem: Text {
        id: etiquette
        text: puce.libelle
        color: puce.choisie ? puce.teinte : Theme.onSurface
        font.pixelSize: 14
        font.weight: puce.choisie ? Font.Medium : Font.Normal
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
