import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Une carte qui se déplie : l'icône, le titre et un résumé fermée ; le contenu, ouverte.
Rectangle {
    id: section

    property string titre
    property string icone
    property string resume
    property bool ouverte: false
    default property alias contenu: corps.data

    implicitHeight: colonne.implicitHeight
    radius: Theme.rayon
    color: Theme.surfaceContainerLow
    border.color: Theme.outlineVariant
    border.width: 1

    ColumnLayout {
        id: colonne

        width: parent.width
        spacing: 0

        Bouton {
            id: entete

            Layout.fillWidth: true
            implicitHeight: 68
            text: section.titre
            Accessible.description: section.resume
            Accessible.checkable: true
            Accessible.checked: section.ouverte
            onClicked: section.ouverte = !section.ouverte

            background: Rectangle {
                radius: Theme.rayon
                color: Theme.onSurface
                opacity: entete.pressed ? 0.1 : (entete.hovered || entete.visualFocus ? 0.05 : 0)
            }

            contentItem: RowLayout {
                spacing: 14

                Rectangle {
                    Layout.leftMargin: 14
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 12
                    color: Theme.secondaryContainer

                    Icone {
                        anchors.centerIn: parent
                        nom: section.icone
                        color: Theme.onSecondaryContainer
                        taille: 22
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Text {
                        Layout.fillWidth: true
                        text: section.titre
                        color: Theme.onSurface
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: section.resume !== ""
                        text: section.resume
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 13
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                Icone {
                    Layout.rightMargin: 14
                    nom: "expand_more"
                    color: Theme.onSurfaceVariant
                    rotation: section.ouverte ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: 150 } }
                }
            }
        }

        ColumnLayout {
            id: corps

            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            visible: section.ouverte
            spacing: 12
        }
    }
}
