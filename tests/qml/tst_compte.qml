import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// Les écrans du compte face au service simulé, tels qu'un lecteur d'écran les parcourt. La liste
// des zones tient lieu de porte de démarrage au fond de la pile.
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
        id: composantListe

        SitesPage {}
    }

    Component {
        id: composantAccueil

        AccueilComptePage {}
    }

    CodeVerrouControleur {
        id: codes
    }

    TestCase {
        name: "Compte"
        when: windowShown

        readonly property string email: "demo@vantrel.test"
        readonly property string motDePasse: "vantrel-demo"

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            pile.clear(StackView.Immediate)
            ZoneDemo.nettoyer()
            Verrou.retirerCode()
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

        // Un bouton de ce nom (le titre de l'écran peut porter le même) ; son action « presser ».
        function presser(element, nom) {
            const boutons = tous(element, e => e.Accessible.name === nom
                                 && e.Accessible.role === Accessible.Button && montre(e))
            compare(boutons.length, 1, nom)
            boutons[0].Accessible.pressAction()
        }

        function saisir(element, nom, texte) {
            const champ = nomme(element, nom)
            verify(champ !== null, nom)
            compare(champ.Accessible.role, Accessible.EditableText, nom)
            champ.text = texte
        }

        // Le service simulé et son compte ; « session » dit s'il est déjà connecté.
        function ouvrirService(session) {
            ZoneDemo.ouvrir({ service: true, session: session })
            tryVerify(() => ZoneDemo.ouverte, 10000)
        }

        // La liste au fond, l'accueil du compte posé dessus.
        function ouvrirAccueil() {
            pile.push(composantListe, {}, StackView.Immediate)
            return pile.push(composantAccueil, {}, StackView.Immediate)
        }

        function ecranTitre(titre) {
            tryVerify(() => !pile.busy && pile.currentItem.title === titre, 5000, titre)
            return pile.currentItem
        }

        function test_accueil() {
            ouvrirService(false)
            const accueil = ouvrirAccueil()
            const titres = tous(accueil, e => e.Accessible.name === "Vantrel"
                                && e.Accessible.role === Accessible.Heading)
            compare(titres.length, 1)
            verify(nomme(accueil, "Gérez vos zones WiFi depuis votre téléphone") !== null)
            presser(accueil, "Créer un compte")
            ecranTitre("Créer un compte")
            pile.pop(StackView.Immediate)
            presser(accueil, "J'ai déjà un compte")
            ecranTitre("Se connecter")
            compare(pile.depth, 3)
        }

        // Un refus s'affiche dans la boîte d'erreur ; « Créer un compte à la place » remplace
        // l'écran : le retour mène à l'accueil.
        function test_connexionRefuseePuisInscription() {
            ouvrirService(false)
            presser(ouvrirAccueil(), "J'ai déjà un compte")
            const connexion = ecranTitre("Se connecter")
            saisir(connexion, "Adresse email", email)
            saisir(connexion, "Mot de passe", "pas le bon")
            presser(connexion, "Se connecter")
            tryVerify(() => nomme(connexion, "Email ou mot de passe incorrect.") !== null, 5000)
            compare(nomme(connexion, "Email ou mot de passe incorrect.").Accessible.role,
                    Accessible.AlertMessage)

            presser(connexion, "Créer un compte à la place")
            const inscription = ecranTitre("Créer un compte")
            compare(pile.depth, 3)
            presser(inscription, "Retour")
            ecranTitre("Bienvenue")
        }

        // Connecté : l'offre de protection sans code, puis la liste ; avec un code, la liste
        // tout de suite.
        function test_connexion_data() {
            return [{ tag: "sans code", code: false }, { tag: "avec code", code: true }]
        }

        function test_connexion(donnees) {
            if (donnees.code) {
                codes.definirCode("582047")
                tryVerify(() => Verrou.actif, 5000)
            }
            ouvrirService(false)
            presser(ouvrirAccueil(), "J'ai déjà un compte")
            const connexion = ecranTitre("Se connecter")
            saisir(connexion, "Adresse email", email)
            saisir(connexion, "Mot de passe", motDePasse)
            // Entrée dans le mot de passe vaut le bouton.
            connexion.champMotDePasse.saisie.forceActiveFocus()
            keyClick(Qt.Key_Return)
            if (!donnees.code) {
                const offre = ecranTitre("Protection de l'application")
                presser(offre, "Plus tard")
            }
            tryCompare(pile, "depth", 1, 5000)
            compare(pile.currentItem.title, "Mes zones")
        }

        // Le mot de passe oublié reçoit l'adresse tapée, puis passe à l'étape du code.
        function test_motDePasseOublie() {
            ouvrirService(false)
            presser(ouvrirAccueil(), "J'ai déjà un compte")
            const connexion = ecranTitre("Se connecter")
            saisir(connexion, "Adresse email", email)
            presser(connexion, "Mot de passe oublié ?")
            const oubli = ecranTitre("Mot de passe oublié")
            compare(nomme(oubli, "Adresse email").text, email)
            presser(oubli, "Recevoir un code")
            tryVerify(() => nomme(oubli, "Code") !== null, 5000)
            compare(nomme(oubli, "Adresse email"), null)
            compare(nomme(oubli, "Recevoir un code"), null)
            verify(nomme(oubli, "Nouveau mot de passe") !== null)
            verify(oubli.controleur.information !== "")
            verify(nomme(oubli, oubli.controleur.information) !== null)
            saisir(oubli, "Code", "12345")
            presser(oubli, "Changer le mot de passe")
            verify(nomme(oubli, "Le code contient 6 chiffres.") !== null)
        }

        // Le numéro WhatsApp ne prend que des chiffres, « + » et des espaces ; le formulaire
        // refusé le dit, et l'étape 2 revient au formulaire par « Corriger mes informations ».
        function test_inscription() {
            ouvrirService(false)
            presser(ouvrirAccueil(), "Créer un compte")
            const inscription = ecranTitre("Créer un compte")
            const numero = nomme(inscription, "Numéro WhatsApp")
            compare(numero.text, "+227 ")
            numero.forceActiveFocus()
            numero.cursorPosition = numero.text.length
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_9)
            keyClick(Qt.Key_Minus)
            keyClick(Qt.Key_Space)
            compare(numero.text, "+227 9 ")
            presser(inscription, "Créer mon compte")
            verify(nomme(inscription, "Entrez votre prénom.") !== null)

            saisir(inscription, "Prénom", "Awa")
            saisir(inscription, "Nom", "Diallo")
            numero.text = "+227 90 12 34 56"
            saisir(inscription, "Adresse email", "awa@exemple.com")
            saisir(inscription, "Mot de passe", "sahel 2024")
            presser(inscription, "Créer mon compte")
            ecranTitre("Vérification")
            verify(nomme(inscription, "Code envoyé à awa@exemple.com. Regardez aussi vos courriers "
                         + "indésirables.") !== null)
            verify(nomme(inscription, "Activer") !== null)
            saisir(inscription, "Code", "123")
            presser(inscription, "Activer")
            verify(nomme(inscription, "Le code contient 6 chiffres.") !== null)
            presser(inscription, "Corriger mes informations")
            ecranTitre("Créer un compte")
            compare(nomme(inscription, "Le code contient 6 chiffres."), null)
            compare(nomme(inscription, "Prénom").text, "Awa")
        }

        // Le bouton du compte de la liste, l'écran du compte, la sauvegarde puis le départ.
        function test_monCompte() {
            ouvrirService(true)
            const liste = pile.push(composantListe, {}, StackView.Immediate)
            presser(liste, "Mon abonnement")
            const compte = ecranTitre("Mon abonnement")
            verify(nomme(compte, "Compte : " + email) !== null)
            verify(nomme(compte, "Zones sur ce téléphone : 1") !== null)
            presser(compte, "Actualiser")
            tryVerify(() => nomme(compte, "Vos zones sont sauvegardées sur votre compte.") !== null,
                      5000)

            presser(compte, "Se déconnecter de ce compte")
            const confirmation = () => nomme(Overlay.overlay, "Confirmer")
            tryVerify(() => confirmation() !== null)
            verify(nomme(Overlay.overlay, "Se déconnecter ?") !== null)
            confirmation().Accessible.pressAction()
            tryCompare(pile, "depth", 1, 5000)
            tryVerify(() => pile.currentItem.controleur.zones.length === 0, 5000)
        }
    }
}
