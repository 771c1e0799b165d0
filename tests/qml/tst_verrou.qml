import QtQuick
import QtQuick.Controls
import QtTest
import Vantrel

// Les écrans du verrou tels qu'un lecteur d'écran les voit, pressés par ses actions : le pavé et
// le clavier, le nouveau code tapé deux fois, les réglages jusqu'au code retiré, la section des
// réglages d'une zone, l'offre de protection. Chaque test part d'un verrou sans code.
Item {
    id: racine

    width: 1000
    height: 900

    StackView {
        id: pile

        anchors.fill: parent
        initialItem: Item {}
        Component.onCompleted: Navigation.pile = pile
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
        id: composantReglage

        ReglageVerrouPage {}
    }

    Component {
        id: composantProtection

        ProtectionPage {}
    }

    Component {
        id: composantSection

        Item {
            property alias section: section

            SectionSecurite {
                id: section

                width: 500
                ouverte: true
            }
        }
    }

    Component {
        id: composantEspion

        SignalSpy {}
    }

    TestCase {
        name: "Verrou"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
            Verrou.retirerCode()
        }

        function cleanup() {
            pile.pop(null, StackView.Immediate)
            Verrou.retirerCode()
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

        function taper(texte) {
            for (const c of texte)
                keyClick(c)
        }

        function presser(element, nom) {
            const bouton = nomme(element, nom)
            verify(bouton !== null, nom)
            compare(bouton.Accessible.role, Accessible.Button)
            bouton.Accessible.pressAction()
        }

        function boutonDeLaBoite(texte) {
            return tous(racine.Window.window.Overlay.overlay,
                        e => e.texte === texte && e.clicked !== undefined)[0]
        }

        // Sans code rangé, toute entrée est fausse : six chiffres donnent « Code incorrect ».
        function test_pave() {
            const page = pile.push(composantVerrou, {}, StackView.Immediate)
            compare(page.Accessible.name, "Application verrouillée")
            compare(nomme(page, "Entrez votre code").Accessible.role, Accessible.StaticText)
            verify(!nomme(page, "Empreinte digitale"))
            presser(page, "5")
            presser(page, "8")
            compare(nomme(page, "2 chiffres sur 6").Accessible.role, Accessible.StaticText)
            presser(page, "Effacer")
            verify(nomme(page, "1 chiffres sur 6"))

            // Le clavier de l'ordinateur tape aussi, Échap ne ferme pas l'écran.
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_2)
            verify(nomme(page, "2 chiffres sur 6"))
            Navigation.fermerDessus()
            compare(pile.currentItem, page)

            for (const touche of [Qt.Key_0, Qt.Key_4, Qt.Key_7, Qt.Key_9])
                keyClick(touche)
            tryVerify(() => nomme(page, "Code incorrect") !== null, 20000)
            compare(nomme(page, "Code incorrect").Accessible.role, Accessible.AlertMessage)
            verify(nomme(page, "0 chiffres sur 6"))

            const espion = createTemporaryObject(composantEspion, racine,
                                                 { target: page, signalName: "codeOublie" })
            presser(page, "Code oublié ?")
            compare(espion.count, 1)
        }

        function test_nouveauCode() {
            const page = pile.push(composantNouveauCode, {}, StackView.Immediate)
            const espion = createTemporaryObject(composantEspion, racine,
                                                 { target: page, signalName: "ferme" })
            const code = nomme(page, "Code")
            const repetition = nomme(page, "Répétez le code")
            compare(code.Accessible.role, Accessible.EditableText)
            compare(repetition.Accessible.role, Accessible.EditableText)

            // Ni lettres ni septième chiffre.
            code.forceActiveFocus()
            taper("4a8b2 9")
            taper("5")
            compare(code.text, "48295")
            taper("77")
            compare(code.text, "482957")

            repetition.forceActiveFocus()
            taper("482958")
            presser(page, "Enregistrer")
            const erreur = nomme(page, "Les deux codes ne sont pas identiques.")
            compare(erreur.Accessible.role, Accessible.AlertMessage)
            compare(espion.count, 0)

            repetition.text = ""
            taper("482957")
            keyClick(Qt.Key_Return)
            compare(espion.count, 1)
            compare(espion.signalArguments[0][0], "482957")
            verify(!nomme(page, "Les deux codes ne sont pas identiques."))

            presser(page, "Retour")
            compare(espion.count, 2)
            compare(espion.signalArguments[1][0], "")
        }

        function test_reglages() {
            const page = pile.push(composantReglage, {}, StackView.Immediate)
            compare(page.Accessible.name, "Sécurité")
            const sansCode = "Aucun code. Vos mots de passe MikroTik sont accessibles a quiconque prend ce téléphone."
            verify(nomme(page, sansCode))
            verify(!nomme(page, "Retirer le code"))
            verify(!nomme(page, "Ouvrir avec l'empreinte"))

            presser(page, "Créer un code")
            const saisie = pile.currentItem
            compare(saisie.title, "Nouveau code")
            saisie.champCode.texte = "4829"
            saisie.champRepetition.texte = "4829"
            presser(saisie, "Enregistrer")
            compare(pile.currentItem, page)
            tryCompare(Verrou, "actif", true, 20000)
            tryVerify(() => !page.controleur.occupe, 20000)

            verify(nomme(page, "L'application est protégée par un code."))
            compare(nomme(page, "Empreinte digitale").Accessible.role, Accessible.Heading)
            const interrupteur = nomme(page, "Ouvrir avec l'empreinte")
            compare(interrupteur.Accessible.description, "Aucun capteur détecté sur ce téléphone")
            verify(!interrupteur.checked)
            interrupteur.Accessible.toggleAction()
            verify(!Verrou.biometrieActive())

            const trente = nomme(page, "Après 30 minutes")
            compare(trente.Accessible.role, Accessible.RadioButton)
            verify(nomme(page, "Après 5 minutes").Accessible.checked)
            trente.Accessible.pressAction()
            verify(trente.Accessible.checked)
            verify(!nomme(page, "Après 5 minutes").Accessible.checked)

            presser(page, "Retirer le code")
            tryVerify(() => boutonDeLaBoite("Retirer") !== undefined)
            wait(50)
            mouseClick(boutonDeLaBoite("Retirer"))
            tryCompare(Verrou, "actif", false)
            verify(nomme(page, sansCode))
            verify(nomme(page, "Créer un code"))
        }

        function test_sectionSuitLeVerrou() {
            const conteneur = createTemporaryObject(composantSection, racine)
            const section = conteneur.section
            compare(section.resume, "Aucun code : tout le monde peut ouvrir")
            const tuile = nomme(section, "Code de l'application")
            compare(tuile.Accessible.role, Accessible.Button)
            compare(tuile.Accessible.description, "Aucun code : tout le monde peut ouvrir")

            tuile.Accessible.pressAction()
            const reglage = pile.currentItem
            compare(reglage.title, "Sécurité")
            reglage.controleur.definirCode("4829")
            tryCompare(section, "resume", "Protégée par un code", 20000)
            presser(reglage, "Retour")
            compare(pile.depth, 1)
            compare(tuile.Accessible.description, "Protégée par un code")
        }

        function test_protection() {
            const page = pile.push(composantProtection, {}, StackView.Immediate)
            const espion = createTemporaryObject(composantEspion, racine,
                                                 { target: page, signalName: "ferme" })
            compare(nomme(page, "Protégez votre application").Accessible.role, Accessible.Heading)
            presser(page, "Plus tard")
            compare(espion.count, 1)

            presser(page, "Créer mon code")
            const saisie = pile.currentItem
            saisie.champCode.texte = "582047"
            saisie.champRepetition.texte = "582047"
            presser(saisie, "Enregistrer")
            tryVerify(() => nomme(page, "Votre application est protégée") !== null, 20000)
            verify(!nomme(page, "Plus tard"))
            // Pas de capteur sur le bureau : ni interrupteur, ni empreinte ouverte.
            verify(!nomme(page, "Ouvrir avec l'empreinte"))
            verify(!Verrou.biometrieActive())
            const note = "Notez votre code quelque part. Si vous l'oubliez, il faudra réinstaller l'application."
            compare(nomme(page, note).Accessible.role, Accessible.AlertMessage)
            presser(page, "Continuer")
            compare(espion.count, 2)
        }
    }
}
