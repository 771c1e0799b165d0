import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// L'onglet des clients connectés : leur nombre, la recherche, puis un tableau sur une fenêtre
// large ou des cartes sur une étroite. Le choix d'un client ouvre son écran ; au retour, les
// sessions sont relues.
Item {
    id: onglet

    required property var zone
    required property Donnees donnees
    readonly property alias controleur: controleur
    readonly property bool large: Adaptatif.estBureau
    readonly property color cyan: "#06AED4"
    readonly property Component composantSession: Component {
        SessionPage {
            onFerme: Navigation.pile.pop()
        }
    }

    function ouvrir(indice) {
        const ecran = Navigation.pile.push(composantSession, {
            donnees: onglet.donnees,
            session: controleur.session(indice)
        })
        // Quelle que soit la façon de revenir (retour, Échap, ticket supprimé). Lié à la
        // méthode du contrôleur, le lien part avec lui si la zone se ferme d'abord.
        ecran.StackView.removed.connect(controleur.rafraichir)
    }

    ActifsControleur {
        id: controleur

        donnees: onglet.donnees
    }

    RaccourciActualiser {
        ecran: onglet
        action: () => controleur.rafraichir()
    }

    ColonnesTableau {
        id: colonnesClients

        largeur: liste.width - 32
        premiereEnGras: true
        entetes: ["Utilisateur", "Adresse IP", "Appareil (MAC)", "Connecté depuis"]
        choisir: indice => onglet.ouvrir(indice)
        actions: Component {
            BoutonIcone {
                required property var rangee
                required property int indice

                icone: "chevron_right"
                infobulle: "Ouvrir"
                onClicked: onglet.ouvrir(indice)
            }
        }
    }

    Component {
        id: rangeeClient

        RangeeTableau {
            required index
            required cellules

            x: 16
            width: colonnesClients.largeur
            colonnes: colonnesClients
            encadre: true
            derniere: index === liste.count - 1
        }
    }
    Component {
        id: carteClient

        Bouton {
            id: carte

            required property int index
            required property string utilisateur
            required property string adresse
            required property string duree

            x: 16
            width: liste.width - 32
            implicitHeight: 72
            text: utilisateur
            Accessible.description: adresse + " · " + duree
            onClicked: onglet.ouvrir(index)

            background: Rectangle {
                radius: Theme.rayon
                color: carte.hovered ? Theme.surfaceContainer : Theme.surfaceContainerLow
                border.color: Theme.outlineVariant
                border.width: 1
            }
            contentItem: RowLayout {
                spacing: 14

                Rectangle {
                    Layout.leftMargin: 14
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 20
                    color: Qt.alpha(onglet.cyan, 0.15)

                    Icone {
                        anchors.centerIn: parent
                        nom: "person"
                        color: onglet.cyan
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Text {
                        Layout.fillWidth: true
                        text: carte.utilisateur
                        color: Theme.onSurface
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        Accessible.ignored: true
                    }
                    Text {
                        Layout.fillWidth: true
                        text: carte.adresse + "   ·   " + carte.duree
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 14
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                }
                Icone {
                    Layout.rightMargin: 12
                    nom: "chevron_right"
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }

    Liste {
        id: liste

        anchors.fill: parent
        clip: true
        spacing: onglet.large ? 0 : 8
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: controleur.visibles
        // Sur une fenêtre large, les rangées d'un tableau dont l'en-tête de la liste porte les
        // titres ; sur une étroite, des cartes.
        delegate: onglet.large ? rangeeClient : carteClient

        header: ColumnLayout {
            width: liste.width
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 12
                Layout.topMargin: 16
                spacing: 12

                Icone {
                    nom: "wifi"
                    color: onglet.cyan
                    taille: 32
                }
                Text {
                    text: controleur.total
                    color: Theme.onSurface
                    font.pixelSize: 40
                    font.weight: Font.Bold
                    Accessible.role: Accessible.StaticText
                    Accessible.name: controleur.total + " en ligne"
                }
                Text {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignBaseline
                    text: "en ligne"
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 18
                    elide: Text.ElideRight
                    Accessible.ignored: true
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
            }

            RaccourciRecherche {
                champ: champRecherche
            }
            ChampTexte {
                id: champRecherche

                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                libelle: "Rechercher"
                indication: "Chercher un code, une IP, un appareil"
                icone: "search"
                texte: controleur.recherche
                onTexteChanged: controleur.recherche = texte
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: 40
                Layout.bottomMargin: 16
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                visible: controleur.nombreVisibles === 0
                text: controleur.messageVide
                color: Theme.onSurfaceVariant
                font.pixelSize: 15
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            // Les rangées du tableau suivent ses titres sans écart ; les cartes, après un
            // espace.
            EnteteTableau {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                visible: onglet.large && controleur.nombreVisibles > 0
                colonnes: colonnesClients
                encadre: true
            }
            Item {
                visible: !onglet.large
                implicitHeight: 0
            }
        }

        footer: Item {
            width: liste.width
            height: 24
        }
    }
}
