import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Les annonces du service, une page chacune, qu'on fait glisser ; des points sous les pages dès
// qu'il y en a deux. La page retenue est celle du contrôleur : on ne la change que du geste (ou
// d'un clic sur son point, faute de doigt sur un bureau).
ColumnLayout {
    id: carrousel

    // Chaque annonce : « texte », « image » et « lien », textes vides quand ils manquent.
    property var annonces: []
    property int index: 0
    readonly property alias liste: liste
    readonly property color violet: "#7A5AF8"
    readonly property color bleu: "#2E7CF6"

    signal indexChoisi(int index)

    spacing: 10

    function montrer() {
        if (liste.currentIndex !== carrousel.index)
            liste.currentIndex = carrousel.index
    }

    onIndexChanged: montrer()

    ListView {
        id: liste

        Layout.fillWidth: true
        implicitHeight: width * 3 / 8 + 76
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

            contentItem: ColumnLayout {
                spacing: 10

                ImageArrondie {
                    Layout.fillWidth: true
                    Layout.preferredHeight: width * 3 / 8
                    visible: page.image !== ""
                    source: page.image
                }
                Item {
                    Layout.fillHeight: true
                    visible: page.image === ""
                }
                RowLayout {
                    Layout.fillWidth: true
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
                Item {
                    Layout.fillHeight: true
                    visible: page.image === ""
                }
            }
            topPadding: 12
            bottomPadding: 12
            leftPadding: 12
            rightPadding: 12
        }
    }

    Row {
        Layout.alignment: Qt.AlignHCenter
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
