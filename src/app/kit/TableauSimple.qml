import QtQuick
import QtQuick.Controls
import Vantrel

// Un tableau de données dans une carte, qui défile de côté sous sa largeur minimale. Il bâtit
// toutes ses rangées : au-delà de quelques dizaines, une liste pose plutôt EnteteTableau et
// RangeeTableau dans sa ListView.
Rectangle {
    id: tableau

    property alias entetes: geometrie.entetes
    // Une liste de rangées (chacune une liste de textes), ou un modèle dont chaque rangée porte le
    // rôle « cellules » et, facultatif, « couleurs » (une couleur par colonne, "" pour celle du
    // texte) : un modèle garde ses rangées d'une lecture à l'autre.
    property var lignes: []
    property real largeurMin: 480
    property alias choisir: geometrie.choisir
    property alias colonnesNumeriques: geometrie.colonnesNumeriques
    property alias premiereEnGras: geometrie.premiereEnGras
    property alias actions: geometrie.actions
    property alias largeurActions: geometrie.largeurActions
    readonly property alias colonnes: geometrie

    implicitHeight: contenu.implicitHeight
    radius: Theme.rayon
    color: Theme.surfaceContainerLow
    border.color: Theme.outlineVariant
    border.width: 1
    clip: true
    Accessible.role: Accessible.Table

    ColonnesTableau {
        id: geometrie

        largeur: Math.max(tableau.width, tableau.largeurMin)
    }

    Flickable {
        id: defilement

        anchors.fill: parent
        contentWidth: geometrie.largeur
        contentHeight: contenu.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        ScrollBar.horizontal: ScrollBar { policy: defilement.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        Column {
            id: contenu

            width: geometrie.largeur

            EnteteTableau {
                colonnes: geometrie
            }

            Repeater {
                model: tableau.lignes

                RangeeTableau {
                    required property var model
                    required index
                    readonly property bool deModele: model.cellules !== undefined

                    width: geometrie.largeur
                    colonnes: geometrie
                    rangee: deModele ? model : model.modelData
                    cellules: deModele ? model.cellules : model.modelData
                    couleurs: deModele ? (model.couleurs ?? []) : []
                }
            }
        }
    }
}
