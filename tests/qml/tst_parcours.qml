import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel
import VantrelDemo

// Chaque écran tel qu'un lecteur d'écran et un clavier le trouvent, sur la zone de démonstration :
// aucun contrôle sans nom (un bouton qui ne montre qu'une icône dit ce qu'il fait), aucune image
// qui porte un sens sans description, et tout ce qui se presse ou se remplit est atteint par Tab,
// d'un bout à l'autre de l'écran.
Item {
    id: racine

    width: 1280
    height: 800

    StackView {
        id: pile

        anchors.fill: parent
        Component.onCompleted: Navigation.pile = pile
    }

    SuiviFocus {
        target: racine.Window.window
    }

    readonly property var zoneDemo: ({
        id: "zone-demo",
        nom: "Akwa Nord",
        hote: "127.0.0.1",
        port: 8728
    })

    Component {
        id: composantListe

        SitesPage {}
    }
    Component {
        id: composantFiche

        SiteEditPage {
            zoneId: ""
        }
    }
    Component {
        id: composantAccueil

        HomePage {
            client: null
            zone: null
        }
    }
    Component {
        id: composantTableau

        AccueilTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }
    Component {
        id: composantConnectes

        ActiveTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }
    Component {
        id: composantTickets

        VouchersTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }
    Component {
        id: composantForfaits

        ForfaitsTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }
    Component {
        id: composantVentes

        VentesTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }
    Component {
        id: composantVendeurs

        VendeursTab {
            zone: null
            donnees: ZoneDemo.donnees
        }
    }
    Component {
        id: composantSession

        SessionPage {
            donnees: ZoneDemo.donnees
        }
    }
    Component {
        id: composantGenerer

        GenererPage {
            donnees: ZoneDemo.donnees
        }
    }
    Component {
        id: composantReglages

        ReglagesSitePage {
            zone: racine.zoneDemo
            donnees: ZoneDemo.donnees
        }
    }
    Component {
        id: composantVerrou

        VerrouPage {}
    }
    Component {
        id: composantNouveauCode

        SaisieNouveauCode {}
    }
    Component {
        id: composantReglageVerrou

        ReglageVerrouPage {}
    }
    Component {
        id: composantProtection

        ProtectionPage {}
    }
    Component {
        id: composantAide

        AideClavier {}
    }
    Component {
        id: composantAccueilCompte

        AccueilComptePage {}
    }
    Component {
        id: composantConnexion

        ConnexionPage {}
    }
    Component {
        id: composantInscription

        InscriptionPage {}
    }
    Component {
        id: composantOubliee

        OublieePage {
            email: "awa@exemple.com"
        }
    }
    Component {
        id: composantMonCompte

        MonComptePage {}
    }
    Component {
        id: composantCodeOublie

        CodeOubliePage {}
    }
    Component {
        id: composantPartage

        PartagePage {
            zone: racine.zoneDemo
        }
    }
    Component {
        id: composantAccesDistant

        AccesDistantPage {
            donnees: ZoneDemo.donnees
        }
    }
    Component {
        id: composantScriptDistant

        ScriptDistantPage {
            donnees: ZoneDemo.donnees
        }
    }
    Component {
        id: composantFautif

        Column {
            Bouton {
                width: 40
                height: 40
                contentItem: Icone {
                    nom: "delete"
                }
            }
            Image {
                width: 20
                height: 20
                source: "qrc:/vantrel/images/marque.png"
            }
            TextInput {
                width: 100
                text: "hors du chemin"
            }
            Rectangle {
                width: 40
                height: 40

                TapHandler {}
            }
        }
    }
    Component {
        id: composantLongueListe

        Flickable {
            width: 300
            height: 100
            contentHeight: colonne.height

            Column {
                id: colonne

                Bouton {
                    width: 100
                    height: 40
                    text: "Haut"
                }
                Item {
                    width: 1
                    height: 600
                }
                Bouton {
                    width: 100
                    height: 40
                    text: "Bas"
                }
            }
        }
    }
    Component {
        id: composantEspion

        SignalSpy {}
    }

    // Ce qui se lit et se parcourt ; chaque fonction rend la liste des fautes, décrites.
    QtObject {
        id: examen

        function montre(element) {
            for (let e = element; e; e = e.parent) {
                if (!e.visible || e.opacity === 0)
                    return false
            }
            return true
        }

        function ignore(element) {
            for (let e = element; e; e = e.parent) {
                if (e.Accessible.ignored)
                    return true
            }
            return false
        }

        function elements(depart) {
            const trouves = []
            const aVoir = [depart]
            while (aVoir.length > 0) {
                const e = aVoir.pop()
                if (!e.visible)
                    continue
                trouves.push(e)
                for (let i = e.children.length - 1; i >= 0; --i)
                    aVoir.push(e.children[i])
            }
            return trouves
        }

        function estIcone(element) {
            return element instanceof Text && element.font.family === "Material Icons"
        }

        // Le texte que montre un contrôle, ses icônes mises à part.
        function texteMontre(controle) {
            return elements(controle).filter(e => e instanceof Text && !estIcone(e))
                                     .map(e => e.text.trim()).join(" ").trim()
        }

        function touchable(element) {
            for (let i = 0; i < element.data.length; ++i) {
                const d = element.data[i]
                if (d instanceof TapHandler && d.enabled)
                    return true
            }
            return false
        }

        function estControle(element) {
            return element instanceof AbstractButton || element instanceof ComboBox
                    || element instanceof Slider || touchable(element)
        }

        function decrire(element) {
            const nom = element.Accessible.name || element.objectName || examen.texteMontre(element)
            let chemin = []
            for (let e = element; e && chemin.length < 4; e = e.parent)
                chemin.push(String(e).replace(/\(0x[0-9a-f]+\)/, "").replace(/_QML(TYPE)?_\d+/, ""))
            return "« " + nom + " » (" + chemin.join(" < ") + ")"
        }

        // Un contrôle sans nom, une image sans description.
        function fautesDeNoms(depart) {
            const fautes = []
            for (const e of elements(depart)) {
                if (!montre(e) || ignore(e))
                    continue
                if (estControle(e) && (e.Accessible.name ?? "").trim() === "") {
                    const icone = texteMontre(e) === ""
                    fautes.push((icone ? "bouton d'icône sans nom : " : "contrôle sans nom : ")
                                + decrire(e))
                }
                if ((e instanceof Image || e instanceof Canvas)
                        && (e.Accessible.name ?? "").trim() === ""
                        && (e.Accessible.description ?? "").trim() === ""
                        && !dansUnControleNomme(e)) {
                    fautes.push("image sans description : " + decrire(e))
                }
            }
            return fautes
        }

        function dansUnControleNomme(element) {
            for (let e = element.parent; e; e = e.parent) {
                if (estControle(e) && (e.Accessible.name ?? "") !== "")
                    return true
            }
            return false
        }

        // Ce qui attend le clavier : contrôles actifs et champs modifiables, à l'écran.
        function aAtteindre(depart) {
            return elements(depart).filter(e => {
                if (!montre(e) || !e.enabled)
                    return false
                if (e instanceof TextInput || e instanceof TextEdit)
                    return !e.readOnly
                if (!estControle(e))
                    return false
                // Le clavier de l'écran de verrouillage : ses chiffres se tapent au clavier.
                return e.focusPolicy === undefined || e.focusPolicy !== Qt.NoFocus
            })
        }

        // Caché par une vue qui défile (hors de sa fenêtre visible) : le clavier y serait sans
        // qu'on le voie.
        function horsDeVue(element) {
            for (let vue = element.parent; vue; vue = vue.parent) {
                if (!(vue instanceof Flickable) || !vue.interactive)
                    continue
                const place = element.mapToItem(vue, 0, 0)
                if (place.y + element.height <= 0 || place.y >= vue.height
                        || place.x + element.width <= 0 || place.x >= vue.width)
                    return true
            }
            return false
        }

        // Tab jusqu'à revenir au premier élément atteint : tout ce que le clavier touche, et ce
        // qu'il a touché sans le montrer.
        function parcourir(test, depart, caches) {
            const fenetre = racine.Window.window
            depart.forceActiveFocus()
            const atteints = []
            for (let i = 0; i < 600; ++i) {
                test.keyClick(Qt.Key_Tab)
                const f = fenetre.activeFocusItem
                if (!f || f === atteints[0])
                    break
                atteints.push(f)
                if (horsDeVue(f))
                    caches.push(f)
            }
            return atteints
        }

        function verifier(test, depart) {
            const fautes = fautesDeNoms(depart).concat(fautesDeClavier(test, depart))
            test.verify(fautes.length === 0, "\n" + fautes.join("\n"))
        }

        function pousser(test, composant, proprietes) {
            const ecran = pile.push(composant, proprietes ?? {}, StackView.Immediate)
            // Le temps des premières lectures de l'écran (zone, service, document).
            test.wait(400)
            return ecran
        }

        // Sur une fenêtre large, puis étroite : les deux dispositions ont leurs contrôles.
        function verifierLargeEtEtroit(test, composant, proprietes) {
            for (const largeur of [1280, 412]) {
                racine.Window.window.width = largeur
                verifier(test, pousser(test, composant, proprietes))
                pile.clear(StackView.Immediate)
            }
            racine.Window.window.width = 1280
        }

        function fautesDeClavier(test, depart) {
            const caches = []
            const atteints = parcourir(test, depart, caches)
            const fautes = caches.map(e => "atteint par Tab mais hors de la vue : " + decrire(e))
            for (const e of aAtteindre(depart)) {
                if (!atteints.includes(e))
                    fautes.push("hors d'atteinte de Tab : " + decrire(e))
            }
            return fautes
        }
    }

    TestCase {
        id: test

        name: "Parcours"
        when: windowShown

        function initTestCase() {
            ZoneDemo.ouvrir()
            tryCompare(ZoneDemo, "ouverte", true, 20000)
            tryVerify(() => ZoneDemo.donnees.ventesCalculees > 0, 20000)
        }

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            pile.clear(StackView.Immediate)
            racine.Window.window.width = 1280
        }

        function verifierEcran(depart) {
            examen.verifier(test, depart)
        }

        function pousser(composant, proprietes) {
            return examen.pousser(test, composant, proprietes)
        }

        function test_ecrans_data() {
            return [
                { tag: "zones", composant: composantListe },
                { tag: "nouvelle zone", composant: composantFiche },
                { tag: "accueil d'une zone", composant: composantAccueil },
                { tag: "tableau de bord", composant: composantTableau },
                { tag: "connectés", composant: composantConnectes },
                { tag: "tickets", composant: composantTickets },
                { tag: "forfaits", composant: composantForfaits },
                { tag: "ventes", composant: composantVentes },
                { tag: "vendeurs", composant: composantVendeurs },
                { tag: "générateur", composant: composantGenerer },
                { tag: "réglages", composant: composantReglages },
                { tag: "verrou", composant: composantVerrou },
                { tag: "nouveau code", composant: composantNouveauCode },
                { tag: "réglage du verrou", composant: composantReglageVerrou },
                { tag: "protection", composant: composantProtection }
            ]
        }

        function test_ecrans(donnees) {
            examen.verifierLargeEtEtroit(test, donnees.composant)
        }

        // Un client connecté, l'éditeur d'un forfait : des écrans ouverts depuis leur onglet.
        function test_ecransOuverts() {
            const connectes = pousser(composantConnectes)
            tryVerify(() => connectes.controleur.total > 0, 10000)
            const session = pousser(composantSession, { session: connectes.controleur.session(0) })
            verifierEcran(session)

            pile.clear(StackView.Immediate)
            const forfaits = pousser(composantForfaits)
            tryVerify(() => forfaits.controleur.forfaits.length > 0, 10000)
            forfaits.ouvrir(forfaits.controleur.forfaits[0])
            tryCompare(pile, "depth", 2)
            wait(400)
            verifierEcran(pile.currentItem)
        }

        // L'examen lui-même : un bouton d'icône sans nom, une image sans description, un champ
        // et une zone touchable que Tab n'atteint pas (et qui n'a pas de nom) sont relevés.
        function test_examenReleveLesFautes() {
            const fautif = createTemporaryObject(composantFautif, racine)
            const fautes = examen.fautesDeNoms(fautif).concat(examen.fautesDeClavier(test, fautif))
            compare(fautes.map(f => f.split(" : ")[0]), [
                        "bouton d'icône sans nom", "image sans description",
                        "bouton d'icône sans nom", "hors d'atteinte de Tab",
                        "hors d'atteinte de Tab"], fautes.join("\n"))
        }

        // Tab vers un bouton hors de la vue : la liste défile jusqu'à lui, puis revient.
        function test_suiviDuFocus() {
            const liste = createTemporaryObject(composantLongueListe, racine)
            const [haut, bas] = [liste.contentItem.children[0].children[0],
                                 liste.contentItem.children[0].children[2]]
            haut.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            verify(bas.activeFocus)
            verify(!examen.horsDeVue(bas))
            compare(liste.contentY, liste.contentHeight - liste.height)
            keyClick(Qt.Key_Backtab)
            verify(haut.activeFocus)
            compare(liste.contentY, 0)
        }

        // Ctrl+1 à Ctrl+6 mènent aux onglets, dans leur ordre, d'où que soit le focus.
        function test_raccourcisDesOnglets() {
            const accueil = pousser(composantAccueil)
            // Le titre de la fenêtre nomme la zone de l'accueil déclaré.
            compare(Navigation.accueil, accueil)
            for (const [touche, onglet] of [["Ctrl+3", 2], ["Ctrl+6", 5], ["Ctrl+1", 0],
                                            ["Ctrl+5", 4]]) {
                keySequence(touche)
                compare(accueil.controleur.onglet, onglet, touche)
            }
            // Couvert par un autre écran, l'accueil laisse ses raccourcis.
            pousser(composantFiche)
            keySequence("Ctrl+2")
            compare(accueil.controleur.onglet, 4)
            pile.clear(StackView.Immediate)
            tryCompare(Navigation, "accueil", null)
        }

        // Ctrl+F mène à la recherche de l'onglet, son texte choisi ; F5 le relit.
        function test_rechercheEtActualisation_data() {
            return [
                { tag: "connectés", composant: composantConnectes },
                { tag: "tickets", composant: composantTickets },
                { tag: "ventes", composant: composantVentes }
            ]
        }

        function test_rechercheEtActualisation(donnees) {
            const onglet = pousser(donnees.composant)
            // La recherche paraît une fois l'onglet chargé (les ventes calculées).
            let champ
            tryVerify(() => (champ = examen.elements(onglet).find(e => e instanceof TextInput
                                                                   && e.visible)) !== undefined,
                      20000)
            champ.text = "ab"
            onglet.forceActiveFocus()
            keySequence("Ctrl+F")
            verify(champ.activeFocus)
            compare(champ.selectedText, "ab")
            // La frappe remplace le texte choisi ; le focus reste au champ pendant que les
            // résultats changent.
            keyClick("a")
            wait(300)
            verify(champ.activeFocus)
            compare(champ.text, "a")
            keyClick(Qt.Key_Escape)
            champ.text = ""

            // Les ventes relisent l'historique de la zone ; les autres onglets, ce qu'ils montrent.
            const ventes = donnees.tag === "ventes"
            const espion = createTemporaryObject(composantEspion, racine, {
                target: ventes ? ZoneDemo.donnees : onglet.controleur,
                signalName: ventes ? "historiqueChanged" : "rafraichissementChanged"
            })
            keyClick(Qt.Key_F5)
            tryVerify(() => espion.count > 0, 5000)
        }

        // Entrée presse le bouton qui a le focus, comme Espace ; dans un champ, elle lance
        // l'action du formulaire.
        function test_entree() {
            const fiche = pousser(composantFiche)
            const nom = examen.elements(fiche).find(e => e instanceof TextInput)
            nom.forceActiveFocus()
            keyClick(Qt.Key_Return)
            // Le formulaire vide est refusé : l'enregistrement est bien parti du premier champ.
            tryVerify(() => fiche.controleur.message !== "")
            verify(!fiche.controleur.messageOk)

            // Au clavier jusqu'au bouton « Tester la connexion », puis Entrée.
            const tester = examen.elements(fiche).find(e => e.Accessible.name === "Tester la connexion")
            tester.forceActiveFocus(Qt.TabFocusReason)
            verify(tester.visualFocus)
            const espion = createTemporaryObject(composantEspion, racine, {
                target: fiche.controleur,
                signalName: "etatChanged"
            })
            keyClick(Qt.Key_Return)
            tryVerify(() => espion.count > 0)
        }

        // F1 ou « ? » ouvrent la liste des raccourcis ; « ? » tapé dans un champ y reste.
        function test_listeDesRaccourcis() {
            const feuille = createTemporaryObject(composantAide, racine).feuille
            const fiche = pousser(composantFiche)
            keyClick(Qt.Key_F1)
            tryCompare(feuille, "opened", true)
            verify(examen.fautesDeNoms(feuille.contentItem).length === 0)
            keyClick(Qt.Key_Escape)
            // Jusqu'à la fin de sa sortie : modale, elle coupe encore les raccourcis.
            tryCompare(feuille, "visible", false)

            const nom = examen.elements(fiche).find(e => e instanceof TextInput)
            nom.forceActiveFocus()
            keyClick("?")
            compare(nom.text, "?")
            compare(feuille.opened, false)
            const enregistrer = examen.elements(fiche).find(e => e.Accessible.name === "Enregistrer")
            enregistrer.forceActiveFocus()
            verify(enregistrer.activeFocus)
            // Comme un vrai clavier l'envoie : Maj+, en AZERTY.
            keyClick(Qt.Key_Question, Qt.ShiftModifier)
            tryCompare(feuille, "opened", true)
            feuille.close()
        }

        // Une boîte modale garde Tab pour elle : le clavier ne passe pas à l'écran qu'elle
        // couvre, et ses deux boutons se pressent au clavier.
        function test_boiteModale() {
            const fiche = pousser(composantFiche)
            let reponse = null
            Kit.confirmer(fiche, "Supprimer cette zone ?", "Ses ventes gardées partent avec elle.")
                .then(oui => reponse = oui)
            const couche = racine.Overlay.overlay
            tryVerify(() => examen.elements(couche).some(e => e.Accessible.name === "Confirmer"))
            wait(300)
            const boutons = examen.elements(couche).filter(e => e instanceof AbstractButton)
            compare(boutons.map(b => b.Accessible.name).sort(), ["Annuler", "Confirmer"])
            const atteints = []
            for (let i = 0; i < 6; ++i) {
                keyClick(Qt.Key_Tab)
                atteints.push(racine.Window.window.activeFocusItem)
            }
            verify(atteints.every(e => boutons.includes(e)),
                   atteints.map(e => examen.decrire(e)).join("\n"))
            verify(boutons.every(b => atteints.includes(b)))
            const confirmer = boutons.find(b => b.Accessible.name === "Confirmer")
            while (racine.Window.window.activeFocusItem !== confirmer)
                keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            tryVerify(() => reponse === true)
        }

        // Les feuilles et les boîtes : leur contenu, dans la couche des boîtes.
        function test_feuilles() {
            const tableau = pousser(composantTableau)
            tableau.ouvrirDetail(tableau.controleur.detailMois())
            wait(400)
            const fautes = examen.fautesDeNoms(racine.Overlay.overlay)
            verify(fautes.length === 0, "\n" + fautes.join("\n"))
        }
    }

    // Les écrans du compte et de l'accès à distance, avec le service de comptes simulé.
    TestCase {
        id: testCompte

        name: "ParcoursCompte"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function cleanup() {
            pile.clear(StackView.Immediate)
            ZoneDemo.nettoyer()
        }

        function ouvrirService(session) {
            ZoneDemo.ouvrir({ service: true, session: session })
            tryCompare(ZoneDemo, "ouverte", true, 20000)
        }

        function test_sansSession_data() {
            return [
                { tag: "accueil du compte", composant: composantAccueilCompte },
                { tag: "connexion", composant: composantConnexion },
                { tag: "inscription", composant: composantInscription },
                { tag: "mot de passe oublié", composant: composantOubliee }
            ]
        }

        function test_sansSession(donnees) {
            ouvrirService(false)
            examen.verifierLargeEtEtroit(testCompte, donnees.composant)
        }

        function test_avecSession_data() {
            return [
                { tag: "mon compte", composant: composantMonCompte },
                { tag: "code oublié", composant: composantCodeOublie },
                { tag: "partage", composant: composantPartage },
                { tag: "accès à distance", composant: composantAccesDistant },
                { tag: "script Winbox", composant: composantScriptDistant }
            ]
        }

        function test_avecSession(donnees) {
            ouvrirService(true)
            examen.verifierLargeEtEtroit(testCompte, donnees.composant)
        }
    }
}
