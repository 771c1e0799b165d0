import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// La base des écrans du compte : la barre de titre avec son retour, puis un contenu qui défile,
// centré et borné en largeur sur une fenêtre large. Un écran sans barre (l'accueil) pose
// « header: null » et se centre aussi en hauteur quand il tient dans la fenêtre.
Ecran {
    id: page

    property alias largeurMax: colonne.largeurMax
    default property alias contenu: colonne.contenu

    header: BarreTitre {
        titre: page.title
        retour: () => Navigation.fermerDessus()
    }

    Flickable {
        id: defilement

        anchors.fill: parent
        contentHeight: colonne.implicitHeight + 2 * colonne.y
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColonneCentree {
            id: colonne

            x: 16
            y: page.header ? 16 : Math.max(24, (defilement.height - implicitHeight) / 2)
            width: parent.width - 32
            spacing: 14
        }
    }
}
