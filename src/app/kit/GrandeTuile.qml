import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Une tuile de chiffre : dégradé de la couleur vers la même couleur assombrie de 28 %.
Bouton {
    id: tuile

    property string icone
    property string valeur
    property string unite
    property string legende
    property color couleur: Theme.bleu
    // Facultative : sans action, la tuile ne réagit pas.
    property var agir: null

    readonly property color fonce: Qt.rgba(couleur.r * 0.72, couleur.g * 0.72, couleur.b * 0.72, couleur.a)

    implicitWidth: 240
    implicitHeight: 128
    enabled: agir !== null
    hoverEnabled: enabled
    padding: 16
    text: legende + " : " + valeur + (unite !== "" ? " " + unite : "")
    // Sans action, la tuile n'est qu'un chiffre à lire.
    Accessible.role: agir !== null ? Accessible.Button : Accessible.StaticText

    background: Rectangle {
        radius: Theme.rayon
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: tuile.couleur }
            GradientStop { position: 1; color: tuile.fonce }
        }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "white"
            opacity: tuile.pressed ? 0.14 : (tuile.hovered ? 0.06 : 0)
        }
    }

    contentItem: ColumnLayout {
        spacing: 8

        Rectangle {
            implicitWidth: 40
            implicitHeight: 40
            radius: 12
            color: Qt.rgba(1, 1, 1, 0.2)

            Icone {
                anchors.centerIn: parent
                nom: tuile.icone
                color: "white"
                taille: 22
            }
        }

        Row {
            spacing: 4
            Layout.fillWidth: true

            Text {
                text: tuile.valeur
                color: "white"
                font.pixelSize: 28
                font.weight: Font.Bold
            }
            Text {
                visible: tuile.unite !== ""
                anchors.baseline: parent.children[0].baseline
                text: tuile.unite
                color: Qt.rgba(1, 1, 1, 0.85)
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
        }

        Text {
            Layout.fillWidth: true
            text: tuile.legende
            color: Qt.rgba(1, 1, 1, 0.9)
            font.pixelSize: 13
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    onClicked: if (agir) agir()
}
