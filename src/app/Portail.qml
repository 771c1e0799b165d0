import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// La porte de démarrage, au fond de la pile pour toute la vie de la fenêtre : la liste des zones
// quand l'application est ouverte ; sinon un simple repère, sous l'écran de verrouillage ou
// l'accueil du compte qu'elle pousse par-dessus tout le reste, un seul à la fois, et qui revient
// tant que sa raison demeure.
Ecran {
    id: portail

    readonly property alias controleur: controleur
    readonly property bool ouvert: controleur.etat === PortailControleur.Ouvert

    title: ouvert ? "Vantrel" : repere.texte

    PortailControleur {
        id: controleur

        fenetre: portail.Window.window
        onEtatChanged: Qt.callLater(portail.ouvrir)
    }

    Component.onCompleted: Qt.callLater(ouvrir)

    // Pousse l'écran que l'état demande, sauf si la porte en a déjà un sur la pile : celui-là se
    // fermera d'abord, et la porte décidera de nouveau. Une porte retirée de la pile (fenêtre qui
    // se ferme) ne pousse plus rien.
    function ouvrir() {
        if (ouvert || controleur.pageOuverte || portail.StackView.index !== 0)
            return
        controleur.pageOuverte = true
        Navigation.pile.push(controleur.etat === PortailControleur.Verrouille ? composantVerrou
                                                                             : composantAccueil)
    }

    function pageFermee() {
        controleur.pageOuverte = false
        Qt.callLater(ouvrir)
    }

    // Créée à la première ouverture, puis gardée : les écrans d'une zone posés au-dessus en
    // dépendent. Le verrou ne fait que la cacher.
    Loader {
        anchors.fill: parent
        active: portail.ouvert || status !== Loader.Null
        visible: portail.ouvert
        sourceComponent: SitesPage {}
    }

    ColumnLayout {
        id: repere

        readonly property string texte: controleur.etat === PortailControleur.Verrouille
                                        ? "Application verrouillée" : "Connexion nécessaire"

        anchors.centerIn: parent
        visible: !portail.ouvert
        spacing: 12

        Icone {
            Layout.alignment: Qt.AlignHCenter
            nom: controleur.etat === PortailControleur.Verrouille ? "lock" : "login"
            taille: 44
            color: Theme.onSurfaceVariant
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: repere.texte
            color: Theme.onSurfaceVariant
            font.pixelSize: 14
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // Sous le verrou, rien d'autre ne répond : les boîtes de dialogue et les messages restés
    // ouverts sont cachés avec lui et reviennent à l'ouverture.
    Binding {
        target: portail.Overlay.overlay
        property: "visible"
        value: !Verrou.verrouille
    }

    Component {
        id: composantVerrou

        VerrouPage {
            id: ecranVerrou

            onOuvert: Navigation.fermer(ecranVerrou)
            onCodeOublie: Navigation.pile.push(composantCodeOublie, { ecranVerrou: ecranVerrou })
            StackView.onRemoved: portail.pageFermee()
        }
    }

    Component {
        id: composantCodeOublie

        CodeOubliePage {
            required property Item ecranVerrou

            onEfface: Navigation.fermer(ecranVerrou)
            onFerme: Navigation.pile.pop()
        }
    }

    Component {
        id: composantAccueil

        AccueilComptePage {
            StackView.onRemoved: portail.pageFermee()
        }
    }
}
