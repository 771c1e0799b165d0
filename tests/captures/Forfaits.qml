import QtQuick
import QtQuick.Controls
import Vantrel

// L'onglet des forfaits d'une zone ouverte, contre le routeur de démonstration : ses cinq
// forfaits et deux de plus, enregistrés par l'éditeur avant la capture.
Item {
    id: racine

    property int enAttente: 2

    function preparer(accueil) {
        accueil.aller(3)
        soiree.client = accueil.client
        semaine.client = accueil.client
        tableau.donnees = accueil.donnees
        soiree.prix = "300"
        soiree.choisirValidite("6 heures")
        soiree.nom = "Offre du soir"
        soiree.mode = 0
        soiree.enregistrer()
        semaine.prix = "2500"
        semaine.choisirValidite("1 semaine")
        semaine.choisirVitesse("Très rapide")
        semaine.volumeMax = "10G"
        semaine.enregistrer()
    }

    function enregistre() {
        if (--enAttente === 0)
            tableau.rafraichir()
    }

    ForfaitEditControleur {
        id: soiree

        onFerme: racine.enregistre()
    }
    ForfaitEditControleur {
        id: semaine

        onFerme: racine.enregistre()
    }
    ForfaitsControleur {
        id: tableau
    }

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: SitesPage {
            id: liste
        }
        onCurrentItemChanged: {
            if (currentItem && currentItem.aller)
                racine.preparer(currentItem)
        }
        Component.onCompleted: {
            Navigation.pile = pile
            liste.controleur.ouvrir("1700000000000000")
        }
    }
}
