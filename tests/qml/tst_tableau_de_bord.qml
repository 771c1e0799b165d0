import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// Le tableau de bord sur la zone de démonstration, tel qu'un lecteur d'écran le voit : l'en-tête,
// les tuiles qui mènent aux onglets ou aux détails, le carrousel des annonces et ses points, le
// générateur et le départ vers la liste des zones.
Item {
    id: racine

    width: 1000
    height: 800

    property var ongletsDemandes: []

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: Item {}
        Component.onCompleted: Navigation.pile = pile
    }

    Component {
        id: composantOnglet

        AccueilTab {
            zone: null
            donnees: ZoneDemo.donnees
            allerVers: index => racine.ongletsDemandes.push(index)
        }
    }

    SignalSpy {
        id: relectures

        signalName: "rafraichissementChanged"
    }

    TestCase {
        name: "TableauDeBord"
        when: windowShown

        function initTestCase() {
            ZoneDemo.ouvrir()
            tryCompare(ZoneDemo, "ouverte", true, 20000)
        }

        function init() {
            failOnWarning(/.?/)
            racine.ongletsDemandes = []
        }

        function cleanup() {
            relectures.target = null
            relectures.clear()
            const onglet = pile.depth > 1 ? pile.get(1) : null
            if (onglet && onglet.feuille)
                onglet.feuille.close()
            pile.pop(null, StackView.Immediate)
            ZoneDemo.annoncer([])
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

        function commencantPar(element, debut) {
            return tous(element, e => typeof e.Accessible.name === "string"
                        && e.Accessible.name.startsWith(debut) && e.visible)
        }

        function ouvrirOnglet() {
            const onglet = pile.push(composantOnglet, {}, StackView.Immediate)
            tryVerify(() => onglet.donnees.ventesCalculees > 0)
            return onglet
        }

        function test_nomsEtRoles() {
            const onglet = ouvrirOnglet()
            compare(nomme(onglet, "Akwa Nord").Accessible.role, Accessible.Heading)
            for (const bouton of ["Actualiser (F5)", "Réglages", "Changer de zone",
                                  "Créer des tickets"])
                compare(nomme(onglet, bouton).Accessible.role, Accessible.Button, bouton)
            compare(nomme(onglet, "7 derniers jours").Accessible.role, Accessible.Heading)
            const argent = Kit.argent
            const tuiles = [
                "Connectés : " + onglet.donnees.nbActifs,
                "Tickets neufs : " + onglet.donnees.jamaisUtilises,
                "Aujourd'hui : " + argent(onglet.donnees.aujourdhui) + " F",
                "Ce mois : " + argent(onglet.donnees.mois) + " F"
            ]
            for (const tuile of tuiles)
                compare(nomme(onglet, tuile).Accessible.role, Accessible.Button, tuile)
            // Le bandeau du routeur commence par la date et l'heure.
            verify(commencantPar(onglet, onglet.controleur.dateHeure + "  ·  ").length > 0)
        }

        function test_tuilesVersOnglets() {
            const onglet = ouvrirOnglet()
            commencantPar(onglet, "Connectés : ")[0].Accessible.pressAction()
            commencantPar(onglet, "Tickets neufs : ")[0].Accessible.pressAction()
            compare(racine.ongletsDemandes, [1, 2])
        }

        function test_detail_data() {
            return [
                { tag: "aujourd'hui", tuile: "Aujourd'hui : ", titre: "Recette d'aujourd'hui" },
                { tag: "mois", tuile: "Ce mois : ", titre: "Recette du mois" }
            ]
        }

        function test_detail(donnees) {
            const onglet = ouvrirOnglet()
            const feuille = onglet.feuille
            commencantPar(onglet, donnees.tuile)[0].Accessible.pressAction()
            tryCompare(feuille, "opened", true)
            // À 60 % de la fenêtre.
            fuzzyCompare(feuille.height, racine.Window.window.contentItem.height * 0.6, 1)
            const contenu = feuille.contentItem
            compare(nomme(contenu, donnees.titre).Accessible.role, Accessible.Heading)
            const detail = feuille.detail
            compare(nomme(contenu, "Total : " + Kit.argent(detail.total) + " F").Accessible.role,
                    Accessible.StaticText)
            verify(nomme(contenu, "Tickets : " + detail.nombre))
            const parts = detail.parts
            // Juste après minuit (ou au premier du mois), la démonstration n'a encore rien vendu
            // dans la période : il n'y a pas de répartition à lire.
            if (detail.nombre === 0)
                skip("rien de vendu encore dans la période")
            verify(parts.length > 0, "la démonstration vend chaque jour")
            compare(nomme(contenu, "Par forfait").Accessible.role, Accessible.Heading)
            for (const part of parts)
                compare(nomme(contenu, part.libelle + " : " + part.valeur).Accessible.role,
                        Accessible.StaticText)
            verify(!nomme(contenu, "Aucune vente sur cette période"))
        }

        // Une barre du graphique ouvre le détail de son jour : la dernière est aujourd'hui.
        function test_barre() {
            const onglet = ouvrirOnglet()
            const barres = onglet.controleur.barres
            compare(barres.length, 7)
            const derniere = findChild(onglet, "colonne6")
            compare(derniere.Accessible.name,
                    barres[6].libelle + " : " + Kit.kilo(onglet.donnees.aujourdhui))
            compare(derniere.Accessible.role, Accessible.Button)
            derniere.Accessible.pressAction()
            tryCompare(onglet.feuille, "opened", true)
            compare(onglet.feuille.detail.titre, "Recette du jour")
            compare(onglet.feuille.detail.total, onglet.donnees.aujourdhui)
            compare(onglet.feuille.detail.sousTitre,
                    onglet.controleur.detailAujourdhui().sousTitre)
        }

        // La feuille se tire entre 30 et 92 % de la fenêtre, et se rouvre à 60 %.
        function test_rouverture() {
            const onglet = ouvrirOnglet()
            const feuille = onglet.feuille
            const hauteur = racine.Window.window.contentItem.height
            onglet.ouvrirDetail(onglet.controleur.detailMois())
            tryCompare(feuille, "opened", true)
            // La poignée, en haut de la feuille, tirée à la souris.
            const fenetre = racine.Window.window.contentItem
            const tirer = ecart => {
                const depart = feuille.background.mapToItem(fenetre, feuille.width / 2, 14)
                mousePress(fenetre, depart.x, depart.y)
                for (let pas = 1; pas <= 4; ++pas)
                    mouseMove(fenetre, depart.x, depart.y + ecart * pas / 4)
                mouseRelease(fenetre, depart.x, depart.y + ecart)
            }
            tirer(-hauteur * 0.2)
            fuzzyCompare(feuille.height, hauteur * 0.8, 2)
            tirer(-hauteur)
            fuzzyCompare(feuille.height, hauteur * 0.92, 1)
            tirer(hauteur)
            fuzzyCompare(feuille.height, hauteur * 0.3, 1)
            feuille.close()
            tryCompare(feuille, "visible", false)
            onglet.ouvrirDetail(onglet.controleur.detailAujourdhui())
            tryCompare(feuille, "opened", true)
            fuzzyCompare(feuille.height, hauteur * 0.6, 1)
        }

        // Un jour sans vente : ni répartition ni « Par forfait », la phrase qui le dit.
        function test_detailVide() {
            const onglet = ouvrirOnglet()
            onglet.ouvrirDetail({ titre: "Recette du jour", sousTitre: "5/3/2024", total: 0,
                                  nombre: 0, parts: [] })
            tryCompare(onglet.feuille, "opened", true)
            const contenu = onglet.feuille.contentItem
            compare(nomme(contenu, "Aucune vente sur cette période").Accessible.role,
                    Accessible.StaticText)
            verify(!nomme(contenu, "Par forfait"))
        }

        function points(onglet) {
            return commencantPar(onglet, "Annonce ")
        }

        function test_annonces() {
            const onglet = ouvrirOnglet()
            verify(!nomme(onglet, "Une seule"))
            ZoneDemo.annoncer([{ texte: "Une seule" }])
            // Sans lien, un texte à lire ; une seule annonce, pas de points.
            tryVerify(() => nomme(onglet, "Une seule") !== null)
            compare(nomme(onglet, "Une seule").Accessible.role, Accessible.StaticText)
            compare(points(onglet).length, 0)

            ZoneDemo.annoncer([{ texte: "Promo", lien: "https://exemple.cm" },
                               { texte: "Deux" }, { texte: "Trois" }])
            tryCompare(points(onglet), "length", 3)
            compare(nomme(onglet, "Promo").Accessible.role, Accessible.Link)
            compare(points(onglet).map(p => p.Accessible.checked), [true, false, false])
            nomme(onglet, "Annonce 3 sur 3").Accessible.pressAction()
            compare(onglet.controleur.indexAnnonce, 2)
            tryCompare(nomme(onglet, "Annonce 3 sur 3").Accessible, "checked", true)

            // La troisième était montrée : la liste passe à deux, la deuxième devient courante.
            ZoneDemo.annoncer([{ texte: "Promo", lien: "https://exemple.cm" }, { texte: "Deux" }])
            tryCompare(points(onglet), "length", 2)
            compare(onglet.controleur.indexAnnonce, 1)
            tryVerify(() => points(onglet).map(p => p.Accessible.checked).join() === "false,true")
        }

        function test_creerTickets() {
            const onglet = ouvrirOnglet()
            nomme(onglet, "Créer des tickets").Accessible.pressAction()
            tryCompare(pile, "busy", false)
            const generateur = pile.currentItem
            compare(generateur.title, "Créer des tickets")
            // Revenu sans ticket : rien n'est relu ; avec des tickets créés : toute la zone.
            relectures.target = onglet.controleur
            generateur.termine(0)
            tryCompare(pile, "busy", false)
            compare(pile.currentItem, onglet)
            compare(relectures.count, 0)
            nomme(onglet, "Créer des tickets").Accessible.pressAction()
            tryCompare(pile, "busy", false)
            pile.currentItem.termine(3)
            tryCompare(pile, "busy", false)
            compare(pile.currentItem, onglet)
            // Partie, puis revenue.
            tryCompare(relectures, "count", 2, 10000)
            compare(onglet.controleur.enRafraichissement, false)
        }

        function test_changerDeZone() {
            const onglet = ouvrirOnglet()
            compare(pile.depth, 2)
            nomme(onglet, "Changer de zone").Accessible.pressAction()
            tryCompare(pile, "depth", 1)
        }
    }
}
