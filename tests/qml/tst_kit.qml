import QtQuick
import QtTest
import Vantrel

Item {
    id: racine

    width: 1000
    height: 700

    BandeauRouteur {
        id: bandeau
    }

    GrilleAdaptative {
        id: grille

        width: racine.width
        largeurTuile: 360

        Repeater {
            model: 3
            Rectangle { height: 40 }
        }
    }

    Item {
        id: ecran
        visible: true
    }

    RaccourciNouveau {
        id: raccourci

        property int appels: 0

        ecran: ecran
        action: () => appels++
    }

    FeuilleBas {
        id: feuille

        Rectangle {
            width: 100
            height: 80
        }
    }

    QtObject {
        id: lot

        property bool actif: false
        property string titre: "Création des tickets"
        property int fait: 0
        property int total: 120
    }

    DialogueProgres {
        id: dialogueProgres

        progression: lot
    }

    Histogramme {
        id: histogramme

        property var touchees: []

        x: 500
        width: 300
        hauteurTotale: 150
        barres: [{ libelle: "Lun", valeur: 0 }, { libelle: "Mar", valeur: 500 },
            { libelle: "Mer", valeur: 1000 }]
        formateur: Kit.kilo
        toucher: indice => touchees.push(indice)
    }

    Histogramme {
        id: histogrammeVide
    }

    // Les blocs tels qu'un lecteur d'écran les voit.
    Column {
        y: 300
        width: 400

        ChampTexte {
            id: champ

            property int validations: 0

            width: parent.width
            libelle: "Mot de passe"
            aide: "Celui du compte admin"
            texte: "routeur2024"
            masque: true
            valider: () => validations++
        }
        ChampCode {
            id: code

            texte: "4821"
        }
        BoutonPrincipal {
            id: principal

            property int clics: 0

            libelle: "Enregistrer"
            onClicked: clics++
        }
        BoutonTexte {
            id: boutonTexte

            property int clics: 0

            texte: "Confirmer"
            onClicked: clics++
        }
        BoutonIcone {
            id: boutonIcone

            icone: "delete"
            infobulle: "Supprimer"
        }
        GrandeTuile {
            id: tuileFixe

            valeur: "12"
            legende: "Connectés maintenant"
        }
        Section {
            id: section

            width: parent.width
            titre: "Impression"
            resume: "Modèle détaillé"
        }
        Avis {
            id: avis

            texte: "Connecte a \"MikroTik\""
            ton: Avis.Succes
        }
        Erreur {
            id: erreur

            message: "Routeur hors ligne"
        }
        TableauSimple {
            id: tableau

            width: parent.width
            entetes: ["Forfait", "Prix"]
            lignes: [["1 jour", "500 F"]]
        }
        TableauSimple {
            id: tableauActions

            width: parent.width
            entetes: ["Code", "État"]
            lignes: [["AB12", "Neuf"], ["CD34", "Vendu"]]
            actions: Component {
                BoutonIcone {
                    required property var rangee
                    required property int indice

                    icone: "delete"
                    infobulle: "Supprimer " + rangee[0] + " (" + indice + ")"
                }
            }
        }
        LigneInfo {
            id: ligne

            libelle: "Prix"
            valeur: "500 F"
        }
    }

    TestCase {
        name: "Kit"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function contientTexte(element, texte) {
            if (element.text === texte)
                return true
            for (let i = 0; i < element.children.length; ++i) {
                if (contientTexte(element.children[i], texte))
                    return true
            }
            return false
        }

        function texteVisible(element, texte) {
            if (!element.visible)
                return false
            if (element.text === texte)
                return true
            for (let i = 0; i < element.children.length; ++i) {
                if (texteVisible(element.children[i], texte))
                    return true
            }
            return false
        }

        function test_bandeau_data() {
            return [
                { tag: "rien de connu", d: {}, texte: "Connexion...", vert: false },
                { tag: "date seule", d: { dateHeure: "16/12 10:42" }, texte: "16/12 10:42", vert: false },
                { tag: "tout connu",
                  d: { dateHeure: "16/12 10:42", carte: "hAP ac²", version: "7.14", uptime: "3j 4h", cpu: "7" },
                  texte: "16/12 10:42  ·  hAP ac²  ·  v7.14  ·  3j 4h  ·  CPU 7%", vert: true },
                { tag: "sans version", d: { carte: "RB951", cpu: "0" }, texte: "RB951  ·  CPU 0%", vert: true },
            ]
        }

        function test_bandeau(donnees) {
            for (const cle of ["dateHeure", "carte", "version", "uptime", "cpu"])
                bandeau[cle] = donnees.d[cle] || ""
            compare(bandeau.texte, donnees.texte)
            compare(Qt.colorEqual(bandeau.couleurPoint, donnees.vert ? "#12B76A" : "#667085"), true)
        }

        // Le nouveau thème arrive en fondu : rien ne change à l'instant, tout a changé après.
        function test_changementDeThemeEnFondu() {
            const avant = Theme.surface
            const sombre = ThemeControleur.sombre
            ThemeControleur.sombre = !sombre
            verify(Qt.colorEqual(Theme.surface, avant))
            verify(!Qt.colorEqual(ThemeControleur.couleurs.surface, avant))
            tryVerify(() => Qt.colorEqual(Theme.surface, ThemeControleur.couleurs.surface), 1000)
            compare(Theme.sombre, !sombre)
            ThemeControleur.sombre = sombre
            tryVerify(() => Qt.colorEqual(Theme.surface, avant), 1000)
        }

        function test_argent() {
            compare(Kit.argent(1499.5), "1 500")
            compare(Kit.argent(100000), "100 000")
        }

        // 900 de large : les tuiles gardent leur largeur ; en dessous, elles prennent toute la
        // largeur, une par ligne.
        function test_grilleSelonLaLargeur() {
            const fenetre = racine.Window.window
            fenetre.width = 900
            tryCompare(grille, "large", true)
            compare(grille.children[0].width, 360)
            fenetre.width = 899
            tryCompare(grille, "large", false)
            compare(grille.children[0].width, grille.width)
            fenetre.width = 1000
        }

        function test_feuilleLimiteeA640() {
            const fenetre = racine.Window.window
            feuille.open()
            tryCompare(feuille, "opened", true)
            compare(feuille.width, 640)
            compare(feuille.x, (fenetre.width - 640) / 2)
            fenetre.width = 412
            tryCompare(feuille, "width", 412)
            compare(feuille.y + feuille.height, fenetre.height)
            keyClick(Qt.Key_Escape)
            tryCompare(feuille, "visible", false)
            fenetre.width = 1000
        }

        // La boîte d'un lot suit « fait / total » et ne se ferme ni par Échap ni par un clic à
        // côté ; elle part quand le lot se termine.
        function test_dialogueProgres() {
            lot.fait = 0
            lot.actif = true
            tryCompare(dialogueProgres, "opened", true)
            lot.fait = 50
            verify(contientTexte(dialogueProgres.contentItem, "50 / 120"))
            verify(contientTexte(dialogueProgres.contentItem, "Création des tickets"))
            keyClick(Qt.Key_Escape)
            mouseClick(racine, 5, 5)
            wait(50)
            compare(dialogueProgres.visible, true)
            lot.actif = false
            tryCompare(dialogueProgres, "visible", false)
        }

        function test_nomsEtRoles_data() {
            return [
                { tag: "champ de texte", element: champ.saisie, role: Accessible.EditableText,
                  nom: "Mot de passe" },
                { tag: "champ de code", element: code.saisie, role: Accessible.EditableText,
                  nom: "Code" },
                { tag: "bouton principal", element: principal, role: Accessible.Button,
                  nom: "Enregistrer" },
                { tag: "bouton de texte", element: boutonTexte, role: Accessible.Button,
                  nom: "Confirmer" },
                { tag: "bouton d'icône", element: boutonIcone, role: Accessible.Button,
                  nom: "Supprimer" },
                { tag: "tuile sans action", element: tuileFixe, role: Accessible.StaticText,
                  nom: "Connectés maintenant : 12" },
                { tag: "avis", element: avis, role: Accessible.AlertMessage,
                  nom: "Connecte a \"MikroTik\"" },
                { tag: "erreur", element: erreur, role: Accessible.AlertMessage,
                  nom: "Routeur hors ligne" },
                { tag: "ligne d'information", element: ligne, role: Accessible.StaticText,
                  nom: "Prix : 500 F" },
                { tag: "bandeau", element: bandeau, role: Accessible.StaticText,
                  nom: bandeau.texte },
            ]
        }

        function test_nomsEtRoles(donnees) {
            compare(donnees.element.Accessible.role, donnees.role)
            compare(donnees.element.Accessible.name, donnees.nom)
        }

        // Masqué ou non, un champ garde son nom ; l'aide le décrit.
        function test_champMasque() {
            compare(champ.saisie.Accessible.description, "Celui du compte admin")
            champ.masque = false
            compare(champ.saisie.Accessible.name, "Mot de passe")
            champ.masque = true
            compare(champ.saisie.Accessible.name, "Mot de passe")
        }

        // L'action « presser » du lecteur d'écran vaut un clic, sauf sur un bouton occupé.
        function test_actionPresser() {
            principal.clics = 0
            principal.Accessible.pressAction()
            compare(principal.clics, 1)
            principal.occupe = true
            principal.Accessible.pressAction()
            compare(principal.clics, 1)
            principal.occupe = false

            boutonTexte.clics = 0
            boutonTexte.Accessible.pressAction()
            compare(boutonTexte.clics, 1)
        }

        // L'en-tête d'une section se presse pour l'ouvrir, et dit si elle l'est.
        function test_sectionOuverte() {
            const entete = section.children[0].children[0]
            compare(entete.Accessible.name, "Impression")
            compare(entete.Accessible.checked, false)
            entete.Accessible.pressAction()
            compare(section.ouverte, true)
            compare(entete.Accessible.checked, true)
            section.ouverte = false
        }

        // Un tableau se lit case par case : les en-têtes puis les cellules, chacune nommée.
        function test_tableauLuCaseParCase() {
            let cases = []
            const parcourir = function (element) {
                const role = element.Accessible.role
                if (role === Accessible.ColumnHeader || role === Accessible.Cell)
                    cases.push(element.Accessible.name)
                for (let i = 0; i < element.children.length; ++i)
                    parcourir(element.children[i])
            }
            compare(tableau.Accessible.role, Accessible.Table)
            parcourir(tableau)
            compare(cases, ["Forfait", "Prix", "1 jour", "500 F"])
        }

        // La colonne des actions : une instance par rangée, qui sait laquelle, sans en-tête ni
        // case de données de plus.
        function test_tableauAvecActions() {
            let noms = []
            let cases = 0
            const parcourir = function (element) {
                if (element.Accessible.role === Accessible.Button)
                    noms.push(element.Accessible.name)
                if (element.Accessible.role === Accessible.Cell)
                    ++cases
                for (let i = 0; i < element.children.length; ++i)
                    parcourir(element.children[i])
            }
            parcourir(tableauActions)
            compare(noms, ["Supprimer AB12 (0)", "Supprimer CD34 (1)"])
            compare(cases, 4)
            const colonnes = tableauActions.colonnes
            verify(colonnes.largeurColonne * 2 + colonnes.largeurActions <= colonnes.largeur + 0.5)
        }

        // Hauteurs 3, (150 - 42) / 2 + 3 et 150 - 42 + 3 ; pas de valeur écrite au-dessus d'un zéro ;
        // chaque colonne se presse et dit son jour et sa valeur.
        function test_histogramme() {
            const hauteurs = [3, 57, 111]
            const noms = ["Lun : 0", "Mar : 500", "Mer : 1k"]
            for (let i = 0; i < 3; ++i) {
                const colonne = findChild(histogramme, "colonne" + i)
                tryCompare(findChild(colonne, "barre"), "height", hauteurs[i])
                compare(colonne.Accessible.name, noms[i])
                colonne.Accessible.pressAction()
            }
            compare(texteVisible(findChild(histogramme, "colonne0"), "0"), false)
            verify(texteVisible(findChild(histogramme, "colonne1"), "500"))
            verify(texteVisible(findChild(histogramme, "colonne2"), "1k"))
            compare(histogramme.touchees, [0, 1, 2])
            compare(histogrammeVide.implicitHeight, 0)
            compare(histogrammeVide.visible, false)
        }

        function test_ctrlN() {
            raccourci.appels = 0
            keySequence("Ctrl+N")
            compare(raccourci.appels, 1)
            ecran.visible = false
            keySequence("Ctrl+N")
            compare(raccourci.appels, 1)
            ecran.visible = true
        }
    }
}
