import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel

Item {
    id: racine

    width: 800
    height: 600

    RaccourciEchap {}

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: Item {}
        Component.onCompleted: Navigation.pile = pile
    }

    Component {
        id: ecran
        Item {}
    }

    TestCase {
        name: "Confirmer"
        when: windowShown

        property var reponse: undefined

        function init() {
            // Tout avertissement QML est une faute, même quand les vérifications passent.
            failOnWarning(/.?/)
            reponse = undefined
            pile.push(ecran, StackView.Immediate)
            compare(pile.depth, 2)
        }

        function cleanup() {
            pile.pop(null, StackView.Immediate)
        }

        function demander() {
            Kit.confirmer(racine, "Supprimer la zone ?", "Cette action est définitive.")
                .then(oui => reponse = oui)
            tryVerify(() => racine.Window.window.Overlay.overlay.children.length > 0)
            wait(50)
        }

        function boutonDe(texte) {
            const chercher = function (element) {
                if (element.texte === texte && element.clicked !== undefined)
                    return element
                for (let i = 0; i < element.children.length; ++i) {
                    const trouve = chercher(element.children[i])
                    if (trouve)
                        return trouve
                }
                return null
            }
            return chercher(racine.Window.window.Overlay.overlay)
        }

        // Échap ferme la boîte seulement, et c'est un non.
        function test_echapRepondNonEtFermeLaBoiteSeulement() {
            demander()
            keyClick(Qt.Key_Escape)
            tryCompare(this, "reponse", false)
            compare(pile.depth, 2)
        }

        function test_confirmerRepondOui() {
            demander()
            mouseClick(boutonDe("Confirmer"))
            tryCompare(this, "reponse", true)
        }

        function test_annulerRepondNon() {
            demander()
            mouseClick(boutonDe("Annuler"))
            tryCompare(this, "reponse", false)
        }

        function test_clicACoteRepondNon() {
            demander()
            mouseClick(racine, 5, 5)
            tryCompare(this, "reponse", false)
            compare(pile.depth, 2)
        }

        // Une question plutôt qu'une action : ses deux boutons renommés, « Oui » dit oui,
        // « Plus tard » dit non.
        function test_question_data() {
            return [{tag: "oui", bouton: "Oui", attendu: true},
                    {tag: "plus tard", bouton: "Plus tard", attendu: false}]
        }

        function test_question(donnees) {
            Kit.confirmer(racine, "Envoyer les vendeurs ?", "Une seule fois.", "Oui", "Plus tard")
                .then(oui => reponse = oui)
            tryVerify(() => boutonDe("Oui") !== null)
            wait(50)
            compare(boutonDe("Confirmer"), null)
            compare(boutonDe("Annuler"), null)
            mouseClick(boutonDe(donnees.bouton))
            tryCompare(this, "reponse", donnees.attendu)
        }

        // Sans boîte ouverte, Échap ferme l'écran du dessus ; le premier écran reste.
        function test_echapFermeLEcranDuDessus() {
            keyClick(Qt.Key_Escape)
            tryCompare(pile, "depth", 1)
            keyClick(Qt.Key_Escape)
            compare(pile.depth, 1)
            pile.push(ecran, StackView.Immediate)
        }
    }
}
