import QtQuick
import QtQuick.Layouts
import Vantrel

// La section des réglages d'une zone qui mène à son partage avec un technicien. Elle n'existe
// qu'avec un service de comptes : sans lui, aucun écran du compte ne s'ouvre.
Section {
    id: section

    required property var zone

    visible: ServiceComptes.configure
    titre: "Partage"
    icone: "group"
    resume: "Ajouter un technicien pour cette zone"

    TuileReglage {
        text: "Partager avec un technicien"
        sousTitre: "Il gérera cette zone comme vous, depuis son compte"
        icone: "group_add"
        couleurIcone: Theme.cyan
        onClicked: Navigation.pile.push(composantPartage, { zone: section.zone })
    }

    Component {
        id: composantPartage

        PartagePage {
            onFerme: Navigation.pile.pop()
        }
    }
}
