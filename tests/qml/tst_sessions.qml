import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// L'onglet des clients connectés et l'écran d'un client sur la zone de démonstration, tels qu'un
// lecteur d'écran les voit : la liste vide puis remplie, la recherche, l'ouverture d'un client,
// ses actions.
Item {
    id: racine

    width: 1000
    height: 800

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: ActiveTab {
            zone: null
            donnees: null
        }
        Component.onCompleted: Navigation.pile = pile
    }

    Component {
        id: composantOnglet

        ActiveTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }

    Component {
        id: composantControleur

        ActifsControleur {
            donnees: ZoneDemo.donnees
        }
    }

    Component {
        id: composantSession

        SessionPage {
            donnees: ZoneDemo.donnees
            onFerme: pile.pop()
        }
    }

    SignalSpy {
        id: relectures

        signalName: "rafraichissementChanged"
    }

    TestCase {
        name: "Sessions"
        when: windowShown

        function initTestCase() {
            ZoneDemo.ouvrir()
            tryCompare(ZoneDemo, "ouverte", true, 20000)
        }

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            relectures.target = null
            relectures.clear()
            pile.pop(null, StackView.Immediate)
            racine.Window.window.width = 1000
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

        function rangees(element) {
            return tous(element, e => e.Accessible.role === Accessible.Row && e.visible)
        }

        // Créé et détruit par la pile.
        function ouvrirOnglet() {
            const onglet = pile.push(composantOnglet, {}, StackView.Immediate)
            tryVerify(() => onglet.controleur.total > 0)
            return onglet
        }

        // Sans zone : le nombre, la recherche, le message de la liste vide.
        function test_listeVide() {
            const onglet = pile.currentItem
            compare(nomme(onglet, "0 en ligne").Accessible.role, Accessible.StaticText)
            compare(nomme(onglet, "Rechercher").Accessible.role, Accessible.EditableText)
            compare(nomme(onglet, "Personne connecté pour le moment").Accessible.role,
                    Accessible.StaticText)
            compare(nomme(onglet, "Actualiser (F5)").Accessible.role, Accessible.Button)
            compare(nomme(onglet, "Réglages").Accessible.role, Accessible.Button)
            compare(rangees(onglet).length, 0)
        }

        // Sur une fenêtre large, une rangée par client ; la recherche filtre, ou dit qu'elle ne
        // trouve rien. La rangée restée seule ouvre son client, non celui de sa place d'avant.
        function test_tableauEtRecherche() {
            const onglet = ouvrirOnglet()
            const total = ZoneDemo.donnees.nbActifs
            verify(total > 1)
            verify(nomme(onglet, total + " en ligne"))
            tryVerify(() => rangees(onglet).length === total)
            compare(tous(onglet, e => e.Accessible.name === "Ouvrir" && e.visible).length, total)
            const premier = rangees(onglet)[0].Accessible.name
            const dernier = onglet.controleur.session(total - 1).user
            const morceau = premier.substring(1, 4)
            const champ = nomme(onglet, "Rechercher")
            champ.text = morceau.toUpperCase()
            compare(onglet.controleur.recherche, morceau.toUpperCase())
            tryVerify(() => rangees(onglet).every(r => r.Accessible.name.includes(morceau)))
            verify(rangees(onglet).some(r => r.Accessible.name === premier))

            champ.text = ""
            tryVerify(() => rangees(onglet).length === total)
            champ.text = dernier
            tryVerify(() => rangees(onglet).length === 1
                      && rangees(onglet)[0].Accessible.name === dernier)
            tous(onglet, e => e.Accessible.name === "Ouvrir" && e.visible)[0].Accessible.pressAction()
            tryCompare(pile, "depth", 3)
            compare(pile.currentItem.controleur.nom, dernier)
            pile.pop(StackView.Immediate)

            champ.text = "zzzz"
            tryVerify(() => rangees(onglet).length === 0)
            compare(nomme(onglet, "Aucun résultat pour \"zzzz\"").Accessible.role,
                    Accessible.StaticText)
            compare(nomme(onglet, total + " en ligne").Accessible.role, Accessible.StaticText)
        }

        // Sur une fenêtre étroite, des cartes ; une carte pressée ouvre l'écran du client, et le
        // retour relit les sessions.
        function test_carteOuvreLeClient() {
            racine.Window.window.width = 600
            const onglet = ouvrirOnglet()
            tryVerify(() => rangees(onglet).length === 0)
            const code = onglet.controleur.session(0).user
            const carte = nomme(onglet, code)
            compare(carte.Accessible.role, Accessible.Button)
            carte.Accessible.pressAction()
            tryCompare(pile, "depth", 3)
            tryCompare(pile, "busy", false)
            const page = pile.currentItem
            compare(page.title, "Client en ligne")
            compare(page.controleur.nom, code)
            relectures.target = onglet.controleur
            nomme(page, "Retour").Accessible.pressAction()
            tryCompare(pile, "depth", 2)
            tryVerify(() => relectures.count > 0)
        }

        function ouvrirClient(session) {
            pile.push(composantSession, { session: session }, StackView.Immediate)
            return pile.currentItem
        }

        function premiereSession() {
            const controleur = composantControleur.createObject(null)
            const session = controleur.session(0)
            controleur.destroy()
            return session
        }

        // Le choix d'une rangée ouvre le client : sa fiche, les quatre durées, les entrées et le
        // bouton de déconnexion, avec leurs noms et rôles, à la largeur de la colonne.
        function test_ecranDuClient() {
            const onglet = ouvrirOnglet()
            const rangee = rangees(onglet)[0]
            rangee.Accessible.pressAction()
            tryCompare(pile, "depth", 3)
            tryCompare(pile, "busy", false)
            const page = pile.currentItem
            compare(page.controleur.nom, rangee.Accessible.name)
            verify(page.controleur.aTicket)
            verify(tous(page, e => e.Accessible.name === "Client en ligne"
                        && e.Accessible.role === Accessible.Heading).length === 1)
            compare(nomme(page, "Copier le code").Accessible.role, Accessible.Button)
            compare(nomme(page, "Adresse IP : " + page.session.address).Accessible.role,
                    Accessible.StaticText)
            for (const titre of ["Prolonger le temps", "Modifier"])
                compare(nomme(page, titre).Accessible.role, Accessible.Heading)
            for (const bouton of ["+ 30 min", "+ 1 h", "+ 3 h", "+ 1 jour", "Changer le code",
                                  "Changer de forfait", "Terminer le ticket maintenant",
                                  "Supprimer le ticket", "Déconnecter maintenant"])
                compare(nomme(page, bouton).Accessible.role, Accessible.Button)
            compare(nomme(page, "Terminer le ticket maintenant").Accessible.description,
                    "Le code ne servira plus")
            // Les entrées, apparues avec le ticket trouvé, prennent toute la largeur.
            tryVerify(() => nomme(page, "Changer le code").width
                      === nomme(page, "Déconnecter maintenant").width)
        }

        // Une puce pressée : l'écran attend, puis dit ce qui est fait ; le ticket a sa limite.
        function test_pucePressee() {
            const page = ouvrirClient(premiereSession())
            const avant = page.controleur.infos.find(i => i.libelle === "Temps autorise").valeur
            nomme(page, "+ 3 h").Accessible.pressAction()
            compare(page.controleur.occupe, true)
            compare(nomme(page, "Modification en cours").Accessible.role, Accessible.Animation)
            compare(nomme(page, "+ 1 h").enabled, false)
            compare(nomme(page, "Déconnecter maintenant").enabled, false)
            tryVerify(() => nomme(page, "Temps prolongé — client déconnecté") !== null, 10000)
            compare(nomme(page, "Temps prolongé — client déconnecté").Accessible.role,
                    Accessible.AlertMessage)
            verify(!page.controleur.occupe)
            verify(page.controleur.infos.find(i => i.libelle === "Temps autorise").valeur !== avant)
            compare(nomme(page, "+ 1 h").enabled, true)
        }

        // Un client sans ticket : l'avis, la fiche sans forfait, seule la déconnexion.
        function test_clientSansTicket() {
            const page = ouvrirClient({
                ".id": "*F0",
                "user": "invite-7",
                "address": "10.5.50.201",
                "mac-address": "3C:22:FB:90:1A:7E",
                "uptime": "14m32s"
            })
            const avis = "Ce client n'a pas de ticket correspondant sur le routeur. Seule la déconnexion est possible."
            compare(nomme(page, avis).Accessible.role, Accessible.AlertMessage)
            compare(nomme(page, "Prolonger le temps"), null)
            compare(nomme(page, "Changer le code"), null)
            compare(nomme(page, "Temps autorise : illimite").Accessible.role, Accessible.StaticText)
            verify(nomme(page, "En ligne depuis 14m32s"))
            // La valeur de la ligne, créée avant que la colonne ait sa largeur, n'est pas coupée.
            const ligne = nomme(page, "Appareil (MAC) : 3C:22:FB:90:1A:7E")
            tryVerify(() => tous(ligne, e => e.text === "3C:22:FB:90:1A:7E")[0].truncated === false)
            nomme(page, "Déconnecter maintenant").Accessible.pressAction()
            tryVerify(() => nomme(page, "Client déconnecté") !== null, 10000)
        }

        function overlay() {
            return racine.Window.window.Overlay.overlay
        }

        // « Changer le code » : la boîte remplie du code ; un code déjà pris est refusé sur
        // l'écran, sans rien changer.
        function test_changerLeCode() {
            const page = ouvrirClient(premiereSession())
            const code = page.controleur.code
            nomme(page, "Changer le code").Accessible.pressAction()
            tryVerify(() => nomme(overlay(), "Nouveau code") !== null)
            const champ = nomme(overlay(), "Nouveau code")
            compare(champ.Accessible.role, Accessible.EditableText)
            compare(champ.text, code)
            compare(nomme(overlay(), "Changer le code").Accessible.role, Accessible.Heading)
            const autre = ZoneDemo.utilisateurs().find(nom => nom !== code && nom !== "default")
            champ.text = autre
            nomme(overlay(), "Changer").Accessible.pressAction()
            tryVerify(() => nomme(page, "Ce code existe déjà.") !== null)
            compare(page.controleur.code, code)
            tryVerify(() => nomme(overlay(), "Nouveau code") === null)
        }

        // Terminer puis supprimer, chacun après sa confirmation : le ticket terminé le dit, le
        // ticket supprimé ferme l'écran et quitte la liste de l'onglet.
        function test_terminerPuisSupprimer() {
            const onglet = ouvrirOnglet()
            const avant = rangees(onglet).length
            const code = rangees(onglet)[0].Accessible.name
            rangees(onglet)[0].Accessible.pressAction()
            tryCompare(pile, "depth", 3)
            tryCompare(pile, "busy", false)
            const page = pile.currentItem

            nomme(page, "Terminer le ticket maintenant").Accessible.pressAction()
            tryVerify(() => nomme(overlay(), "Terminer ce ticket ?") !== null)
            verify(nomme(overlay(), "Le temps sera mis a zéro. Le client ne pourra plus se reconnecter avec ce code."))
            nomme(overlay(), "Confirmer").Accessible.pressAction()
            tryVerify(() => nomme(page, "Ticket terminé — client déconnecté") !== null, 10000)
            verify(page.controleur.infos.some(i => i.libelle === "Temps autorise"
                                                   && i.valeur === "1 seconde"))
            tryVerify(() => nomme(overlay(), "Confirmer") === null)

            nomme(page, "Supprimer le ticket").Accessible.pressAction()
            tryVerify(() => nomme(overlay(), "Supprimer ce ticket ?") !== null)
            verify(nomme(overlay(), "Le code " + code + " sera effacé du routeur."))
            nomme(overlay(), "Confirmer").Accessible.pressAction()
            tryCompare(pile, "depth", 2, 10000)
            verify(!ZoneDemo.utilisateurs().includes(code))
            tryVerify(() => rangees(onglet).every(r => r.Accessible.name !== code))
            verify(rangees(onglet).length < avant)
        }

        // « Changer de forfait » : la feuille des forfaits en vente, sans « default ».
        function test_feuilleDesForfaits() {
            const page = ouvrirClient(premiereSession())
            nomme(page, "Changer de forfait").Accessible.pressAction()
            tryVerify(() => nomme(overlay(), "Choisir un forfait") !== null)
            const noms = page.controleur.forfaits.map(f => f.nom)
            verify(noms.length > 0)
            verify(!noms.includes("default"))
            for (const nom of noms)
                compare(nomme(overlay(), nom).Accessible.role, Accessible.Button)
            keyClick(Qt.Key_Escape)
            tryVerify(() => nomme(overlay(), "Choisir un forfait") === null)
        }
    }
}
