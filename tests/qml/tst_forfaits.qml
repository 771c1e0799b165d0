import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel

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
