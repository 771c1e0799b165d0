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
        zone: null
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

        function ongletsDe(element) {
            let trouves = []
            for (let i = 0; i < element.children.length; ++i) {
                const enfant = element.children[i]
                if (enfant.Accessible.role === Accessible.PageTab)
                    trouves.push(enfant)
                else
                    trouves = trouves.concat(ongletsDe(enfant))
            }
            return trouves
        }

        // Chaque onglet, dans le rail comme dans la barre, porte son nom et dit s'il est choisi ;
        // l'action « presser » du lecteur d'écran le choisit.
        function test_ongletsAccessibles_data() {
            return [{ tag: "rail", nom: "rail" }, { tag: "barre", nom: "barre" }]
        }

        function test_ongletsAccessibles(donnees) {
            const onglets = ongletsDe(findChild(accueil, donnees.nom))
            compare(onglets.map(o => o.Accessible.name),
                    ["Accueil", "Connectés", "Tickets", "Forfaits", "Ventes", "Vendeurs"])
            accueil.aller(3)
            compare(onglets.map(o => o.Accessible.checked),
                    [false, false, false, true, false, false])
            onglets[2].Accessible.pressAction()
            compare(accueil.controleur.onglet, 2)
            compare(onglets[2].Accessible.checked, true)
            compare(onglets[3].Accessible.checked, false)
        }

        function parNom(element, nom) {
            for (let i = 0; i < element.children.length; ++i) {
                const enfant = element.children[i]
                if (enfant.Accessible.name === nom)
                    return enfant
                const trouve = parNom(enfant, nom)
                if (trouve)
                    return trouve
            }
            return null
        }

        // L'avertissement du mode d'appareil : caché sans texte ; avec un texte, un message que
        // le lecteur d'écran lit, et son bouton le ferme pour cette ouverture de la zone. Sans
        // zone ouverte, le texte est posé à la main.
        function test_avertissementAppareil() {
            const avis = findChild(accueil, "avertissementAppareil")
            compare(avis.visible, false)
            const texte = "Le mode d'appareil « home » de ce routeur coupe le planificateur."
            avis.texte = texte
            tryCompare(avis, "visible", true)
            compare(avis.Accessible.role, Accessible.AlertMessage)
            compare(avis.Accessible.name, texte)
            // Au-dessus des onglets, une fois la disposition refaite.
            const rail = findChild(accueil, "rail")
            tryVerify(() => avis.y + avis.height <= rail.mapToItem(accueil, 0, 0).y)
            const fermer = parNom(avis, "Fermer l'avertissement")
            verify(fermer)
            compare(fermer.Accessible.role, Accessible.Button)
            fermer.Accessible.pressAction()
            compare(avis.visible, false)
            compare(accueil.avertissementFerme, true)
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
