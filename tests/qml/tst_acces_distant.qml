import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// L'accès à distance d'une zone de démonstration, du service simulé au routeur simulé, tel qu'un
// lecteur d'écran le parcourt : la section des réglages, l'écran et ses situations.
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
        id: composantReglages

        ReglagesSitePage {
            zone: ({ id: "zone-demo", nom: "Akwa Nord", hote: "127.0.0.1", port: 8728 })
        }
    }

    Component {
        id: composantFiche

        SiteEditPage {
            zoneId: ""
        }
    }

    TestCase {
        name: "AccesDistant"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            pile.clear(StackView.Immediate)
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

        function ouvrirZone(options) {
            ZoneDemo.ouvrir(options)
            tryVerify(() => ZoneDemo.ouverte, 10000)
        }

        // Les réglages de la zone, puis l'écran de l'accès à distance par sa section.
        function ouvrirEcran() {
            const reglages = pile.push(composantReglages, { donnees: ZoneDemo.donnees },
                                       StackView.Immediate)
            const section = nomme(reglages, "Accès à distance")
            compare(section.Accessible.description, "Inactif — gérable seulement sur place")
            section.Accessible.pressAction()
            nomme(reglages, "Gérer cette zone depuis n'importe où").Accessible.pressAction()
            tryCompare(pile, "depth", 2)
            const ecran = pile.currentItem
            compare(ecran.Accessible.name, "Accès à distance")
            ecran.controleur.intervalleVerification = 20
            tryVerify(() => !ecran.controleur.chargement, 5000)
            return ecran
        }

        // Activer, voir le routeur connecté, revenir aux réglages qui disent « Actif », puis
        // désactiver après la confirmation.
        function test_activerPuisDesactiver() {
            ouvrirZone({ service: true })
            let ecran = ouvrirEcran()
            verify(nomme(ecran, "Accès à distance inactif") !== null)
            verify(ecran.controleur.carte !== "")
            verify(nomme(ecran, "Routeur : " + ecran.controleur.carte) !== null)
            verify(nomme(ecran, "Le téléphone ne joint pas le routeur ? Script Winbox") !== null)
            const activer = nomme(ecran, "Activer l'accès à distance")
            compare(activer.Accessible.role, Accessible.Button)
            activer.Accessible.pressAction()
            tryVerify(() => nomme(ecran, "Routeur connecté") !== null, 10000)
            verify(nomme(ecran, "Vous pouvez gérer cette zone depuis n'importe où") !== null)
            verify(nomme(ecran, "Adresse : " + ecran.controleur.adresseTunnel) !== null)
            verify(nomme(ecran, "Vérifier la liaison") !== null)
            compare(nomme(ecran, "Activer l'accès à distance"), null)
            compare(nomme(ecran, "Le téléphone ne joint pas le routeur ? Script Winbox"), null)

            pile.pop(StackView.Immediate)
            const reglages = pile.currentItem
            compare(nomme(reglages, "Accès à distance").Accessible.description, "Actif")

            nomme(reglages, "Gérer cette zone depuis n'importe où").Accessible.pressAction()
            tryCompare(pile, "depth", 2)
            ecran = pile.currentItem
            tryVerify(() => !ecran.controleur.chargement, 5000)
            verify(nomme(ecran, "Routeur connecté") !== null)
            nomme(ecran, "Désactiver").Accessible.pressAction()
            const confirmation = () => nomme(Overlay.overlay, "Confirmer")
            tryVerify(() => confirmation() !== null)
            verify(nomme(Overlay.overlay, "Vous ne pourrez plus gérer cette zone qu'en étant sur "
                         + "son WiFi. La configuration sera retirée du routeur.") !== null)
            confirmation().Accessible.pressAction()
            tryVerify(() => nomme(ecran, "Accès à distance inactif") !== null, 5000)
            compare(ZoneDemo.donnees.referenceDistante, "")
        }

        // RouterOS 6 : la carte qui demande la mise à jour, ni activation ni script.
        function test_routerOs6() {
            ouvrirZone({ service: true, version: "6.49.10" })
            const ecran = ouvrirEcran()
            verify(nomme(ecran, "Ce routeur est en RouterOS 6.49.10 (long-term). L'accès à distance "
                         + "demande la version 7, qui apporte WireGuard. Mettez le routeur à jour, "
                         + "puis revenez ici.") !== null)
            compare(nomme(ecran, "Activer l'accès à distance"), null)
            compare(nomme(ecran, "Le téléphone ne joint pas le routeur ? Script Winbox"), null)
        }

        // Un routeur illisible : l'erreur, la carte orange et le chemin du script.
        function test_routeurIllisible() {
            ouvrirZone({ service: true })
            ZoneDemo.refuser("/system/resource/print", "not enough permissions")
            const ecran = ouvrirEcran()
            verify(ecran.controleur.erreur !== "")
            verify(nomme(ecran, "Le téléphone ne parvient pas à lire les informations de ce "
                         + "routeur. Vérifiez que vous êtes bien connecté à son WiFi, ou utilisez "
                         + "le script Winbox ci-dessous depuis un ordinateur branché au "
                         + "routeur.") !== null)
            compare(nomme(ecran, "Activer l'accès à distance"), null)
            const script = nomme(ecran, "Le téléphone ne joint pas le routeur ? Script Winbox")
            script.Accessible.pressAction()
            tryCompare(pile, "depth", 3)
            compare(pile.currentItem.Accessible.name, "Script pour Winbox")
        }

        // Une nouvelle zone enregistrée : la proposition ; « Plus tard » ferme la fiche.
        function test_propositionDeclinee() {
            const fiche = pile.push(composantFiche, {}, StackView.Immediate)
            let fermee = false
            fiche.ferme.connect(change => fermee = change)
            fiche.controleur.hote = "127.0.0.1"
            fiche.controleur.port = "1"
            fiche.controleur.enregistrer()
            tryVerify(() => nomme(Overlay.overlay, "Plus tard") !== null)
            verify(nomme(Overlay.overlay, "Vous pourrez gérer cette zone depuis n'importe où, même "
                         + "hors de son WiFi. Cela ne prend qu'un instant.") !== null)
            nomme(Overlay.overlay, "Plus tard").Accessible.pressAction()
            tryVerify(() => fermee)
            compare(pile.depth, 1)
        }

        // « Activer » sur un routeur que cet ordinateur ne joint pas : l'écran du script, puis la
        // fiche se ferme quand on en revient.
        function test_propositionSansRouteur() {
            const fiche = pile.push(composantFiche, {}, StackView.Immediate)
            let fermee = false
            fiche.ferme.connect(change => fermee = change)
            fiche.controleur.hote = "127.0.0.1"
            fiche.controleur.port = "1"
            fiche.controleur.enregistrer()
            tryVerify(() => nomme(Overlay.overlay, "Activer") !== null)
            nomme(Overlay.overlay, "Activer").Accessible.pressAction()
            tryCompare(pile, "depth", 2, 15000)
            compare(pile.currentItem.Accessible.name, "Script pour Winbox")
            verify(!fermee)
            pile.pop()
            tryVerify(() => fermee)
        }
    }
}
