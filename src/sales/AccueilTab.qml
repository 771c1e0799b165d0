import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Le tableau de bord d'une zone ouverte : le routeur, les quatre chiffres du jour, les annonces,
// les sept derniers jours et l'entrée vers le générateur. Tout se lit dans les données déjà
// rangées ; seul le détail d'une période filtre les ventes, quand on l'ouvre.
Item {
    id: onglet

    required property var zone
    required property Donnees donnees
    // Facultative : l'accueil qui porte l'onglet, pour passer à un autre onglet.
    property var allerVers: null
    readonly property alias controleur: controleur
    readonly property alias feuille: feuille
    readonly property alias defilement: defilement
    readonly property bool large: Adaptatif.estBureau

    function aller(index) {
        if (onglet.allerVers)
            onglet.allerVers(index)
    }

    function ouvrirDetail(detail) {
        feuille.detail = detail
        feuille.open()
    }

    function creerTickets() {
        generateur.ouvrir()
    }

    AccueilControleur {
        id: controleur

        donnees: onglet.donnees
        fenetre: onglet.Window.window
    }

    RaccourciActualiser {
        ecran: onglet
        action: () => controleur.rafraichir()
    }

    Flickable {
        id: defilement

        anchors.fill: parent
        clip: true
        contentHeight: colonne.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColonneCentree {
            id: colonne

            y: 16
            x: 16
            width: defilement.width - 32
            largeurMax: 880

            RowLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    text: onglet.donnees ? onglet.donnees.nomZone : ""
                    color: Theme.onSurface
                    font.pixelSize: 22
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                BoutonIcone {
                    icone: "refresh"
                    infobulle: "Actualiser (F5)"
                    enabled: !controleur.enRafraichissement
                    onClicked: controleur.rafraichir()
                }
                BoutonReglages {
                    zone: onglet.zone
                    donnees: onglet.donnees
                }
                BoutonIcone {
                    icone: "logout"
                    infobulle: "Changer de zone"
                    // L'accueil de la zone est l'écran du dessus : le quitter ramène à la liste.
                    onClicked: Navigation.pile.pop()
                }
            }

            BandeauRouteur {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.bottomMargin: 4
                carte: controleur.carte
                version: controleur.version
                uptime: controleur.uptime
                cpu: controleur.cpu
                dateHeure: controleur.dateHeure
            }

            Erreur {
                Layout.fillWidth: true
                visible: message !== ""
                message: onglet.donnees ? onglet.donnees.erreur : ""
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                visible: controleur.chargement
                spacing: 10

                BusyIndicator {
                    implicitWidth: 20
                    implicitHeight: 20
                    running: parent.visible
                }
                Text {
                    Layout.fillWidth: true
                    text: "Chargement des tickets et des ventes..."
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 13
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 12

                GrandeTuile {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icone: "people"
                    valeur: onglet.donnees ? onglet.donnees.nbActifs : 0
                    legende: "Connectés"
                    couleur: "#2E7CF6"
                    agir: () => onglet.aller(1)
                }
                GrandeTuile {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icone: "confirmation_number"
                    valeur: onglet.donnees ? onglet.donnees.jamaisUtilises : 0
                    legende: "Tickets neufs"
                    couleur: "#F79009"
                    agir: () => onglet.aller(2)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                GrandeTuile {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icone: "today"
                    valeur: Kit.argent(onglet.donnees ? onglet.donnees.aujourdhui : 0)
                    unite: "F"
                    legende: "Aujourd'hui"
                    couleur: "#12B76A"
                    agir: () => onglet.ouvrirDetail(controleur.detailAujourdhui())
                }
                GrandeTuile {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icone: "calendar_month"
                    valeur: Kit.argent(onglet.donnees ? onglet.donnees.mois : 0)
                    unite: "F"
                    legende: "Ce mois"
                    couleur: "#7A5AF8"
                    agir: () => onglet.ouvrirDetail(controleur.detailMois())
                }
            }

            CarrouselAnnonces {
                Layout.fillWidth: true
                Layout.topMargin: 4
                visible: controleur.annonces.length > 0
                annonces: controleur.annonces
                index: controleur.indexAnnonce
                onIndexChoisi: index => controleur.indexAnnonce = index
            }

            Titre {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.leftMargin: 8
                texte: "7 derniers jours"
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: histogramme.height + 32
                radius: Theme.rayon
                color: Theme.surfaceContainerLow

                Histogramme {
                    id: histogramme

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 16
                    barres: controleur.barres
                    couleur: "#12B76A"
                    hauteurTotale: 150
                    formateur: valeur => Kit.kilo(valeur)
                    toucher: indice => onglet.ouvrirDetail(controleur.detailJour(indice))
                }
            }

            GrosBouton {
                Layout.fillWidth: true
                Layout.topMargin: 8
                icone: "add"
                libelle: "Créer des tickets"
                couleur: "#F79009"
                onClicked: onglet.creerTickets()
            }
        }
    }

    FeuilleDetail {
        id: feuille
    }

    LanceurGenerateur {
        id: generateur

        donnees: onglet.donnees
        onCrees: controleur.rafraichir()
    }
}
