import QtQuick
import Vantrel

// La liste des raccourcis clavier : ce que le clavier fait dans toute l'application, puis dans une
// zone ouverte, puis dans l'aperçu des tickets.
FeuilleBas {
    id: feuille

    readonly property var groupes: [{
        titre: "Partout",
        raccourcis: [
            ["Tab", "Maj+Tab", "Passer d'un élément à l'autre"],
            ["Entrée", "", "Valider le formulaire, presser le bouton choisi"],
            ["Espace", "", "Presser le bouton choisi, cocher ou décocher"],
            ["Échap", "", "Fermer la boîte ou l'écran, revenir à l'onglet précédent"],
            ["Ctrl+N", "", "Nouvelle zone, nouveaux tickets, nouveau forfait"],
            ["F1", "?", "Cette liste des raccourcis"]
        ]
    }, {
        titre: "Dans une zone",
        raccourcis: [
            ["Ctrl+1 … Ctrl+6", "", "Accueil, Connectés, Tickets, Forfaits, Ventes, Vendeurs"],
            ["Ctrl+F", "", "Chercher dans l'onglet (Connectés, Tickets, Ventes)"],
            ["F5", "", "Actualiser la zone ouverte"]
        ]
    }, {
        titre: "Dans l'aperçu des tickets",
        raccourcis: [
            ["Ctrl+P", "", "Imprimer"],
            ["Ctrl+S", "", "Enregistrer le PDF"],
            ["Ctrl++", "Ctrl+-", "Agrandir, réduire"],
            ["Ctrl+0", "", "Taille d'origine"]
        ]
    }]

    Text {
        width: parent.width
        text: "Raccourcis clavier"
        color: Theme.onSurface
        font.pixelSize: 22
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    // Une touche dessinée comme sur le clavier.
    component Touche: Rectangle {
        property string texte

        implicitWidth: etiquette.implicitWidth + 16
        implicitHeight: 28
        radius: 6
        color: Theme.surfaceContainerHighest
        border.color: Theme.outlineVariant
        Accessible.ignored: true

        Text {
            id: etiquette

            anchors.centerIn: parent
            text: parent.texte
            color: Theme.onSurface
            font.pixelSize: 13
            font.family: "monospace"
            Accessible.ignored: true
        }
    }

    Repeater {
        model: feuille.groupes

        Column {
            id: groupe

            required property var modelData

            width: parent.width
            spacing: 8

            Text {
                topPadding: 8
                text: groupe.modelData.titre
                color: Theme.primary
                font.pixelSize: 14
                font.weight: Font.DemiBold
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Repeater {
                model: groupe.modelData.raccourcis

                // Les touches dans une colonne de largeur fixe : les explications s'alignent.
                Row {
                    id: ligne

                    required property var modelData

                    width: groupe.width
                    spacing: 12
                    // Une ligne se lit d'une traite : les touches, puis ce qu'elles font.
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData[0] + (modelData[1] !== "" ? ", " + modelData[1] : "")
                                     + " : " + modelData[2]

                    Row {
                        id: touches

                        width: 170
                        spacing: 6

                        Touche {
                            texte: ligne.modelData[0]
                        }
                        Touche {
                            visible: texte !== ""
                            texte: ligne.modelData[1]
                        }
                    }
                    Text {
                        width: ligne.width - touches.width - ligne.spacing
                        topPadding: 5
                        text: ligne.modelData[2]
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
