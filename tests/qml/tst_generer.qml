import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// Le générateur de tickets sur une zone de démonstration, tel qu'un lecteur d'écran le voit :
// le formulaire, le lot envoyé au routeur simulé, les tickets créés et leur impression.
Item {
    id: racine

    width: 1000
    height: 800

    StackView {
        id: pile

        anchors.fill: parent
        Component.onCompleted: Navigation.pile = pile
    }

    Component {
        id: composantGenerer

        GenererPage {
            donnees: ZoneDemo.donnees
        }
    }

    TestCase {
        name: "Generer"
        when: windowShown

        function initTestCase() {
            ZoneDemo.ouvrir()
            tryCompare(ZoneDemo, "ouverte", true, 20000)
        }

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            pile.clear(StackView.Immediate)
        }

        function tous(element, accepte) {
            let trouves = accepte(element) ? [element] : []
            for (let i = 0; i < element.children.length; ++i)
                trouves = trouves.concat(tous(element.children[i], accepte))
            return trouves
        }

        function nomme(element, nom) {
            const trouves = tous(element, e => e.Accessible.name === nom && e.visible)
            return trouves.length > 0 ? trouves[0] : null
        }

        function ouvrir() {
            pile.push(composantGenerer)
            tryCompare(pile, "busy", false)
            return pile.currentItem
        }

        // Les questions, les forfaits en choix exclusifs, les puces et le gros bouton.
        function test_formulaire() {
            const page = ouvrir()
            compare(page.title, "Créer des tickets")
            const g = page.controleur
            verify(g.forfaits.length > 0)
            for (const titre of ["1. Quel forfait ?", "2. Combien de tickets ?",
                                 "3. Pour quel vendeur ?", "4. Nom du lot"])
                compare(nomme(page, titre).Accessible.role, Accessible.Heading)

            const choix = nomme(page, g.forfaits[1].nom)
            compare(choix.Accessible.role, Accessible.RadioButton)
            compare(choix.Accessible.checked, false)
            choix.Accessible.pressAction()
            compare(g.forfait, g.forfaits[1].nom)
            compare(choix.Accessible.checked, true)

            nomme(page, "Moins 5").Accessible.pressAction()
            compare(g.nombre, 40)
            nomme(page, "90").Accessible.pressAction()
            compare(g.nombre, 90)
            compare(nomme(page, "90").Accessible.checked, true)
            verify(nomme(page, "Créer 90 tickets") !== null)
            compare(nomme(page, "Aucun").Accessible.checked, true)

            const champ = nomme(page, "Nom du lot")
            compare(champ.Accessible.role, Accessible.EditableText)
            verify(g.nomLot.startsWith(g.forfaits[1].prix + "F-"), g.nomLot)

            compare(nomme(page, "Longueur du code"), null)
            nomme(page, "Options avancées").Accessible.pressAction()
            verify(nomme(page, "Longueur du code") !== null)
            nomme(page, "Lettres").Accessible.pressAction()
            compare(g.typeCode, 1)
        }

        // Le lot part sur le routeur simulé ; les cartes, la copie, puis l'impression dans
        // l'aperçu sous le nom du lot.
        function test_lot() {
            const page = ouvrir()
            const g = page.controleur
            g.nombre = 10
            g.nomLot = "Lot du soir"
            nomme(page, "Créer 10 tickets").Accessible.pressAction()
            tryCompare(page, "resultat", true, 10000)
            compare(page.title, "10 tickets créés")
            compare(g.erreur, "")
            const noms = ZoneDemo.utilisateurs()
            const codes = g.codesCopies.split("\n")
            compare(codes.length, 10)
            for (const code of codes)
                verify(noms.indexOf(code) >= 0, code)

            // La grille crée ses cartes à sa prochaine mise en page, pas au moment du résultat.
            const estLaCarte = e => e.code === codes[0] && e.statut === "Neuf"
            tryVerify(() => tous(page, estLaCarte).length > 0)
            const carte = tous(page, estLaCarte)[0]
            compare(carte.Accessible.role, Accessible.StaticText)
            verify(nomme(page, "Copier") !== null)

            nomme(page, "Imprimer — " + g.feuillesResultat + " feuille(s)").Accessible.pressAction()
            tryCompare(pile, "depth", 2)
            compare(pile.currentItem.nomFichier, "tickets-lot-du-soir.pdf")
            compare(pile.currentItem.nombreTickets, 10)
        }

        // « Terminer » rend le nombre de tickets créés.
        function test_terminer() {
            const page = ouvrir()
            const termine = createTemporaryObject(spyComposant, racine, {
                target: page, signalName: "termine"
            })
            page.controleur.nombre = 3
            page.controleur.lancer()
            tryCompare(page, "resultat", true, 10000)
            nomme(page, "Terminer").Accessible.pressAction()
            compare(termine.count, 1)
            compare(termine.signalArguments[0][0], 3)
        }
    }

    Component {
        id: spyComposant

        SignalSpy {}
    }
}
