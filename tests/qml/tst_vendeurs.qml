import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// L'onglet des vendeurs tel qu'un lecteur d'écran et le clavier le voient : l'onglet vide, puis
// la zone de démonstration et ses vendeurs gardés par le service de comptes simulé (ajout tapé,
// suppression confirmée, carte dépliée, détail d'une rangée).
Item {
    id: racine

    width: 1000
    height: 800

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: VendeursTab {
            zone: null
            donnees: null
        }
        Component.onCompleted: Navigation.pile = pile
    }

    Component {
        id: composantOnglet

        VendeursTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }

    TestCase {
        name: "Vendeurs"
        when: windowShown

        function initTestCase() {
            CompteDemo.ouvrir(["KIOSQUE", "BOUTIQUE MARIE"])
            tryCompare(CompteDemo, "pret", true, 20000)
            ZoneDemo.ouvrir()
            tryCompare(ZoneDemo, "ouverte", true, 20000)
        }

        function cleanupTestCase() {
            CompteDemo.fermer()
            tryCompare(CompteDemo, "pret", false, 20000)
        }

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            pile.pop(null, StackView.Immediate)
            racine.Window.window.width = 1000
        }

        function tous(element, accepte) {
            let trouves = accepte(element) ? [element] : []
            for (let i = 0; i < element.children.length; ++i)
                trouves = trouves.concat(tous(element.children[i], accepte))
            return trouves
        }

        function nommes(element, nom) {
            return tous(element, e => e.Accessible.name === nom && e.visible)
        }

        function nomme(element, nom) {
            const trouves = nommes(element, nom)
            return trouves.length > 0 ? trouves[0] : null
        }

        function boutonDe(element, texte) {
            const trouves = tous(element, e => e.texte === texte && e.clicked !== undefined
                                 && e.visible)
            return trouves.length > 0 ? trouves[0] : null
        }

        // Créé et détruit par la pile ; rendu quand la liste du service est comptée.
        function ouvrirOnglet(nombre) {
            const onglet = pile.push(composantOnglet, {}, StackView.Immediate)
            tryCompare(onglet.controleur.vendeurs, "length", nombre, 10000)
            return onglet
        }

        // Sans zone ni vendeur : la tête, les tuiles à zéro, l'ajout, le texte d'explication et la
        // note, chacun avec son rôle.
        function test_ongletVide() {
            const onglet = pile.currentItem
            compare(nomme(onglet, "Vendeurs").Accessible.role, Accessible.Heading)
            compare(nomme(onglet, "Actualiser (F5)").Accessible.role, Accessible.Button)
            compare(nomme(onglet, "Réglages").Accessible.role, Accessible.Button)
            compare(nomme(onglet, "Tickets confiés : 0").Accessible.role, Accessible.StaticText)
            compare(nomme(onglet, "Valeur consommée : 0 F").Accessible.role, Accessible.StaticText)
            compare(nomme(onglet, "Ajouter un vendeur").Accessible.role, Accessible.EditableText)
            compare(nomme(onglet, "Ajouter le vendeur").Accessible.role, Accessible.Button)
            compare(nomme(onglet, "Aucun vendeur pour le moment.\n\nNommez vos lots avec le vendeur devant le montant, par exemple TIVORA100F, ou choisissez un vendeur au moment de créer les tickets.").Accessible.role,
                    Accessible.StaticText)
            compare(nomme(onglet, "Un ticket est compté vendu dès qu'un client s'en est servi. Les tickets remis mais jamais utilisés restent dans la colonne « en stock ».").Accessible.role,
                    Accessible.StaticText)
            compare(nommes(onglet, "Supprimer ce vendeur").length, 0)
        }

        // Tapé en minuscules, le nom s'écrit en capitales ; une seule lettre ne part pas ; Entrée
        // l'ajoute, le champ se vide et la liste relue le montre. Puis la corbeille de sa rangée,
        // confirmée, le retire du service.
        function test_ajoutPuisSuppression() {
            const onglet = ouvrirOnglet(2)
            const champ = nomme(onglet, "Ajouter un vendeur")
            champ.forceActiveFocus()
            keyClick(Qt.Key_G)
            nomme(onglet, "Ajouter le vendeur").Accessible.pressAction()
            wait(200)
            compare(CompteDemo.vendeurs(), ["KIOSQUE", "BOUTIQUE MARIE"])
            for (const lettre of "are")
                keyClick(lettre)
            compare(champ.text, "GARE")
            keyClick(Qt.Key_Return)
            tryCompare(onglet.controleur.vendeurs, "length", 3, 10000)
            compare(champ.text, "")
            compare(CompteDemo.vendeurs(), ["KIOSQUE", "BOUTIQUE MARIE", "GARE"])
            compare(nomme(onglet, "GARE").Accessible.role, Accessible.Row)

            // Sans ticket, GARE est la dernière rangée : sa corbeille est la dernière.
            const corbeilles = nommes(onglet, "Supprimer ce vendeur")
            compare(corbeilles.length, 3)
            corbeilles[2].Accessible.pressAction()
            const fenetre = racine.Window.window
            tryVerify(() => boutonDe(fenetre.contentItem, "Confirmer") !== null)
            verify(nomme(fenetre.contentItem, "Supprimer GARE ?") !== null)
            verify(nomme(fenetre.contentItem, "Les tickets déjà remis resteront, mais ne seront plus rattachés à ce vendeur.") !== null)
            wait(50)
            mouseClick(boutonDe(fenetre.contentItem, "Confirmer"))
            tryCompare(onglet.controleur.vendeurs, "length", 2, 10000)
            compare(CompteDemo.vendeurs(), ["KIOSQUE", "BOUTIQUE MARIE"])
        }

        // Un vendeur gardé sur cet ordinateur d'avant le compte : la question vient à l'ouverture
        // de l'onglet, « Oui » l'envoie au compte et un message le dit ; rouvert, l'onglet ne
        // la repose pas.
        function test_envoiDesVendeursLocaux() {
            const question = "Envoyer le vendeur gardé sur cet ordinateur vers votre compte ?"
            CompteDemo.garderVendeursLocaux(["AMINA"])
            const onglet = ouvrirOnglet(2)
            const fenetre = racine.Window.window
            tryVerify(() => nomme(fenetre.contentItem, question) !== null)
            verify(boutonDe(fenetre.contentItem, "Plus tard") !== null)
            wait(50)
            mouseClick(boutonDe(fenetre.contentItem, "Oui"))
            tryCompare(onglet.controleur.vendeurs, "length", 3, 10000)
            compare(CompteDemo.vendeurs(), ["KIOSQUE", "BOUTIQUE MARIE", "AMINA"])
            tryVerify(() => nomme(fenetre.contentItem, "Les vendeurs gardés sur cet ordinateur sont maintenant sur votre compte.") !== null)

            pile.pop(null, StackView.Immediate)
            const rouvert = ouvrirOnglet(3)
            wait(100)
            compare(nomme(fenetre.contentItem, question), null)
            rouvert.controleur.retirer("AMINA")
            tryCompare(rouvert.controleur.vendeurs, "length", 2, 10000)
        }

        // Une rangée du tableau choisie ouvre le détail du vendeur, fermé par « Fermer ».
        function test_detailDUneRangee() {
            const onglet = ouvrirOnglet(2)
            const rangee = nomme(onglet, "KIOSQUE")
            compare(rangee.Accessible.role, Accessible.Row)
            rangee.Accessible.pressAction()
            tryCompare(onglet.dialogue, "opened", true)
            compare(onglet.dialogue.titre, "KIOSQUE")
            verify(onglet.dialogue.fiche.blocs.length > 0)
            const fenetre = racine.Window.window
            mouseClick(boutonDe(fenetre.contentItem, "Fermer"))
            tryCompare(onglet.dialogue, "visible", false)
        }

        // Sur une fenêtre étroite, une carte par vendeur ; sa tête la déplie et la replie.
        function test_carteDepliee() {
            racine.Window.window.width = 600
            const onglet = ouvrirOnglet(2)
            tryVerify(() => tous(onglet, e => e.objectName === "enteteVendeur" && e.visible)
                      .length === 2)
            const tete = tous(onglet, e => e.objectName === "enteteVendeur" && e.visible)[0]
            compare(tete.Accessible.role, Accessible.Button)
            verify(tete.Accessible.name.startsWith("KIOSQUE, "))
            compare(tete.Accessible.description, "Déplier")
            tete.Accessible.pressAction()
            compare(tete.Accessible.description, "Replier")
            tryVerify(() => tous(onglet, e => e.visible && typeof e.text === "string"
                                 && e.text.endsWith(" vendus")).length > 0)
            tete.Accessible.pressAction()
            compare(tete.Accessible.description, "Déplier")
        }
    }
}
