import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// Les réglages d'une zone, ouverts par la roue d'un onglet, tels qu'un lecteur d'écran les voit.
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
        id: composantRoue

        BoutonReglages {}
    }

    Component {
        id: composantAccueil

        HomePage {
            client: null
            zone: null
        }
    }

    TestCase {
        name: "Reglages"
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

        function nomme(element, nom) {
            const trouves = tous(element, e => e.Accessible.name === nom && e.visible)
            return trouves.length > 0 ? trouves[0] : null
        }

        function sections(page) {
            return tous(page, e => e.ouverte !== undefined && e.titre !== undefined && e.visible)
        }

        // Chaque test a sa zone : les réglages rangés par l'un ne se voient pas dans l'autre.
        function ouvrir(id, donnees = null) {
            const roue = createTemporaryObject(composantRoue, racine, {
                zone: { id: id, nom: "Akwa Nord", hote: "192.168.88.1", port: 8728 },
                donnees: donnees
            })
            roue.Accessible.pressAction()
            tryCompare(pile, "busy", false)
            return pile.currentItem
        }

        // La roue se nomme, se presse et ouvre les réglages de sa zone.
        function test_roue() {
            const roue = createTemporaryObject(composantRoue, racine, { zone: null, donnees: null })
            compare(roue.Accessible.role, Accessible.Button)
            compare(roue.Accessible.name, "Réglages")
            const page = ouvrir("zone-roue")
            compare(pile.depth, 1)
            compare(page.Accessible.name, "Réglages")
            compare(page.controleur.zoneId, "zone-roue")
            compare(page.controleur.adresse, "192.168.88.1:8728")
        }

        // Chacun des six onglets porte la roue. Seul le tableau de bord est là dès l'ouverture ;
        // un onglet visité une fois reste construit quand on en choisit un autre.
        function test_rouesDesOnglets() {
            const accueil = createTemporaryObject(composantAccueil, racine)
            const roues = () => tous(accueil, e => e.Accessible.name === "Réglages"
                                               && e.Accessible.role === Accessible.Button).length
            compare(roues(), 1)
            for (let i = 1; i < 6; ++i) {
                accueil.aller(i)
                compare(roues(), i + 1)
            }
            accueil.aller(0)
            compare(roues(), 6)
        }

        // Toutes les sections sont fermées à l'ouverture ; une se déplie quand on la presse.
        function test_sections() {
            const page = ouvrir("zone-sections")
            const titres = sections(page).map(s => s.titre)
            compare(titres, ["Modèle de ticket", "Impression", "Logo imprimé sur le ticket",
                             "Ce qui apparaît sur le ticket", "Texte en bas du ticket",
                             "Connexion par QR code", "Apparence de l'application", "Accès à distance", "Sécurité", "Cette zone"])
            compare(sections(page).filter(s => s.ouverte).length, 0)
            compare(nomme(page, "Simple"), null)

            const entete = nomme(page, "Modèle de ticket")
            compare(entete.Accessible.checked, false)
            entete.Accessible.pressAction()
            compare(entete.Accessible.checked, true)
            verify(nomme(page, "Simple") !== null)
        }

        // Une carte de modèle le choisit : le résumé le montre, et il est rangé pour la zone.
        function test_carteDeModele() {
            const page = ouvrir("zone-modele")
            nomme(page, "Modèle de ticket").Accessible.pressAction()
            const simple = nomme(page, "Simple")
            compare(simple.Accessible.role, Accessible.RadioButton)
            compare(simple.Accessible.checked, false)
            compare(nomme(page, "Classique").Accessible.checked, true)
            simple.Accessible.pressAction()
            compare(simple.Accessible.checked, true)
            compare(nomme(page, "Modèle de ticket").Accessible.description, "Simple")
            pile.clear(StackView.Immediate)
            compare(ouvrir("zone-modele").controleur.resumeModele, "Simple")
        }

        // La couleur coupée cache ses pastilles ; rallumée, la même pastille est choisie.
        function test_couleurDuTicket() {
            const page = ouvrir("zone-couleur")
            nomme(page, "Impression").Accessible.pressAction()
            const interrupteur = nomme(page, "Imprimer en couleur")
            compare(interrupteur.Accessible.description, "Noir et blanc : imprimable partout")
            compare(nomme(page, "Couleur du ticket"), null)
            interrupteur.Accessible.pressAction()
            compare(interrupteur.checked, true)
            nomme(page, "Couleur du ticket").Accessible.pressAction()
            nomme(page, "Couleur 3").Accessible.pressAction()
            compare(nomme(page, "Couleur du ticket").Accessible.description, "Couleur 3 sur 6")
            interrupteur.Accessible.pressAction()
            compare(nomme(page, "Couleur du ticket"), null)
            interrupteur.Accessible.pressAction()
            compare(nomme(page, "Couleur 3").Accessible.checked, true)
        }

        // La feuille d'exemple s'ouvre dans l'aperçu, sous son nom, avec les tickets du modèle.
        function test_feuilleDExemple() {
            const page = ouvrir("zone-exemple")
            nomme(page, "Voir un exemple de feuille").Accessible.pressAction()
            tryCompare(pile, "depth", 2)
            compare(pile.currentItem.nomFichier, "apercu-tickets.pdf")
            compare(pile.currentItem.nombreTickets, 45)
            compare(pile.currentItem.Accessible.name, "45 ticket(s)")
        }

        // Le code QR allumé sur la zone de démonstration : l'adresse proposée par son hotspot,
        // http-pap absent dit, puis ajouté au routeur après la confirmation.
        function test_codeQr() {
            ZoneDemo.ouvrir()
            tryVerify(() => ZoneDemo.ouverte, 10000)
            const page = ouvrir("zone-qr", ZoneDemo.donnees)
            const section = nomme(page, "Connexion par QR code")
            compare(section.Accessible.description, "Désactivé")
            section.Accessible.pressAction()
            compare(nomme(page, "Adresse de la page de connexion"), null)
            const interrupteur = nomme(page, "QR code de connexion")
            interrupteur.Accessible.pressAction()
            compare(interrupteur.checked, true)
            tryVerify(() => !page.controleur.occupePortail, 5000)
            compare(nomme(page, "Adresse de la page de connexion").text, "login.wifi")
            compare(section.Accessible.description, "login.wifi")
            const autoriser = nomme(page, "Autoriser http-pap sur le routeur")
            compare(autoriser.Accessible.role, Accessible.Button)
            autoriser.Accessible.pressAction()
            const confirmation = () => nomme(Overlay.overlay, "Autoriser")
            tryVerify(() => confirmation() !== null)
            confirmation().Accessible.pressAction()
            tryVerify(() => nomme(page, "Autoriser http-pap sur le routeur") === null, 5000)
            compare(page.controleur.avisPortail, "")
        }

        // Une adresse qui changerait le sens du lien : le message sous le champ, rien de rangé.
        function test_adresseRefusee() {
            const page = ouvrir("zone-adresse")
            nomme(page, "Connexion par QR code").Accessible.pressAction()
            nomme(page, "QR code de connexion").Accessible.pressAction()
            const champ = nomme(page, "Adresse de la page de connexion")
            champ.text = "10.5.50.1/login"
            const erreur = page.controleur.erreurAdresse
            verify(erreur !== "")
            compare(nomme(page, erreur).Accessible.role, Accessible.AlertMessage)
            compare(page.controleur.adressePortail, "")
            champ.text = "10.5.50.1"
            compare(nomme(page, erreur), null)
            compare(page.controleur.adressePortail, "10.5.50.1")
        }

        // « Modifier la zone » ouvre la fiche de la zone.
        function test_cetteZone() {
            const page = ouvrir("zone-fiche")
            nomme(page, "Cette zone").Accessible.pressAction()
            nomme(page, "Modifier la zone").Accessible.pressAction()
            tryCompare(pile, "depth", 2)
            compare(pile.currentItem.zoneId, "zone-fiche")
        }
    }
}
