import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// L'onglet des ventes tel qu'un lecteur d'écran et le clavier le voient : l'attente des ventes,
// les puces des périodes, la recherche et sa croix, la fiche d'une vente, le menu de nettoyage.
Item {
    id: racine

    width: 1000
    height: 800

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: VentesTab {
            zone: null
            donnees: null
        }
        Component.onCompleted: Navigation.pile = pile
    }

    Component {
        id: composantOngletDemo

        VentesTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }

    TestCase {
        name: "Ventes"
        when: windowShown

        function initTestCase() {
            ZoneDemo.ouvrir()
            tryCompare(ZoneDemo, "ouverte", true, 20000)
            tryVerify(() => ZoneDemo.donnees.ventesCalculees > 0, 20000)
        }

        function init() {
            failOnWarning(/.?/)
        }

        property var ongletCree: null

        function cleanup() {
            pile.pop(null, StackView.Immediate)
            if (ongletCree)
                ongletCree.destroy()
            ongletCree = null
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

        function commencePar(element, debut) {
            const trouves = tous(element, e => e.visible && typeof e.Accessible.name === "string"
                                 && e.Accessible.name.startsWith(debut))
            return trouves.length > 0 ? trouves[0] : null
        }

        function ouvrirOnglet() {
            const onglet = composantOngletDemo.createObject(null)
            pile.push(onglet, {}, StackView.Immediate)
            ongletCree = onglet
            tryVerify(() => onglet.controleur.pret, 10000)
            return onglet
        }

        // Sans ventes calculées : l'attente, ni tête ni recherche.
        function test_chargement() {
            const onglet = pile.currentItem
            verify(nomme(onglet, "Chargement des ventes...") !== null)
            compare(nomme(onglet, "Ventes"), null)
            compare(nomme(onglet, "Chercher un code vendu"), null)
        }

        // La tête, les quatre puces (« 7 jours » d'abord), les tuiles, et une autre période.
        function test_periodes() {
            const onglet = ouvrirOnglet()
            compare(nomme(onglet, "Ventes").Accessible.role, Accessible.Heading)
            compare(nomme(onglet, "Effacer l'historique").Accessible.role, Accessible.Button)
            compare(nomme(onglet, "Exporter").Accessible.role, Accessible.Button)
            compare(nomme(onglet, "Réglages").Accessible.role, Accessible.Button)
            const libelles = ["Aujourd'hui", "7 jours", "Ce mois", "Cette année"]
            for (let i = 0; i < libelles.length; ++i) {
                const puce = nomme(onglet, libelles[i])
                compare(puce.Accessible.role, Accessible.CheckBox)
                compare(puce.Accessible.checked, i === 1, libelles[i])
            }
            verify(commencePar(onglet, "Encaissé sur 7 jours : ") !== null)
            verify(commencePar(onglet, "Tickets vendus : ") !== null)
            verify(commencePar(onglet, "Prix moyen : ") !== null)
            compare(nomme(onglet, "Évolution").Accessible.role, Accessible.Heading)
            verify(nomme(onglet, "Afficher") !== null)

            nomme(onglet, "Cette année").Accessible.pressAction()
            compare(onglet.controleur.periode, 3)
            tryVerify(() => onglet.controleur.pret)
            verify(nomme(onglet, "Cette année").Accessible.checked)
            verify(!nomme(onglet, "7 jours").Accessible.checked)
            verify(commencePar(onglet, "Encaissé cette année : ") !== null)
            compare(onglet.controleur.barres.length, 12)
            onglet.controleur.periode = 1
        }

        // Le détail montré : le tableau, une rangée pressée ouvre la fiche de la vente.
        function test_ficheVente() {
            const onglet = ouvrirOnglet()
            verify(onglet.controleur.nombre > 0)
            nomme(onglet, "Afficher").Accessible.pressAction()
            verify(onglet.controleur.detail)
            verify(nomme(onglet, "Masquer") !== null)
            tryVerify(() => tous(onglet, e => e.visible && e.Accessible.role === Accessible.Row).length > 0)
            const rangee = tous(onglet, e => e.visible && e.Accessible.role === Accessible.Row)[0]
            rangee.Accessible.pressAction()
            const feuille = onglet.feuilleVente
            tryCompare(feuille, "opened", true)
            // Les rangées naissent en arrière-plan, pas forcément dans l'ordre : la fiche est celle
            // de la rangée pressée.
            const fiche = onglet.controleur.fiche(rangee.index)
            const contenu = feuille.contentItem
            compare(nomme(contenu, fiche.code).Accessible.role, Accessible.Heading)
            verify(nomme(contenu, "Utilisé le : " + fiche.quandLong) !== null)
            verify(nomme(contenu, "Prix : " + fiche.prix) !== null)
            verify(nomme(contenu, "Appareil (MAC) : " + fiche.mac) !== null)
            feuille.close()
            tryCompare(feuille, "visible", false)
            nomme(onglet, "Masquer").Accessible.pressAction()
            verify(!onglet.controleur.detail)
        }

        // Une recherche qui ne trouve rien, puis la croix : le champ et la recherche se vident.
        function test_recherche() {
            const onglet = ouvrirOnglet()
            const champ = nomme(onglet, "Chercher un code vendu")
            compare(champ.Accessible.role, Accessible.EditableText)
            compare(nomme(onglet, "Effacer"), null)
            champ.text = "zzzz-jamais"
            tryVerify(() => onglet.controleur.modeRecherche && onglet.controleur.pret)
            verify(nomme(onglet, "0 résultat(s) dans tout l'historique") !== null)
            verify(nomme(onglet, "Ce code n'a jamais été utilisé,\nou il n'a pas encore été active.") !== null)
            compare(nomme(onglet, "7 jours"), null)
            const croix = nomme(onglet, "Effacer")
            compare(croix.Accessible.role, Accessible.Button)
            croix.Accessible.pressAction()
            compare(champ.text, "")
            compare(onglet.controleur.recherche, "")
            verify(!onglet.controleur.modeRecherche)
            tryVerify(() => nomme(onglet, "7 jours") !== null)
        }

        // Frappé au clavier, le code cherché reste entier : les résultats qui changent à chaque
        // lettre ne prennent pas le focus au champ, même si la liste en a.
        function test_rechercheAuClavier() {
            const onglet = ouvrirOnglet()
            onglet.controleur.detail = true
            tryVerify(() => onglet.controleur.nombreMontrees > 0)
            const code = onglet.controleur.fiche(0).code
            verify(code.length > 1)
            const champ = nomme(onglet, "Chercher un code vendu")
            champ.forceActiveFocus(Qt.TabFocusReason)
            for (const lettre of code) {
                keyClick(lettre)
                tryVerify(() => onglet.controleur.pret)
                verify(champ.activeFocus, lettre)
            }
            compare(champ.text, code)
            verify(onglet.controleur.nombre > 0)
        }

        // Le menu de nettoyage : son titre et ses quatre entrées ; « Rien a supprimer » pour
        // les ventes d'un mois qui n'en a pas ne se vérifie qu'en C++ (l'heure y est réglable).
        function test_menuNettoyage() {
            const onglet = ouvrirOnglet()
            nomme(onglet, "Effacer l'historique").Accessible.pressAction()
            const menu = onglet.menuNettoyage
            tryCompare(menu, "opened", true)
            const contenu = menu.contentItem
            compare(nomme(contenu, "Effacer l'historique des ventes").Accessible.role, Accessible.Heading)
            for (const entree of ["Les ventes d'aujourd'hui", "Les ventes de ce mois",
                                  "Les ventes de plus de 3 mois", "Tout l'historique"])
                compare(nomme(contenu, entree).Accessible.role, Accessible.Button, entree)
            compare(nomme(contenu, "Les ventes de plus de 3 mois").Accessible.description,
                    "Libère de la place sur le routeur")
            menu.close()
            tryCompare(menu, "visible", false)
        }
    }
}
