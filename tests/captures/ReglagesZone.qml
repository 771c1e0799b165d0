import QtQuick
import QtQuick.Controls.Material
import Vantrel

// Les réglages d'une zone, toutes les sections ouvertes, avec un logo et l'impression en
// couleur. La page, plus haute que la fenêtre, y glisse d'une hauteur d'écran à chaque rendu.
Item {
    id: capture

    property int pages: 4
    property int page: 0

    // Les couleurs des contrôles que la fenêtre de l'application donne à ses écrans.
    Material.accent: Theme.primary

    function ouvrirSections(element) {
        if (element.ouverte !== undefined && element.titre !== undefined)
            element.ouverte = true
        for (let i = 0; i < element.children.length; ++i)
            ouvrirSections(element.children[i])
    }

    ReglagesSitePage {
        id: reglages

        width: capture.width
        height: 4200
        y: -capture.page * (capture.height - 80)
        zone: ({ id: "1700000000000000", nom: "WIFI AKWA", hote: "192.168.88.1", port: 8728 })
        donnees: null

        Component.onCompleted: {
            controleur.choisirLogoDepuis(":/vantrel/images/logo.png")
            controleur.impressionCouleur = true
            controleur.couleur = 2
            controleur.modele = 1
            capture.ouvrirSections(reglages)
        }
    }
}
