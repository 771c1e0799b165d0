import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// L'aperçu d'un lot de 600 tickets tel qu'un lecteur d'écran le voit.
Item {
    id: racine

    width: 1000
    height: 700

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: Item {}
        Component.onCompleted: Navigation.pile = pile
    }

    TestCase {
        name: "Apercu"
        when: windowShown

        property var apercu: null

        function init() {
            failOnWarning(/.?/)
            pile.push(Qt.createComponent("qrc:/qt/qml/Vantrel/vouchers/ApercuPdfPage.qml"), {
                document: DocumentsDemo.tickets(600),
                nomFichier: "tickets-lot-a.pdf",
                nombreTickets: 600
            }, StackView.Immediate)
            apercu = pile.currentItem
        }

        function cleanup() {
            pile.pop(null, StackView.Immediate)
        }

        // Les éléments de ce rôle, dans l'ordre de l'arbre.
        function deRole(element, role) {
            let trouves = element.Accessible.role === role ? [element] : []
            for (let i = 0; i < element.children.length; ++i)
                trouves = trouves.concat(deRole(element.children[i], role))
            return trouves
        }

        function nomsDeRole(role) {
            return deRole(apercu, role).filter(e => e.visible).map(e => e.Accessible.name)
        }

        function texte(debut) {
            return nomsDeRole(Accessible.StaticText).find(n => n.startsWith(debut))
        }

        // Le document passe de C++ à QML puis au contrôleur sans perdre un octet.
        function test_titreEtPages() {
            compare(apercu.Accessible.name, "600 ticket(s)")
            compare(apercu.controleur.nombrePages, 14)
            compare(apercu.controleur.nomFichier, "tickets-lot-a.pdf")
            compare(texte("Page"), "Page 1 sur 14")
        }

        function test_actions() {
            const boutons = nomsDeRole(Accessible.Button)
            for (const nom of ["Retour", "Imprimer", "Enregistrer ou partager", "Ouvrir avec…",
                               "Réduire", "Agrandir", "Ajuster à la page"])
                verify(boutons.includes(nom), nom + " dans " + boutons)
        }

        // La première page se dessine à sa taille ; la dernière, une fois atteinte, aussi.
        function test_pagesDessinees() {
            const feuilles = deRole(apercu, Accessible.Graphic)
            verify(feuilles.length >= 1)
            compare(feuilles[0].Accessible.name, "Page 1")
            const dessin = feuilles[0].children[0]
            tryCompare(dessin, "nette", true, 10000)
            // Ajustée à la page : la feuille entière tient dans la vue au-dessus de la barre du bas,
            // et la remplit dans un sens.
            const vueFeuilles = feuilles[0].parent.ListView.view
            verify(feuilles[0].width <= vueFeuilles.width - 2 * apercu.marge + 1)
            const hauteurLibre = vueFeuilles.height - vueFeuilles.topMargin - vueFeuilles.bottomMargin
            verify(feuilles[0].height <= hauteurLibre + 1)
            verify(Math.abs(feuilles[0].width - (vueFeuilles.width - 2 * apercu.marge)) < 1
                   || Math.abs(feuilles[0].height - hauteurLibre) < 1)

            const vue = feuilles[0].parent.ListView.view
            vue.positionViewAtEnd()
            tryCompare(apercu, "pageCourante", 13)
            compare(texte("Page"), "Page 14 sur 14")
            const derniere = deRole(apercu, Accessible.Graphic).find(f => f.Accessible.name === "Page 14")
            tryCompare(derniere.children[0], "nette", true, 10000)
        }

        // Agrandir puis ajuster : la feuille change de taille et revient à la largeur de la vue.
        function test_zoom() {
            const feuille = deRole(apercu, Accessible.Graphic)[0]
            const largeur = feuille.width
            const zoom = texte("Zoom")
            deRole(apercu, Accessible.Button).find(b => b.Accessible.name === "Agrandir")
                .Accessible.pressAction()
            fuzzyCompare(feuille.width, largeur * 1.25, 1)
            verify(texte("Zoom") !== zoom)
            keyClick(Qt.Key_0, Qt.ControlModifier)
            compare(feuille.width, largeur)
            compare(texte("Zoom"), zoom)
        }
    }
}
