import QtQuick
import QtQuick.Controls
import Vantrel

// Un tableau de données dans une carte, qui défile de côté sous sa largeur minimale.
Rectangle {
    id: tableau

    property var entetes: []
    // Une liste de rangées (chacune une liste de textes), ou un modèle dont chaque rangée porte le
    // rôle « cellules » et, facultatif, « couleurs » (une couleur par colonne, "" pour celle du
    // texte) : un modèle garde ses rangées d'une lecture à l'autre.
    property var lignes: []
    property real largeurMin: 480
    // Facultative : choisir(indice) quand une rangée est pressée.
    property var choisir: null
    // Les indices des colonnes de nombres, alignées à droite.
    property var colonnesNumeriques: []
    property bool premiereEnGras: false
    // Facultatif : une dernière colonne sans titre, une instance par rangée, créée avec
    // « rangee » (l'objet « model » de la rangée d'un modèle, qui suit ses changements, ou la
    // liste de textes) et « indice ». Le composant les déclare en « required property ».
    property Component actions: null
    property real largeurActions: 96
    // Les rangées se créent en arrière-plan, quelques-unes par image : une longue liste (150
    // ventes) ne bloque plus la fenêtre le temps de toutes les bâtir. Elles apparaissent alors
    // une à une, et un test doit les attendre.
    property bool progressif: false

    readonly property real largeurContenu: Math.max(width, largeurMin)
    readonly property real largeurDonnees: largeurContenu - (actions ? largeurActions : 0)
    readonly property real largeurColonne: entetes.length > 0 ? largeurDonnees / entetes.length : largeurDonnees

    implicitHeight: contenu.implicitHeight
    radius: Theme.rayon
    color: Theme.surfaceContainerLow
    border.color: Theme.outlineVariant
    border.width: 1
    clip: true
    Accessible.role: Accessible.Table

    Flickable {
        id: defilement

        anchors.fill: parent
        contentWidth: tableau.largeurContenu
        contentHeight: contenu.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        ScrollBar.horizontal: ScrollBar { policy: defilement.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        Column {
            id: contenu

            width: tableau.largeurContenu

            Row {
                Repeater {
                    model: tableau.entetes

                    Text {
                        required property string modelData
                        required property int index
                        width: tableau.largeurColonne
                        text: modelData
                        horizontalAlignment: tableau.colonnesNumeriques.includes(index)
                                             ? Text.AlignRight : Text.AlignLeft
                        Accessible.role: Accessible.ColumnHeader
                        Accessible.name: text
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                        leftPadding: 16
                        rightPadding: 8
                        topPadding: 14
                        bottomPadding: 12
                    }
                }
            }

            Repeater {
                model: tableau.lignes

                Loader {
                    id: chargeurLigne

                    required property var model
                    required property int index

                    asynchronous: tableau.progressif
                    sourceComponent: Column {
                        id: ligne

                        readonly property int index: chargeurLigne.index
                        readonly property bool deModele: chargeurLigne.model.cellules !== undefined
                        readonly property var rangee: deModele ? chargeurLigne.model : chargeurLigne.model.modelData
                        readonly property var cellules: deModele ? chargeurLigne.model.cellules : ligne.rangee
                        readonly property var couleurs: deModele ? (chargeurLigne.model.couleurs ?? []) : []

                        Accessible.role: Accessible.Row
                        Accessible.name: cellules[0] ?? ""
                        Accessible.onPressAction: {
                            if (tableau.choisir)
                                tableau.choisir(ligne.index)
                        }

                        TapHandler {
                            enabled: tableau.choisir !== null
                            onTapped: tableau.choisir(ligne.index)
                        }
                        HoverHandler {
                            enabled: tableau.choisir !== null
                            cursorShape: Qt.PointingHandCursor
                        }

                        Rectangle {
                            width: tableau.largeurContenu
                            height: 1
                            color: Theme.outlineVariant
                        }
                        Row {
                            Repeater {
                                model: ligne.cellules

                                Text {
                                    required property var modelData
                                    required property int index
                                    width: tableau.largeurColonne
                                    // À la hauteur des boutons de la rangée, texte centré.
                                    height: Math.max(implicitHeight, caseActions.height)
                                    verticalAlignment: Text.AlignVCenter
                                    text: modelData
                                    horizontalAlignment: tableau.colonnesNumeriques.includes(index)
                                                         ? Text.AlignRight : Text.AlignLeft
                                    Accessible.role: Accessible.Cell
                                    Accessible.name: text
                                    color: ligne.couleurs[index] ? ligne.couleurs[index] : Theme.onSurface
                                    font.pixelSize: 14
                                    font.weight: tableau.premiereEnGras && index === 0
                                                 ? Font.DemiBold : Font.Normal
                                    elide: Text.ElideRight
                                    leftPadding: 16
                                    rightPadding: 8
                                    topPadding: 12
                                    bottomPadding: 12
                                }
                            }
                            Item {
                                id: caseActions

                                visible: tableau.actions !== null
                                width: tableau.actions ? tableau.largeurActions : 0
                                height: childrenRect.height

                                Component.onCompleted: {
                                    if (tableau.actions)
                                        tableau.actions.createObject(caseActions, {
                                            rangee: ligne.rangee,
                                            indice: ligne.index
                                        })
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
