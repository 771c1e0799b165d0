import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// L'écran du script pour Winbox sur la zone de démonstration, tel qu'un lecteur d'écran le voit :
// sans session du compte, l'erreur et « Réessayer » ; la session ouverte, « Réessayer » donne le
// script, et « Copier » le dit par un message.
Item {
    id: racine

    width: 1000
    height: 800

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: Item {}
        Component.onCompleted: Navigation.pile = pile
    }

    Component {
        id: composantPage

        ScriptDistantPage {
            donnees: ZoneDemo.donnees
            onFerme: pile.pop()
        }
    }

    TestCase {
        name: "ScriptDistant"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            pile.pop(null, StackView.Immediate)
            ZoneDemo.nettoyer()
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

        function test_erreurPuisScript() {
            ZoneDemo.ouvrir()
            tryCompare(ZoneDemo, "ouverte", true, 20000)
            const page = pile.push(composantPage, {}, StackView.Immediate)
            const erreur = "Connectez-vous à votre compte pour utiliser l'accès à distance."
            tryVerify(() => nomme(page, erreur) !== null, 20000)
            compare(nomme(page, erreur).Accessible.role, Accessible.AlertMessage)
            const reessayer = nomme(page, "Réessayer")
            compare(reessayer.Accessible.role, Accessible.Button)
            verify(!nomme(page, "Copier"))
            verify(!nomme(page, "Script"))

            // La zone rouverte avec le service et sa session : l'écran suit ses nouvelles données.
            ZoneDemo.ouvrir({ service: true })
            tryCompare(ZoneDemo, "ouverte", true, 20000)
            reessayer.Accessible.pressAction()
            tryVerify(() => page.controleur.script !== "", 20000)
            verify(!nomme(page, erreur))
            verify(!nomme(page, "Réessayer"))
            compare(nomme(page, "À coller dans New Terminal").Accessible.role, Accessible.Heading)
            const panneau = nomme(page, "Script")
            compare(panneau.Accessible.role, Accessible.StaticText)
            compare(panneau.text, page.controleur.script)
            verify(panneau.text.startsWith("/interface wireguard\n"))

            const copier = nomme(page, "Copier")
            compare(copier.Accessible.role, Accessible.Button)
            copier.Accessible.pressAction()
            tryVerify(() => Kit.toastCourant !== null && Kit.toastCourant.texte === "Script copié")
            compare(nomme(page, "Retour").Accessible.role, Accessible.Button)
        }
    }
}
