import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// La liste des zones : le premier écran de l'application.
Page {
    id: page

    readonly property SitesControleur controleur: SitesControleur {
        onZoneOuverte: (client, id) => Navigation.pile.push(composantAccueil, {
            client: client,
            zoneId: id
        })
        onMessage: texte => Kit.toast(page, texte)
    }

    function nouvelleZone() {
        Navigation.pile.push(composantFiche, { zoneId: "" })
    }

    background: Rectangle {
        color: Theme.surface
    }

    header: BarreTitre {
        titre: "Mes zones"
        avantTitre: LogoHalvory {
            hauteur: 26
        }

        BoutonIcone {
            icone: Theme.sombre ? "light_mode" : "dark_mode"
            infobulle: "Mode sombre"
            onClicked: ThemeControleur.sombre = !ThemeControleur.sombre
        }
    }

    RaccourciNouveau {
        ecran: page
        action: page.nouvelleZone
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Le trousseau du système n'a pas pu garder la liste : on le dit, une fois, clairement.
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            visible: !page.controleur.protege
            implicitHeight: avertissement.implicitHeight + 20
            radius: Theme.rayonPetit
            color: Qt.rgba(Theme.orange.r, Theme.orange.g, Theme.orange.b, 0.14)

            RowLayout {
                id: avertissement

                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                spacing: 10

                Icone {
                    nom: "lock_open"
                    color: Theme.orange
                    taille: 20
                }
                Text {
                    Layout.fillWidth: true
                    text: "Le trousseau du système est indisponible : vos zones et les mots de passe des routeurs sont enregistrés sans protection sur cet ordinateur."
                    color: Theme.onSurface
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.controleur.zones.length === 0

            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 12

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 88
                    implicitHeight: 88
                    radius: 44
                    color: Theme.secondaryContainer

                    Icone {
                        anchors.centerIn: parent
                        nom: "router"
                        taille: 44
                        color: Theme.onSecondaryContainer
                    }
                }
                Text {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    text: "Aucune zone enregistrée"
                    color: Theme.onSurface
                    font.pixelSize: 20
                    font.weight: Font.Medium
                    horizontalAlignment: Text.AlignHCenter
                }
                Text {
                    Layout.fillWidth: true
                    text: "Ajoutez votre premier routeur. Le nom que vous donnerez apparaîtra sur les tickets imprimés."
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 14
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.controleur.zones.length > 0
            contentHeight: grille.implicitHeight + 112
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            GrilleAdaptative {
                id: grille

                x: 16
                y: 8
                width: parent.width - 32
                largeurTuile: 360

                Repeater {
                    model: page.controleur.zones

                    CarteZone {
                        required property var modelData

                        zone: modelData
                        enOuverture: page.controleur.enOuverture === modelData.id
                        enabled: page.controleur.enOuverture === ""
                        onClicked: page.controleur.ouvrir(modelData.id)
                        onReglages: Navigation.pile.push(composantFiche, { zoneId: modelData.id })
                    }
                }
            }
        }
    }

    BoutonFlottant {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        icone: "add"
        libelle: "Ajouter"
        infobulle: "Ctrl+N"
        onClicked: page.nouvelleZone()
    }

    Component {
        id: composantFiche

        SiteEditPage {
            onFerme: Navigation.pile.pop()
        }
    }

    Component {
        id: composantAccueil

        HomePage {
            StackView.onRemoved: page.controleur.zoneFermee()
        }
    }
}
