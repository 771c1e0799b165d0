import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// L'accueil d'une zone ouverte : six onglets, en barre du bas sur une fenêtre étroite et en rail
// latéral sur une fenêtre large. Le tableau de bord est construit à l'ouverture, les autres à
// leur première visite ; chacun garde ensuite son état.
Ecran {
    id: page

    // Le client connecté, que l'accueil prend, et la zone telle que la liste l'a ouverte.
    required property RouterOsClient client
    required property var zone
    readonly property bool large: Adaptatif.estBureau
    readonly property Donnees donnees: controleur.donnees
    readonly property alias controleur: controleur
    // L'avertissement du mode d'appareil, fermé pour cette ouverture de la zone.
    property bool avertissementFerme: false

    title: donnees ? donnees.nomZone : ""

    Component.onCompleted: Navigation.accueil = page
    Component.onDestruction: {
        if (Navigation.accueil === page)
            Navigation.accueil = null
    }

    HomeControleur {
        id: controleur

        client: page.client
        zone: page.zone
    }

    // Échap et le retour reviennent d'abord aux onglets précédents.
    function peutFermer() {
        return !controleur.retour()
    }

    function aller(index) {
        controleur.aller(index)
    }

    // Ctrl+1 à Ctrl+6 : les onglets dans leur ordre, tant que l'accueil est l'écran affiché.
    Instantiator {
        model: 6

        Shortcut {
            required property int index

            sequence: "Ctrl+" + (index + 1)
            context: Qt.WindowShortcut
            enabled: page.visible
            onActivated: page.aller(index)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Au-dessus des onglets : sans planificateur, aucun ticket n'expire, quel que soit
        // l'onglet ouvert.
        Avis {
            objectName: "avertissementAppareil"
            Layout.fillWidth: true
            Layout.margins: 12
            visible: texte !== "" && !page.avertissementFerme
            ton: Avis.Avertissement
            texte: page.donnees ? page.donnees.avertissementAppareil : ""
            fermer: () => page.avertissementFerme = true
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            RailOnglets {
                objectName: "rail"
                Layout.fillHeight: true
                visible: page.large
                onglets: controleur.onglets
                courant: controleur.onglet
                onChoisi: index => controleur.aller(index)
            }
            Rectangle {
                Layout.fillHeight: true
                implicitWidth: 1
                visible: page.large
                color: Theme.outlineVariant
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                StackLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    currentIndex: controleur.onglet

                    // Dans l'ordre des onglets. Le tableau de bord est construit d'emblée : ses
                    // minuteries relisent la zone pour tous les onglets, même quand un autre est
                    // montré. Les autres le sont à leur première visite et gardent ensuite leur
                    // état quand on passe de l'un à l'autre.
                    AccueilTab {
                        zone: page.zone
                        donnees: page.donnees
                        allerVers: index => page.aller(index)
                    }
                    OngletDiffere {
                        visite: controleur.onglet === 1
                        sourceComponent: ActiveTab {
                            zone: page.zone
                            donnees: page.donnees
                        }
                    }
                    OngletDiffere {
                        visite: controleur.onglet === 2
                        sourceComponent: VouchersTab {
                            zone: page.zone
                            donnees: page.donnees
                        }
                    }
                    OngletDiffere {
                        visite: controleur.onglet === 3
                        sourceComponent: ForfaitsTab {
                            zone: page.zone
                            donnees: page.donnees
                        }
                    }
                    OngletDiffere {
                        visite: controleur.onglet === 4
                        sourceComponent: VentesTab {
                            zone: page.zone
                            donnees: page.donnees
                        }
                    }
                    OngletDiffere {
                        visite: controleur.onglet === 5
                        sourceComponent: VendeursTab {
                            zone: page.zone
                            donnees: page.donnees
                        }
                    }
                }

                BarreOnglets {
                    objectName: "barre"
                    Layout.fillWidth: true
                    visible: !page.large
                    onglets: controleur.onglets
                    courant: controleur.onglet
                    onChoisi: index => controleur.aller(index)
                }
            }
        }
    }
}
