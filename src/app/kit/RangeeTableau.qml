import QtQuick
import Vantrel

// Une rangée de tableau : la ligne qui la sépare de la précédente, une case par colonne et,
// facultative, celle des actions. « encadre » dessine sa part de la carte (les bords, et le bas
// arrondi pour la dernière), quand elle est le délégué d'une liste.
Item {
    id: ligne

    required property ColonnesTableau colonnes
    property int index: -1
    property var cellules: []
    // Une couleur par colonne, "" pour celle du texte.
    property var couleurs: []
    // Ce que reçoit le composant des actions : l'objet « model » ou la liste de textes.
    property var rangee: cellules
    property bool encadre: false
    property bool derniere: false

    implicitWidth: colonnes.largeur
    implicitHeight: contenu.implicitHeight
    clip: encadre
    Accessible.role: Accessible.Row
    Accessible.name: cellules[0] ?? ""
    Accessible.onPressAction: choisir()
    // Une rangée qui s'ouvre se choisit aussi au clavier : Tab y mène, Entrée ou Espace l'ouvre.
    activeFocusOnTab: colonnes.choisir !== null
    Keys.onReturnPressed: choisir()
    Keys.onEnterPressed: choisir()
    Keys.onSpacePressed: choisir()

    function choisir() {
        if (colonnes.choisir)
            colonnes.choisir(ligne.index)
    }

    TapHandler {
        enabled: ligne.colonnes.choisir !== null
        onTapped: ligne.choisir()
    }
    HoverHandler {
        enabled: ligne.colonnes.choisir !== null
        cursorShape: Qt.PointingHandCursor
    }

    // La carte dépasse vers le haut (et vers le bas sauf pour la dernière), où la coupe la
    // cache : les rangées empilées n'en montrent que les bords.
    Rectangle {
        visible: ligne.encadre
        anchors.fill: parent
        anchors.topMargin: -radius - 1
        anchors.bottomMargin: ligne.derniere ? 0 : -radius - 1
        radius: Theme.rayon
        color: Theme.surfaceContainerLow
        border.color: Theme.outlineVariant
        border.width: 1
    }

    AnneauFocus {
        // Dans la rangée : la carte qui la coupe cacherait ce qui déborde.
        anchors.margins: 2
        visible: ligne.activeFocus
        rayon: 4
    }

    Column {
        id: contenu

        Rectangle {
            width: ligne.width
            height: 1
            color: Theme.outlineVariant
        }
        Row {
            // Une case par colonne, non par texte : quand la rangée reçoit d'autres textes
            // (délégué recyclé, rangée relue), ses cases restent et seuls leurs textes changent.
            Repeater {
                model: ligne.colonnes.entetes.length

                Text {
                    required property int index
                    width: ligne.colonnes.largeurColonne
                    // À la hauteur des boutons de la rangée, texte centré.
                    height: Math.max(implicitHeight, caseActions.height)
                    verticalAlignment: Text.AlignVCenter
                    text: ligne.cellules[index] ?? ""
                    horizontalAlignment: ligne.colonnes.colonnesNumeriques.includes(index)
                                         ? Text.AlignRight : Text.AlignLeft
                    Accessible.role: Accessible.Cell
                    Accessible.name: text
                    color: ligne.couleurs[index] ? ligne.couleurs[index] : Theme.onSurface
                    font.pixelSize: 14
                    font.weight: ligne.colonnes.premiereEnGras && index === 0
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

                visible: ligne.colonnes.actions !== null
                width: ligne.colonnes.actions ? ligne.colonnes.largeurActions : 0
                height: childrenRect.height

                // L'indice lié, non copié : une rangée retirée plus haut (client parti,
                // recherche) change celui des suivantes, et leurs actions doivent viser la leur.
                // « rangee », l'objet de la rangée, suit déjà ses changements.
                Component.onCompleted: {
                    if (!ligne.colonnes.actions)
                        return
                    const action = ligne.colonnes.actions.createObject(caseActions, {
                        rangee: ligne.rangee,
                        indice: ligne.index
                    })
                    action.indice = Qt.binding(() => ligne.index)
                }
            }
        }
    }
}
