import QtQuick
import QtTest
import Vantrel

Item {
    id: racine

    width: 1000
    height: 700

    HomePage {
        id: accueil

        anchors.fill: parent
        client: null
        zoneId: ""
    }

    TestCase {
        name: "Accueil"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        // 900 de large : le rail ; 899 : la barre du bas ; l'onglet choisi survit au passage.
        function test_railOuBarre() {
            const fenetre = racine.Window.window
            const rail = findChild(accueil, "rail")
            const barre = findChild(accueil, "barre")
            accueil.aller(3)
            fenetre.width = 900
            tryCompare(rail, "visible", true)
            compare(barre.visible, false)
            fenetre.width = 899
            tryCompare(barre, "visible", true)
            compare(rail.visible, false)
            compare(barre.courant, 3)
            fenetre.width = 1000
            tryCompare(rail, "visible", true)
            compare(rail.courant, 3)
        }

        // Échap revient aux onglets précédents avant de quitter l'accueil.
        function test_peutFermer() {
            accueil.aller(2)
            compare(accueil.peutFermer(), false)
            while (!accueil.peutFermer()) {}
            compare(accueil.peutFermer(), true)
        }
    }
}
