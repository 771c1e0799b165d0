import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// Les écrans des zones tels qu'un lecteur d'écran les voit.
Item {
    id: racine

    width: 1000
    height: 700

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: SitesPage {}
        Component.onCompleted: Navigation.pile = pile
    }

    TestCase {
        name: "Ecrans"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            pile.pop(null, StackView.Immediate)
        }

        function nomme(element, nom) {
            if (element.Accessible.name === nom)
                return element
            for (let i = 0; i < element.children.length; ++i) {
                const trouve = nomme(element.children[i], nom)
                if (trouve)
                    return trouve
            }
            return null
        }

        // Une page porte son titre, et son bouton « Ajouter » ouvre la fiche d'une nouvelle zone.
        function test_listeDesZones() {
            const liste = pile.currentItem
            compare(liste.Accessible.name, "Mes zones")
            nomme(liste, "Ajouter").Accessible.pressAction()
            tryCompare(pile, "depth", 2)
            compare(pile.currentItem.Accessible.name, "Nouvelle zone")
        }

        // Revenue d'une zone, la liste n'attend plus son ouverture : ses cartes s'ouvrent de
        // nouveau.
        function test_retourDUneZone() {
            ZoneDemo.ouvrir()
            tryCompare(ZoneDemo, "ouverte", true, 20000)
            ZoneDemo.enregistrer()
            const liste = pile.currentItem
            tryCompare(liste.controleur.zones, "length", 1)
            liste.controleur.ouvrir("zone-demo")
            tryCompare(pile, "depth", 2, 10000)
            compare(liste.controleur.enOuverture, "zone-demo")
            pile.pop(null, StackView.Immediate)
            tryCompare(liste.controleur, "enOuverture", "")
            ZoneDemo.retirer()
            tryCompare(liste.controleur.zones, "length", 0)
        }

        // Un certificat changé à l'ouverture mène à la fiche de la zone, test lancé aussitôt.
        function test_certificatChangeOuvreLaFiche() {
            pile.currentItem.controleur.certificatAVerifier("1700000000000000")
            tryCompare(pile, "depth", 2)
            const fiche = pile.currentItem
            compare(fiche.zoneId, "1700000000000000")
            verify(fiche.controleur.enTest)
            tryCompare(fiche.controleur, "enTest", false)
        }

        // L'interrupteur TLS se nomme et se presse : le port suit.
        function test_interrupteurTls() {
            pile.push(Qt.createComponent("qrc:/qt/qml/Vantrel/sites/SiteEditPage.qml"),
                      { zoneId: "" }, StackView.Immediate)
            const fiche = pile.currentItem
            const interrupteur = nomme(fiche, "Chiffrer avec TLS")
            verify(interrupteur !== null)
            interrupteur.Accessible.pressAction()
            compare(fiche.controleur.tls, true)
            compare(fiche.controleur.port, "8729")
            compare(interrupteur.checked, true)
            compare(nomme(fiche, "Port").text, "8729")
        }
    }
}
