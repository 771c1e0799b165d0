import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// L'onglet des tickets tel qu'un lecteur d'écran et le clavier le voient : l'attente des
// données, les groupes de la zone de démonstration, un lot ouvert, la recherche, Ctrl+N.
Item {
    id: racine

    width: 1000
    height: 800

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: VouchersTab {
            zone: null
            donnees: null
        }
        Component.onCompleted: Navigation.pile = pile
    }

    Component {
        id: composantOngletDemo

        VouchersTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }

    // Les messages de l'onglet : chacun vient à la fin d'une action, relecture de la zone
    // comprise. Un test qui finit avant laisserait une lecture en route au routeur.
    SignalSpy {
        id: messages

        signalName: "message"
    }

    TestCase {
        name: "Tickets"
        when: windowShown

        function initTestCase() {
            ZoneDemo.ouvrir()
            tryCompare(ZoneDemo, "ouverte", true, 20000)
        }

        function init() {
            failOnWarning(/.?/)
        }

        // L'onglet du test, détruit à la fin : un onglet resté en vie garderait son raccourci.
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
            messages.clear()
            messages.target = onglet.controleur
            tryVerify(() => onglet.controleur.nombreGroupes > 0, 10000)
            return onglet
        }

        // Sans données lues : l'attente, sans liste ni bouton de création.
        function test_chargement() {
            const onglet = pile.currentItem
            verify(nomme(onglet, "Chargement des tickets...") !== null)
            compare(nomme(onglet, "Créer"), null)
            compare(nomme(onglet, "Tickets"), null)
        }

        // La tête, les deux tuiles, la recherche et un lot de la démonstration ouvert : ses
        // codes dans le tableau, puis refermé.
        function test_lotOuvert() {
            const onglet = ouvrirOnglet()
            compare(nomme(onglet, "Tickets").Accessible.role, Accessible.Heading)
            const total = nomme(onglet, "Total sur le routeur : " + ZoneDemo.donnees.nbTickets)
            compare(total.Accessible.role, Accessible.StaticText)
            verify(commencePar(onglet, "Jamais utilisés : ") !== null)
            compare(nomme(onglet, "Chercher un code ou un lot").Accessible.role,
                    Accessible.EditableText)
            compare(nomme(onglet, "Réglages").Accessible.role, Accessible.Button)

            const groupes = onglet.controleur.groupes
            const premier = groupes.data(groupes.index(0, 0), Qt.UserRole + 0)
            // La liste crée ses cartes à sa prochaine mise en page.
            tryVerify(() => commencePar(onglet, premier + ", ") !== null)
            const entete = commencePar(onglet, premier + ", ")
            compare(entete.Accessible.role, Accessible.Button)
            entete.Accessible.pressAction()
            const voir = commencePar(onglet, "Voir les ")
            verify(voir !== null)
            voir.Accessible.pressAction()
            verify(onglet.controleur.estOuvert(premier))
            const codes = onglet.controleur.codes(premier)
            tryVerify(() => codes.rowCount() > 0)
            const cellules = tous(onglet, e => e.visible && e.Accessible.role === Accessible.Cell)
            verify(cellules.length >= 4 * codes.rowCount(), cellules.length)
            verify(nomme(onglet, "Copier") !== null)
            verify(nomme(onglet, "Masquer les codes") !== null)
            nomme(onglet, "Masquer les codes").Accessible.pressAction()
            verify(!onglet.controleur.estOuvert(premier))
            compare(nomme(onglet, "Masquer les codes"), null)
        }

        // Une recherche sans résultat, puis effacée : tous les groupes reviennent.
        function test_recherche() {
            const onglet = ouvrirOnglet()
            const avant = onglet.controleur.nombreGroupes
            const champ = nomme(onglet, "Chercher un code ou un lot")
            champ.text = "zzzz"
            tryCompare(onglet.controleur, "nombreGroupes", 0)
            verify(nomme(onglet, "Aucun ticket") !== null)
            champ.text = ""
            tryCompare(onglet.controleur, "nombreGroupes", avant)
            compare(nomme(onglet, "Aucun ticket"), null)
        }

        // La corbeille d'une rangée du tableau, confirmée : le code quitte le routeur, un
        // message le dit, et la rangée disparaît.
        function test_supprimerCode() {
            const onglet = ouvrirOnglet()
            const groupes = onglet.controleur.groupes
            const premier = groupes.data(groupes.index(0, 0), Qt.UserRole + 0)
            onglet.controleur.basculer(premier)
            const codes = onglet.controleur.codes(premier)
            tryVerify(() => codes.rowCount() > 0)
            const code = codes.data(codes.index(0, 0), Qt.UserRole + 1)
            verify(ZoneDemo.utilisateurs().indexOf(code) >= 0)
            tryVerify(() => tous(onglet, e => e.visible && e.infobulle === "Supprimer").length > 0)
            const corbeille = tous(onglet, e => e.visible && e.infobulle === "Supprimer")[0]
            compare(corbeille.Accessible.role, Accessible.Button)
            corbeille.Accessible.pressAction()
            const fenetre = racine.Window.window
            tryVerify(() => boutonDe(fenetre.contentItem, "Confirmer") !== null)
            wait(50)
            mouseClick(boutonDe(fenetre.contentItem, "Confirmer"))
            tryVerify(() => ZoneDemo.utilisateurs().indexOf(code) < 0, 10000)
            tryVerify(() => codes.rowCount() === 0 || codes.data(codes.index(0, 0), Qt.UserRole + 1) !== code, 10000)
            tryCompare(messages, "count", 1, 10000)
            compare(messages.signalArguments[0][0], "Ticket supprimé")
            onglet.controleur.basculer(premier)
        }

        // Les tickets expirés sans lot : absents de la démonstration, le bandeau n'est pas là ;
        // posés sur le routeur puis relus, le bandeau et la question les comptent, et eux seuls
        // quittent le routeur.
        function test_purgeExpires() {
            const onglet = ouvrirOnglet()
            compare(onglet.controleur.nombreExpires, 0)
            compare(nomme(onglet, "Supprimer les expirés"), null)
            ZoneDemo.poserUtilisateur("exp-1", "1000F", "2020-01-01 10:00:00")
            ZoneDemo.poserUtilisateur("exp-2", "1000F", "2020-01-02 10:00:00")
            const avant = ZoneDemo.utilisateurs().length
            onglet.controleur.rafraichir()
            tryCompare(onglet.controleur, "nombreExpires", 2, 10000)
            tryVerify(() => nomme(onglet, "2 tickets expirés restent sur le routeur") !== null)
            const bouton = nomme(onglet, "Supprimer les expirés")
            compare(bouton.Accessible.role, Accessible.Button)
            bouton.Accessible.pressAction()
            const fenetre = racine.Window.window
            tryVerify(() => nomme(fenetre.contentItem, "Supprimer les 2 tickets expirés ?") !== null)
            wait(50)
            mouseClick(boutonDe(fenetre.contentItem, "Confirmer"))
            tryCompare(messages, "count", 1, 10000)
            compare(messages.signalArguments[0][0], "2 ticket(s) supprimé(s)")
            const restants = ZoneDemo.utilisateurs()
            compare(restants.length, avant - 2)
            verify(restants.indexOf("exp-1") < 0 && restants.indexOf("exp-2") < 0)
            tryCompare(onglet.controleur, "nombreExpires", 0)
            tryVerify(() => nomme(onglet, "Supprimer les expirés") === null)
        }

        // Le compte administrateur : la boîte, ses deux champs, puis le compte sur le routeur,
        // dans son groupe. Sans mot de passe, rien ne part.
        function test_compteAdministrateur() {
            const onglet = ouvrirOnglet()
            tryVerify(() => commencePar(onglet, "Comptes administrateur, ") !== null)
            commencePar(onglet, "Comptes administrateur, ").Accessible.pressAction()
            const fenetre = racine.Window.window
            const ouvrirBoite = () => {
                nomme(onglet, "Créer un compte administrateur").Accessible.pressAction()
                tryVerify(() => nomme(fenetre.contentItem, "Mot de passe") !== null)
                return [nomme(fenetre.contentItem, "Nom"), nomme(fenetre.contentItem, "Mot de passe")]
            }
            let [nom, motDePasse] = ouvrirBoite()
            compare(nom.Accessible.role, Accessible.EditableText)
            tryVerify(() => nom.activeFocus)
            nom.text = "sans-secret"
            mouseClick(boutonDe(fenetre.contentItem, "Créer"))
            tryCompare(nom, "visible", false)

            ;[nom, motDePasse] = ouvrirBoite()
            compare(nom.text, "")
            nom.text = "gerant"
            motDePasse.text = "secret du soir"
            mouseClick(boutonDe(fenetre.contentItem, "Créer"))
            tryVerify(() => ZoneDemo.utilisateurs().indexOf("gerant") >= 0, 10000)
            verify(ZoneDemo.utilisateurs().indexOf("sans-secret") < 0)
            tryVerify(() => commencePar(onglet, "Comptes administrateur, 2 compte(s)") !== null,
                      10000)
            tryCompare(messages, "count", 1, 10000)
            compare(messages.signalArguments[0][0], "Compte créé")
        }

        function boutonDe(element, texte) {
            if (element.texte === texte && element.clicked !== undefined && element.visible)
                return element
            for (let i = 0; i < element.children.length; ++i) {
                const trouve = boutonDe(element.children[i], texte)
                if (trouve)
                    return trouve
            }
            return null
        }

        // Ctrl+N et le bouton « Créer » ouvrent le générateur sur les données de la zone.
        function test_creer() {
            const onglet = ouvrirOnglet()
            const bouton = nomme(onglet, "Créer")
            compare(bouton.Accessible.role, Accessible.Button)
            keyClick(Qt.Key_N, Qt.ControlModifier)
            tryCompare(pile, "busy", false)
            compare(pile.depth, 3)
            compare(pile.currentItem.donnees, ZoneDemo.donnees)
            pile.pop(StackView.Immediate)
            bouton.Accessible.pressAction()
            tryCompare(pile, "busy", false)
            compare(pile.depth, 3)
        }
    }
}
