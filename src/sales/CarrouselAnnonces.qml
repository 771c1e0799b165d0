import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Les annonces du service, une page chacune, qu'on fait glisser ; des points sous les pages dès
// qu'il y en a deux. La page retenue est celle du contrôleur : on ne la change que du geste (ou
// d'un clic sur son point, faute de doigt sur un bureau).
// Pas une disposition : la hauteur des pages suit la largeur reçue, ce qu'une disposition imbriquée
// perdrait (changement arrivé pendant sa propre disposition).
Item {
    id: carrousel

    // Chaque annonce : « texte », « image » et « lien », textes vides quand ils manquent.
    property var annonces: []
    property int index: 0
    readonly property alias liste: liste
    readonly property color violet: "#7A5AF8"
    readonly property color bleu: "#2E7CF6"

    signal indexChoisi(int index)

    implicitHeight: liste.height + (points.visible ? points.height + 10 : 0)

    function montrer() {
        if (liste.currentIndex !== carrousel.index)
            liste.currentIndex = carrousel.index
    }

    onIndexChanged: montrer()

    ListView {
        id: liste

        width: carrousel.width
        height: carrousel.width * 3 / 8 + 76
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 250
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        spacing: 12
        model: carrousel.annonces
        // Une liste remplacée repart de sa première page : la page retenue y revient.
        onCountChanged: carrousel.montrer()
        onMovementEnded: carrousel.indexChoisi(currentIndex)

        delegate: Bouton {
            id: page

            required property var modelData
            required property int index
            readonly property string image: modelData.image ?? ""
            readonly property string lien: modelData.lien ?? ""

            width: liste.width
            height: liste.height
            enabled: lien !== ""
            text: modelData.texte ?? ""
            // Sans lien, la page n'est qu'un texte à lire.
            Accessible.role: lien !== "" ? Accessible.Link : Accessible.StaticText
            onClicked: Kit.ouvrirLien(lien)

            background: Rectangle {
                radius: Theme.rayon
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Qt.rgba(carrousel.violet.r, carrousel.violet.g, carrousel.violet.b, 0.16) }
                    GradientStop { position: 1; color: Qt.rgba(carrousel.bleu.r, carrousel.bleu.g, carrousel.bleu.b, 0.16) }
                }
                border.width: page.hovered ? 1 : 0
                border.color: Qt.rgba(carrousel.violet.r, carrousel.violet.g, carrousel.violet.b, 0.4)
            }

            contentItem: Item {
                ImageArrondie {
                    id: illustration

                    width: parent.width
                    height: page.image !== "" ? width * 3 / 8 : 0
                    visible: page.image !== ""
                    source: page.image
                    fondGauche: Qt.tint(Theme.surface, Qt.rgba(carrousel.violet.r, carrousel.violet.g, carrousel.violet.b, 0.16))
                    fondDroite: Qt.tint(Theme.surface, Qt.rgba(carrousel.bleu.r, carrousel.bleu.g, carrousel.bleu.b, 0.16))
                }
                // Sous l'image, ou au milieu de la carte quand il n'y en a pas.
                RowLayout {
                    width: parent.width
                    y: page.image !== "" ? illustration.height + (parent.height - illustration.height - height) / 2
                                         : (parent.height - height) / 2
                    spacing: 10

                    Icone {
                        nom: "campaign"
                        color: carrousel.violet
                        taille: 22
                    }
                    Text {
                        Layout.fillWidth: true
                        text: page.text
                        color: Theme.onSurface
                        font.pixelSize: 15
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                    Icone {
                        visible: page.lien !== ""
                        nom: "open_in_new"
                        color: carrousel.bleu
                        taille: 20
                    }
                }
            }
            topPadding: 12
            bottomPadding: 12
            leftPadding: 12
            rightPadding: 12
        }
    }

    Row {
        id: points

        anchors.top: liste.bottom
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        visible: carrousel.annonces.length >= 2
        spacing: 6

        Repeater {
            model: carrousel.annonces.length

            Bouton {
                id: point

                required property int index
                readonly property bool courant: index === liste.currentIndex

                width: courant ? 24 : 8
                height: 8
                text: "Annonce " + (index + 1) + " sur " + carrousel.annonces.length
                Accessible.checkable: true
                Accessible.checked: courant
                onClicked: carrousel.indexChoisi(index)

                background: Rectangle {
                    radius: 4
                    color: carrousel.violet
                    opacity: point.courant ? 1 : 0.3

                    Behavior on opacity {
                        NumberAnimation { duration: 200 }
                    }
                }

                Behavior on width {
                    NumberAnimation { duration: 200 }
                }
            }
        }
    }
}
