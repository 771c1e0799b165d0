import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// Le partage de la zone de démonstration et le code d'ouverture oublié, tels qu'un lecteur
// d'écran les parcourt et les presse, contre le service de comptes simulé dans le processus.
Item {
    id: racine

    width: 1000
    height: 900

    readonly property var zone: ({ id: "zone-demo", nom: "Akwa Nord", hote: "127.0.0.1", port: 8728 })

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: Item {}
        Component.onCompleted: Navigation.pile = pile
    }

    Component {
        id: composantReglages

        ReglagesSitePage {
            zone: racine.zone
            onFerme: Navigation.pile.pop()
        }
    }

    Component {
        id: composantPartage

        PartagePage {
            zone: racine.zone
        }
    }

    Component {
        id: composantCodeOublie

        CodeOubliePage {}
    }

    // Pour poser un code d'ouverture comme les réglages le font.
    Component {
        id: composantCode

        CodeVerrouControleur {}
    }

    SignalSpy {
        id: effacements

        signalName: "efface"
    }

    TestCase {
        name: "Partage"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            pile.pop(null, StackView.Immediate)
            Verrou.retirerCode()
            ZoneDemo.nettoyer()
            effacements.clear()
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

        function ouvrirZone(options) {
            ZoneDemo.ouvrir(options)
            tryVerify(() => ZoneDemo.ouverte, 10000)
        }

        function ouvrirPartage() {
            const ecran = pile.push(composantPartage, {}, StackView.Immediate)
            tryVerify(() => !ecran.controleur.chargement, 5000)
            return ecran
        }

        // Des réglages de la zone jusqu'à l'écran du partage, par la section placée entre
        // l'accès à distance et la sécurité.
        function test_sectionDesReglages() {
            ouvrirZone({ service: true })
            const reglages = pile.push(composantReglages, { donnees: ZoneDemo.donnees },
                                       StackView.Immediate)
            const titres = tous(reglages, e => e.ouverte !== undefined && e.titre !== undefined
                                && e.visible).map(s => s.titre)
            compare(titres.slice(-4), ["Accès à distance", "Partage", "Sécurité", "Cette zone"])
            const section = nomme(reglages, "Partage")
            compare(section.Accessible.description, "Ajouter un technicien pour cette zone")
            section.Accessible.pressAction()
            const tuile = nomme(reglages, "Partager avec un technicien")
            compare(tuile.Accessible.role, Accessible.Button)
            compare(tuile.Accessible.description, "Il gérera cette zone comme vous, depuis son compte")
            tuile.Accessible.pressAction()
            tryCompare(pile, "depth", 3)
            const ecran = pile.currentItem
            compare(ecran.Accessible.name, "Partager la zone")
            tryVerify(() => !ecran.controleur.chargement, 5000)
            verify(nomme(ecran, "Akwa Nord") !== null)
            nomme(ecran, "Retour").Accessible.pressAction()
            tryCompare(pile, "depth", 2)
        }

        // Le propriétaire invite, voit l'invitée en attente, puis retire son accès après la
        // confirmation.
        function test_inviterPuisRetirer() {
            ouvrirZone({ service: true })
            const ecran = ouvrirPartage()
            verify(nomme(ecran, "Vous êtes propriétaire de cette zone") !== null)
            verify(nomme(ecran, "Personne pour l'instant") !== null)
            compare(nomme(ecran, "Inviter quelqu'un").Accessible.role, Accessible.Heading)
            const champ = nomme(ecran, "Adresse email")
            compare(champ.Accessible.role, Accessible.EditableText)
            compare(champ.Accessible.description, "La personne doit utiliser cette adresse dans Vantrel")

            champ.text = "awa@exemple"
            const bouton = nomme(ecran, "Donner accès")
            compare(bouton.Accessible.role, Accessible.Button)
            bouton.Accessible.pressAction()
            const refus = nomme(ecran, "Entrez une adresse email valide.")
            compare(refus.Accessible.role, Accessible.AlertMessage)

            champ.text = " Awa@Exemple.COM "
            bouton.Accessible.pressAction()
            const succes = "Invitation envoyée : l'accès sera actif dès son inscription."
            tryVerify(() => nomme(ecran, succes) !== null, 5000)
            compare(nomme(ecran, succes).Accessible.role, Accessible.AlertMessage)
            compare(nomme(ecran, "Entrez une adresse email valide."), null)
            compare(champ.text, "")
            verify(nomme(ecran, "awa@exemple.com") !== null)
            verify(nomme(ecran, "En attente de son inscription") !== null)
            compare(nomme(ecran, "Personne pour l'instant"), null)

            const retirer = nomme(ecran, "Retirer l'accès de awa@exemple.com")
            compare(retirer.Accessible.role, Accessible.Button)
            retirer.Accessible.pressAction()
            const confirmation = () => nomme(Overlay.overlay, "Confirmer")
            tryVerify(() => confirmation() !== null)
            verify(nomme(Overlay.overlay, "awa@exemple.com ne pourra plus gérer cette zone.") !== null)
            confirmation().Accessible.pressAction()
            tryVerify(() => nomme(ecran, "Personne pour l'instant") !== null, 5000)
            compare(nomme(ecran, "awa@exemple.com"), null)
        }

        // Une zone reçue par partage : pas d'invitation, l'accès actif de la session montré.
        function test_zonePartagee() {
            ouvrirZone({ service: true, partagee: true })
            ZoneDemo.partagerAvec("attente@exemple.com", false)
            const ecran = ouvrirPartage()
            verify(nomme(ecran, "Cette zone vous a été partagée") !== null)
            compare(nomme(ecran, "Inviter quelqu'un"), null)
            compare(nomme(ecran, "Adresse email"), null)
            compare(nomme(ecran, "Donner accès"), null)
            verify(nomme(ecran, "demo@vantrel.test") !== null)
            verify(nomme(ecran, "Accès actif") !== null)
            verify(nomme(ecran, "En attente de son inscription") !== null)
            verify(nomme(ecran, "Retirer l'accès de demo@vantrel.test") !== null)
        }

        // Le code reçu par courrier efface le code d'ouverture ; l'écran le dit par un message
        // et par « efface », sans se fermer lui-même.
        function test_codeOublie() {
            ouvrirZone({ service: true })
            const code = createTemporaryObject(composantCode, racine)
            code.definirCode("482913")
            tryVerify(() => Verrou.actif, 5000)

            const ecran = pile.push(composantCodeOublie, {}, StackView.Immediate)
            effacements.target = ecran
            compare(ecran.Accessible.name, "Code oublié")
            verify(nomme(ecran, "Vos zones et vos réglages ne sont pas effacés.") !== null)
            const recevoir = nomme(ecran, "Recevoir un code")
            compare(recevoir.Accessible.role, Accessible.Button)
            recevoir.Accessible.pressAction()
            tryVerify(() => nomme(ecran, "Code envoyé à demo@vantrel.test.") !== null, 5000)
            compare(nomme(ecran, "Recevoir un code"), null)

            const champ = nomme(ecran, "Code")
            compare(champ.Accessible.role, Accessible.EditableText)
            const effacer = nomme(ecran, "Effacer le code")
            champ.text = "48291"
            effacer.Accessible.pressAction()
            compare(nomme(ecran, "Le code contient 6 chiffres.").Accessible.role,
                    Accessible.AlertMessage)

            champ.text = ZoneDemo.dernierCode()
            effacer.Accessible.pressAction()
            tryCompare(effacements, "count", 1, 5000)
            verify(!Verrou.actif)
            verify(!Verrou.verrouille)
            compare(pile.currentItem, ecran)
            verify(nomme(Overlay.overlay, "Code effacé. Créez-en un nouveau dans Réglages.") !== null)
        }
    }
}
