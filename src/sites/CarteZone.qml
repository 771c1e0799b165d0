import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel

// La carte d'une zone dans la liste : sa couleur, son nom (ou son adresse), « hôte:port ».
Bouton {
    id: carte

    required property var zone
    property bool enOuverture: false
    // Vert ou rouge quand l'état distant est connu ; gris sinon.
    property color couleurEtat: Theme.gris
    // Ses recettes gardées sur cet ordinateur ({ aujourdhui, septJours, mois, lecture }), ou
    // undefined.
    property var recettes

    signal reglages()

    implicitHeight: Math.max(84, contentItem.implicitHeight + 28)
    text: zone.titre
    Accessible.description: zone.adresse + (recettes
                            ? ", aujourd'hui " + Kit.argent(recettes.aujourdhui) + " F, 7 jours "
                              + Kit.argent(recettes.septJours) + " F, ce mois "
                              + Kit.argent(recettes.mois) + " F, ventes lues " + recettes.lecture
                            : "")

    background: Rectangle {
        radius: Theme.rayon
        color: Qt.rgba(carte.zone.couleur.r, carte.zone.couleur.g, carte.zone.couleur.b,
                       carte.hovered ? 0.16 : 0.10)
        border.color: carte.zone.couleur
        border.width: 1
    }

    contentItem: RowLayout {
        spacing: 14

        Rectangle {
            Layout.leftMargin: 14
            implicitWidth: 48
            implicitHeight: 48
            radius: 14
            color: carte.zone.couleur

            Icone {
                anchors.centerIn: parent
                nom: "wifi"
                color: "white"
            }
            Rectangle {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: -3
                width: 14
                height: 14
                radius: 7
                color: carte.couleurEtat
                border.color: Theme.surface
                border.width: 2
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: carte.zone.titre
                color: Theme.onSurface
                font.pixelSize: 16
                font.weight: Font.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                Layout.fillWidth: true
                text: carte.zone.adresse
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                elide: Text.ElideRight
            }
            // Ses recettes, puis quand ses ventes ont été lues : de quoi juger un chiffre ancien.
            // Une ligne coupée, s'il le faut, entre les deux chiffres et jamais dans un chiffre.
            Text {
                Layout.fillWidth: true
                Layout.topMargin: 2
                visible: carte.recettes !== undefined
                text: {
                    if (!carte.recettes)
                        return ""
                    const montant = valeur => "<b>" + Kit.argent(valeur).replace(/ /g, "&nbsp;")
                                              + "&nbsp;F</b>"
                    return "Aujourd'hui&nbsp;" + montant(carte.recettes.aujourdhui)
                           + " · 7&nbsp;jours&nbsp;" + montant(carte.recettes.septJours)
                           + " · Ce&nbsp;mois&nbsp;" + montant(carte.recettes.mois)
                }
                textFormat: Text.StyledText
                color: Theme.onSurface
                font.pixelSize: 13
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                visible: carte.recettes !== undefined
                text: carte.recettes ? "Ventes lues " + carte.recettes.lecture : ""
                color: Theme.onSurfaceVariant
                font.pixelSize: 12
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }

        BusyIndicator {
            Layout.rightMargin: 12
            visible: carte.enOuverture
            running: carte.enOuverture
            implicitWidth: 32
            implicitHeight: 32
            Material.accent: carte.zone.couleur
        }
        BoutonIcone {
            Layout.rightMargin: 8
            visible: !carte.enOuverture
            icone: "more_vert"
            infobulle: "Modifier la zone"
            onClicked: carte.reglages()
        }
    }
}
