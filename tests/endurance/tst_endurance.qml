import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// L'essai d'endurance (tools/endurance.sh) : la zone de démonstration, vivante et accélérée,
// ouverte depuis la liste des zones comme dans l'application ; l'accueil se relit de lui-même
// pendant que le parcours passe d'un onglet à l'autre, ouvre les réglages et crée des lots qu'il
// supprime ensuite, pour que la zone garde sa taille et que la mémoire se lise. La durée vient de
// VANTREL_ENDURANCE_MINUTES ; tout avertissement QML arrête l'essai.
Item {
    id: racine

    width: 1280
    height: 800

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: SitesPage {}
        Component.onCompleted: Navigation.pile = pile
    }

    Component {
        id: composantGenerer

        GenererPage {}
    }

    Component {
        id: composantReglages

        ReglagesSitePage {}
    }

    // L'onglet des tickets, sans sa vue : ses groupes, lus par leur clé.
    TicketsControleur {
        id: tickets
    }

    Instantiator {
        id: groupes

        model: tickets.groupes
        delegate: QtObject {
            required property string cle
        }

        function contient(nom) {
            for (let i = 0; i < count; ++i)
                if (objectAt(i).cle === nom)
                    return true
            return false
        }
    }

    TestCase {
        name: "Endurance"
        when: windowShown

        function cleanupTestCase() {
            pile.pop(null, StackView.Immediate)
            ZoneDemo.nettoyer()
        }

        function creerPuisSupprimerUnLot(accueil, tour) {
            pile.push(composantGenerer, { donnees: accueil.donnees })
            tryCompare(pile, "busy", false)
            const page = pile.currentItem
            const g = page.controleur
            const nom = "Endu " + tour
            g.nombre = 20
            g.nomLot = nom
            g.lancer()
            tryCompare(page, "resultat", true, 30000)
            compare(g.erreur, "")
            pile.pop(StackView.Immediate)

            tryVerify(() => groupes.contient(nom), 30000)
            tickets.supprimerLot(nom)
            tryVerify(() => !groupes.contient(nom), 30000)
        }

        function test_parcours() {
            failOnWarning(/.?/)
            verify(minutesEndurance > 0, "VANTREL_ENDURANCE_MINUTES manque")
            ZoneDemo.ouvrir({ acceleration: 60 })
            tryCompare(ZoneDemo, "ouverte", true, 20000)
            ZoneDemo.enregistrer()
            const liste = pile.currentItem
            tryCompare(liste.controleur.zones, "length", 1)
            liste.controleur.ouvrir("zone-demo")
            tryCompare(pile, "depth", 2, 20000)
            tryCompare(pile, "busy", false)
            const accueil = pile.currentItem
            tickets.donnees = accueil.donnees

            const fin = Date.now() + minutesEndurance * 60000
            let tour = 0
            while (Date.now() < fin) {
                for (let onglet = 0; onglet < accueil.controleur.onglets.length; ++onglet) {
                    accueil.aller(onglet)
                    wait(1500)
                }
                accueil.aller(0)
                creerPuisSupprimerUnLot(accueil, tour)
                if (tour % 3 === 0) {
                    pile.push(composantReglages, { zone: accueil.zone, donnees: accueil.donnees })
                    tryCompare(pile, "busy", false)
                    wait(1000)
                    pile.pop(StackView.Immediate)
                }
                wait(4000)
                ++tour
            }
            console.info("Tours du parcours : " + tour)
        }
    }
}
