import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Le choix d'un nouveau code, tapé deux fois. L'écran se ferme avec le code choisi, ou avec un
// texte vide quand l'opérateur revient en arrière.
Ecran {
    id: page

    readonly property alias controleur: controleur
    readonly property alias champCode: champCode
    readonly property alias champRepetition: champRepetition

    signal ferme(string code)

    title: "Nouveau code"

    NouveauCodeControleur {
        id: controleur

        onChoisi: code => page.ferme(code)
    }

    function enregistrer() {
        controleur.enregistrer(champCode.texte, champRepetition.texte)
    }

    header: BarreTitre {
        titre: page.title
        retour: () => page.ferme("")
    }

    Flickable {
        anchors.fill: parent
        contentHeight: colonne.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColonneCentree {
            id: colonne

            x: 16
            y: 8
            width: parent.width - 32
            largeurMax: 440
            spacing: 14

            Text {
                Layout.fillWidth: true
                text: "Choisissez un code de 4 a 6 chiffres."
                color: Theme.onSurfaceVariant
                font.pixelSize: 15
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ChampCodeMasque {
                id: champCode

                libelle: "Code"
                valider: () => champRepetition.saisie.forceActiveFocus()
                Component.onCompleted: saisie.forceActiveFocus()
            }
            ChampCodeMasque {
                id: champRepetition

                libelle: "Répétez le code"
                valider: () => page.enregistrer()
            }
            Erreur {
                Layout.fillWidth: true
                visible: message !== ""
                message: controleur.erreur
            }
            BoutonPrincipal {
                Layout.fillWidth: true
                libelle: "Enregistrer"
                onClicked: page.enregistrer()
            }
            Text {
                Layout.fillWidth: true
                text: "Notez ce code quelque part. Si vous l'oubliez, il faudra réinstaller "
                      + "l'application et enregistrer vos zones a nouveau."
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
