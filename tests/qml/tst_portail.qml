import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// La porte de démarrage au fond de la pile, comme dans la fenêtre : la liste des zones quand
// rien ne la ferme, le verrou par-dessus l'écran où l'on était, le code oublié qui rouvre.
Item {
    id: racine

    width: 1000
    height: 900

    RaccourciEchap {}

    StackView {
        id: pile

        anchors.fill: parent
        Component.onCompleted: Navigation.pile = pile
    }

    Component {
        id: composantPortail

        Portail {}
    }

    // Un écran quelconque, ouvert au moment où le verrou revient, avec son raccourci « ajouter ».
    Component {
        id: composantEcran

        Ecran {
            id: ecran

            property int ajouts: 0

            title: "Écran ouvert"

            RaccourciNouveau {
                ecran: ecran
                action: () => ++ecran.ajouts
            }
        }
    }

    CodeVerrouControleur {
        id: reglage
    }

    TestCase {
        name: "Portail"
        when: windowShown

        property var portail: null

        function init() {
            failOnWarning(/.?/)
        }

        // La porte créée comme au lancement, une fois le service de comptes (ou son absence) en
        // place.
        function ouvrirPortail() {
            portail = pile.push(composantPortail, {}, StackView.Immediate)
        }

        function ouvrirService(session) {
            ZoneDemo.ouvrir({ service: true, session: session })
            tryVerify(() => ZoneDemo.ouverte, 10000)
        }

        function ecranTitre(titre) {
            tryVerify(() => pile.depth > 1 && !pile.busy && pile.currentItem.title === titre,
                      10000, titre)
            return pile.currentItem
        }

        function cleanup() {
            pile.clear(StackView.Immediate)
            Verrou.retirerCode()
            // Le délai par défaut, que les tests suivants trouvent.
            reglage.setDelai(1)
            ZoneDemo.nettoyer()
        }

        function tous(element, accepte) {
            let trouves = accepte(element) ? [element] : []
            for (let i = 0; i < element.children.length; ++i)
                trouves = trouves.concat(tous(element.children[i], accepte))
            return trouves
        }

        function montre(element) {
            for (let e = element; e; e = e.parent)
                if (!e.visible)
                    return false
            return true
        }

        function nomme(element, nom) {
            const trouves = tous(element, e => e.Accessible.name === nom && montre(e))
            return trouves.length > 0 ? trouves[0] : null
        }

        // Le bouton de ce nom (un écran peut porter le même) ; son action « presser ».
        function presser(element, nom) {
            const boutons = tous(element, e => e.Accessible.name === nom
                                 && e.Accessible.role === Accessible.Button && montre(e))
            compare(boutons.length, 1, nom)
            boutons[0].Accessible.pressAction()
        }

        // Un code rangé comme les réglages le font, redemandé à chaque retour.
        function poserCode(code) {
            reglage.definirCode(code)
            tryCompare(Verrou, "actif", true, 20000)
            reglage.setDelai(0)
        }

        // La fenêtre réduite plus de trois secondes, puis rouverte.
        function partirEtRevenir() {
            portail.controleur.visibiliteChangee(Window.Minimized)
            wait(3100)
            portail.controleur.visibiliteChangee(Window.Windowed)
        }

        // Sans service de comptes ni code : la liste des zones, et rien de poussé par-dessus.
        function test_ouverteSansService() {
            ouvrirPortail()
            compare(portail.controleur.etat, PortailControleur.Ouvert)
            verify(nomme(portail, "Mes zones") !== null)
            wait(50)
            compare(pile.depth, 1)
            compare(portail.Accessible.name, "Vantrel")
        }

        // Le verrou revient par-dessus l'écran ouvert ; dessous, ni Ctrl+N ni Échap n'agissent ;
        // le code accepté, l'opérateur retrouve son écran.
        function test_verrouPardessusLEcranOuvert() {
            ouvrirPortail()
            poserCode("4829")
            const ecran = pile.push(composantEcran, {}, StackView.Immediate)
            partirEtRevenir()
            compare(portail.controleur.etat, PortailControleur.Verrouille)
            tryVerify(() => pile.depth > 1 && !pile.busy
                      && pile.currentItem.Accessible.name === "Application verrouillée", 5000)
            const verrou = pile.currentItem
            compare(pile.depth, 3)
            compare(portail.Accessible.name, "Application verrouillée")
            verify(!portail.Overlay.overlay.visible)

            keySequence("Ctrl+N")
            compare(ecran.ajouts, 0)
            keyClick(Qt.Key_Escape)
            compare(pile.currentItem, verrou)

            for (const chiffre of "4829")
                presser(verrou, chiffre)
            tryCompare(pile, "currentItem", ecran, 20000)
            tryCompare(pile, "depth", 2)
            verify(portail.Overlay.overlay.visible)
            keySequence("Ctrl+N")
            compare(ecran.ajouts, 1)

            // Moins de trois secondes dehors : rien ne revient.
            portail.controleur.visibiliteChangee(Window.Minimized)
            portail.controleur.visibiliteChangee(Window.Windowed)
            wait(50)
            compare(pile.currentItem, ecran)
        }

        // « Code oublié ? » : le code reçu par courrier efface le code d'ouverture, le verrou et
        // l'écran du code oublié se ferment ensemble, l'application s'ouvre.
        function test_codeOublie() {
            ouvrirService(true)
            ouvrirPortail()
            poserCode("4829")
            partirEtRevenir()
            tryVerify(() => pile.depth > 1 && !pile.busy
                      && pile.currentItem.Accessible.name === "Application verrouillée", 5000)
            presser(pile.currentItem, "Code oublié ?")
            tryVerify(() => pile.currentItem.Accessible.name === "Code oublié" && !pile.busy, 5000)
            const ecran = pile.currentItem
            presser(ecran, "Recevoir un code")
            tryVerify(() => nomme(ecran, "Effacer le code") !== null, 10000)
            nomme(ecran, "Code").text = ZoneDemo.dernierCode()
            presser(ecran, "Effacer le code")
            tryCompare(pile, "depth", 1, 10000)
            compare(Verrou.actif, false)
            compare(portail.controleur.etat, PortailControleur.Ouvert)
            wait(50)
            compare(pile.depth, 1)
        }

        // Sans session : l'accueil du compte sur le repère « Connexion nécessaire » ; Échap le
        // ferme, il revient. La connexion ramène la zone du compte, passe par l'offre de
        // protection et ouvre la liste ; le départ du compte ramène l'accueil.
        function test_compteNecessaire() {
            ouvrirService(false)
            ouvrirPortail()
            compare(portail.Accessible.name, "Connexion nécessaire")
            let accueil = ecranTitre("Bienvenue")
            keyClick(Qt.Key_Escape)
            tryVerify(() => pile.currentItem !== accueil, 5000)
            accueil = ecranTitre("Bienvenue")
            compare(pile.depth, 2)

            presser(accueil, "J'ai déjà un compte")
            const connexion = ecranTitre("Se connecter")
            nomme(connexion, "Adresse email").text = "demo@vantrel.test"
            nomme(connexion, "Mot de passe").text = "vantrel-demo"
            presser(connexion, "Se connecter")
            const offre = ecranTitre("Protection de l'application")
            verify(nomme(Overlay.overlay, "1 zone récupérée") !== null)
            presser(offre, "Plus tard")
            tryCompare(pile, "depth", 1, 10000)
            compare(portail.controleur.etat, PortailControleur.Ouvert)
            tryVerify(() => nomme(portail, "Akwa Nord") !== null, 5000)

            presser(portail, "Mon abonnement")
            const compte = ecranTitre("Mon abonnement")
            presser(compte, "Se déconnecter de ce compte")
            tryVerify(() => nomme(Overlay.overlay, "Confirmer") !== null, 5000)
            nomme(Overlay.overlay, "Confirmer").Accessible.pressAction()
            ecranTitre("Bienvenue")
            compare(pile.depth, 2)
            compare(portail.Accessible.name, "Connexion nécessaire")
        }

        // Premier lancement : l'inscription, le code reçu par courrier, l'offre de protection
        // acceptée, puis la liste ; le code d'ouverture est en place.
        function test_premierLancement() {
            ouvrirService(false)
            ouvrirPortail()
            presser(ecranTitre("Bienvenue"), "Créer un compte")
            const inscription = ecranTitre("Créer un compte")
            nomme(inscription, "Prénom").text = "Awa"
            nomme(inscription, "Nom").text = "Diallo"
            nomme(inscription, "Numéro WhatsApp").text = "+227 90 12 34 56"
            nomme(inscription, "Adresse email").text = "awa@exemple.com"
            nomme(inscription, "Mot de passe").text = "sahel 2024"
            presser(inscription, "Créer mon compte")
            tryVerify(() => nomme(inscription, "Activer") !== null, 10000)
            nomme(inscription, "Code").text = ZoneDemo.dernierCode("awa@exemple.com")
            presser(inscription, "Activer")

            const offre = ecranTitre("Protection de l'application")
            presser(offre, "Créer mon code")
            const saisie = ecranTitre("Nouveau code")
            saisie.champCode.texte = "582047"
            saisie.champRepetition.texte = "582047"
            presser(saisie, "Enregistrer")
            tryVerify(() => nomme(offre, "Continuer") !== null, 20000)
            presser(offre, "Continuer")
            tryCompare(pile, "depth", 1, 10000)
            compare(portail.controleur.etat, PortailControleur.Ouvert)
            verify(Verrou.actif)
            verify(nomme(portail, "Mes zones") !== null)
        }
    }
}
