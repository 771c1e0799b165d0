import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Vantrel

// Les écrans du verrou : le pavé vide, avec trois chiffres, puis après une entrée fausse ; les
// réglages sans code puis avec ; un nouveau code refusé ; l'offre de protection, avant et après
// le code. Chaque page part d'un verrou sans code ni essai manqué.
Item {
    id: capture

    property int pages: 8
    property int page: 0

    Material.theme: Theme.sombre ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface

    function taper(pave, chiffres) {
        for (const c of chiffres)
            pave.taper(Number(c))
    }

    Component {
        id: pave

        VerrouPage {
            Component.onCompleted: {
                if (capture.page === 1)
                    capture.taper(controleur, "582")
                if (capture.page === 2)
                    capture.taper(controleur, "917364")
            }
        }
    }

    Component {
        id: reglages

        ReglageVerrouPage {
            Component.onCompleted: {
                if (capture.page === 4)
                    controleur.definirCode("582047")
            }
        }
    }

    Component {
        id: nouveauCode

        SaisieNouveauCode {
            Component.onCompleted: {
                champCode.texte = "4829"
                champRepetition.texte = "4828"
                enregistrer()
            }
        }
    }

    Component {
        id: protection

        ProtectionPage {
            Component.onCompleted: {
                if (capture.page === 7)
                    controleur.definirCode("582047")
            }
        }
    }

    // L'écran n'est créé qu'une fois le verrou remis à neuf.
    Loader {
        anchors.fill: parent
        active: false
        sourceComponent: [pave, pave, pave, reglages, reglages, nouveauCode, protection,
                          protection][capture.page]
        Component.onCompleted: {
            Verrou.retirerCode()
            active = true
        }
    }
}
