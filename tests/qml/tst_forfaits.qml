import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// L'onglet des forfaits et l'éditeur tels qu'un lecteur d'écran et le clavier les voient.
Item {
    id: racine

    width: 1000
    height: 700

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: ForfaitsTab {
            zone: null
            donnees: null
        }
        Component.onCompleted: Navigation.pile = pile
    }

    Component {
        id: composantOngletDemo

        ForfaitsTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }

    TestCase {
        name: "Forfaits"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            pile.pop(null, StackView.Immediate)
        }

        function nomme(element, nom) {
            if (element.Accessible.name === nom && element.visible)
                return element
            for (let i = 0; i < element.children.length; ++i) {
                const trouve = nomme(element.children[i], nom)
                if (trouve)
                    return trouve
            }
            return null
        }

        // Un forfait enregistré par l'éditeur sur le routeur de démonstration : l'éditeur se ferme
        // et l'onglet, rafraîchi, le montre.
        function test_enregistrementRafraichitLOnglet() {
            ZoneDemo.ouvrir()
            tryCompare(ZoneDemo, "ouverte", true, 20000)
            const onglet = composantOngletDemo.createObject(null)
            pile.push(onglet, {}, StackView.Immediate)
            const avant = onglet.controleur.forfaits.length
            verify(avant > 0)
            nomme(onglet, "Nouveau forfait").Accessible.pressAction()
            tryCompare(pile, "depth", 3)
            const editeur = pile.currentItem.controleur
            editeur.prix = "300"
            editeur.choisirValidite("2 heures")
            compare(editeur.nom, "300F-2h")
            editeur.enregistrer()
            tryCompare(pile, "depth", 2, 10000)
            tryVerify(() => onglet.controleur.forfaits.some(f => f.nom === "300F-2h"), 10000)
            compare(onglet.controleur.forfaits.length, avant + 1)
            pile.pop(null, StackView.Immediate)
            onglet.destroy()
        }

        // Sans forfait : la tête, le message de la liste vide et les deux actions.
        function test_ongletVide() {
            const onglet = pile.currentItem
            compare(nomme(onglet, "Mes forfaits").Accessible.role, Accessible.Heading)
            compare(nomme(onglet, "Aucun forfait. Appuyez sur + pour en créer un.").Accessible.role,
                    Accessible.StaticText)
            compare(nomme(onglet, "Actualiser (F5)").Accessible.role, Accessible.Button)
            const nouveau = nomme(onglet, "Nouveau forfait")
            compare(nouveau.Accessible.role, Accessible.Button)
            nouveau.Accessible.pressAction()
            tryCompare(pile, "depth", 2)
            compare(pile.currentItem.Accessible.name, "Nouveau forfait")
        }

        function test_ctrlNOuvreLEditeur() {
            keyClick(Qt.Key_N, Qt.ControlModifier)
            tryCompare(pile, "depth", 2)
            compare(pile.currentItem.title, "Nouveau forfait")
        }

        // Les puces du prix et de la validité remplissent le nom ; « Autre... » montre le champ
        // libre et sa lecture.
        function test_pucesDeLEditeur() {
            keyClick(Qt.Key_N, Qt.ControlModifier)
            tryCompare(pile, "depth", 2)
            const editeur = pile.currentItem
            const cinqCents = nomme(editeur, "500 F")
            compare(cinqCents.Accessible.role, Accessible.CheckBox)
            cinqCents.Accessible.pressAction()
            compare(editeur.controleur.prix, "500")
            compare(cinqCents.Accessible.checked, true)
            const jour = nomme(editeur, "1 jour")
            jour.Accessible.pressAction()
            compare(editeur.controleur.nom, "500F-1d")
            compare(jour.Accessible.checked, true)
            compare(nomme(editeur, "Durée personnalisée"), null)

            editeur.controleur.choisirValidite("")
            const champ = nomme(editeur, "Durée personnalisée")
            verify(champ)
            editeur.controleur.validiteLibre = "4d"
            verify(nomme(editeur, "Soit 4 jours"))
            compare(editeur.controleur.nom, "500F-4d")
        }

        // Enregistrer sans validité : le message dans la boîte d'erreur, l'éditeur reste.
        function test_erreurAffichee() {
            keyClick(Qt.Key_N, Qt.ControlModifier)
            tryCompare(pile, "depth", 2)
            const editeur = pile.currentItem
            editeur.controleur.nom = "Soir"
            nomme(editeur, "Enregistrer").Accessible.pressAction()
            const message = "Choisissez combien de temps le ticket est valable."
            tryVerify(() => nomme(editeur, message) !== null)
            compare(nomme(editeur, message).Accessible.role, Accessible.AlertMessage)
            compare(pile.depth, 2)
        }
    }
}
