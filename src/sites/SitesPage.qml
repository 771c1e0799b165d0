import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// La liste des zones : le premier écran de l'application.
Ecran {
    id: page

    readonly property alias controleur: controleur

    title: "Mes zones"

    SitesControleur {
        id: controleur

        // L'accueil prend le client pendant sa création, avant le retour du signal.
        onZoneOuverte: (client, zone) => Navigation.pile.push(composantAccueil, {
            client: client,
            zone: zone
        })
        onCertificatAVerifier: id => Navigation.pile.push(composantFiche, {
            zoneId: id,
            testerAuDebut: true
        })
        onMessage: texte => Kit.toast(page, texte)
    }

    RecettesZones {
        id: recettesZones
    }
    Component.onCompleted: recettesZones.recharger()
    // De retour d'une zone, ses ventes viennent d'être gardées.
    StackView.onActivated: recettesZones.recharger()

    Connections {
        target: Store
        function onRevisionChanged() { recettesZones.recharger() }
    }

    function nouvelleZone() {
        Navigation.pile.push(composantFiche, { zoneId: "" })
    }

    header: BarreTitre {
        titre: page.title
        avantTitre: LogoHalvory {
            hauteur: 26
        }

        BoutonIcone {
            icone: Theme.sombre ? "light_mode" : "dark_mode"
            infobulle: "Mode sombre"
            onClicked: ThemeControleur.sombre = !ThemeControleur.sombre
        }
        BoutonIcone {
            visible: ServiceComptes.configure
            icone: "person"
            infobulle: "Mon abonnement"
            onClicked: Navigation.pile.push(composantCompte)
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
        Avis {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            visible: !controleur.protege
            ton: Avis.Avertissement
            icone: "lock_open"
            texte: "Le trousseau du système est indisponible : vos zones et les mots de passe des routeurs sont enregistrés sans protection sur cet ordinateur."
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: controleur.zones.length === 0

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
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    text: "Aucune zone enregistrée"
                    color: Theme.onSurface
                    font.pixelSize: 20
                    font.weight: Font.Medium
                    horizontalAlignment: Text.AlignHCenter
                }
                Text {
                    Layout.fillWidth: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    text: "Ajoutez votre premier routeur. Le nom que vous donnerez apparaîtra sur les tickets imprimés."
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 14
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                BoutonSecondaire {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    icone: "play_circle_outline"
                    libelle: "Essayer avec un routeur de démonstration"
                    occupe: controleur.enOuverture !== ""
                    onClicked: controleur.essayerDemonstration()
                }
            }
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: controleur.zones.length > 0
            contentHeight: grille.y + grille.implicitHeight + 112
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            // Pour qui tient plusieurs zones.
            BandeauRecettes {
                id: bandeau

                x: 16
                y: 8
                width: parent.width - 32
                visible: recettesZones.nombreZones >= 2
                ensemble: recettesZones.ensemble
            }

            GrilleAdaptative {
                id: grille

                x: 16
                y: bandeau.visible ? bandeau.y + bandeau.height + 12 : 8
                width: parent.width - 32
                largeurTuile: 360

                Repeater {
                    model: controleur.zones

                    CarteZone {
                        required property var modelData

                        zone: modelData
                        recettes: recettesZones.parZone[modelData.id]
                        couleurEtat: {
                            const etat = controleur.etats[modelData.id]
                            return etat === "en_ligne" ? Theme.vert
                                 : etat === "hors_ligne" ? Theme.rouge : Theme.gris
                        }
                        enOuverture: controleur.enOuverture === modelData.id
                        enabled: controleur.enOuverture === ""
                        onClicked: controleur.ouvrir(modelData.id)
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
            onDemonstrationDemandee: {
                Navigation.pile.pop()
                page.controleur.essayerDemonstration()
            }
        }
    }

    Component {
        id: composantAccueil

        // « page » et non « controleur » : dans l'accueil, ce nom est celui de son propre
        // contrôleur.
        HomePage {
            StackView.onRemoved: page.controleur.zoneFermee()
        }
    }

    Component {
        id: composantCompte

        MonComptePage {}
    }
}
