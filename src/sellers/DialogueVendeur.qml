import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Le détail d'un vendeur : une rangée par montant, la plus fournie d'abord, puis les tickets des
// lots sans tarif lisible.
Boite {
    id: boite

    // Une fiche de VendeursControleur.vendeurs ; rien tant qu'aucune n'est montrée.
    property var fiche: null

    function montrer(f) {
        fiche = f
        open()
    }

    titre: fiche ? fiche.nom : ""

    footer: Row {
        layoutDirection: Qt.RightToLeft
        rightPadding: 16
        bottomPadding: 16

        BoutonTexte {
            texte: "Fermer"
            onClicked: boite.close()
        }
    }

    contentItem: ColumnLayout {
        spacing: 12

        Text {
            Layout.fillWidth: true
            visible: boite.fiche !== null && boite.fiche.vide
            text: "Ce vendeur n'a pas encore reçu de tickets."
            color: Theme.onSurfaceVariant
            font.pixelSize: 14
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Repeater {
            model: boite.fiche ? boite.fiche.blocs : []

            RowLayout {
                id: rangee

                required property var modelData

                Layout.fillWidth: true
                spacing: 8

                Text {
                    visible: !rangee.modelData.sansTarif
                    Layout.preferredWidth: 64
                    text: rangee.modelData.montant
                    color: Theme.onSurface
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: rangee.modelData.sansTarif
                          ? "Autres : " + rangee.modelData.actives + " / " + rangee.modelData.remis
                            + " vendus (montant inconnu, aucun tarif reconnu dans le nom du lot)"
                          : rangee.modelData.actives + " / " + rangee.modelData.remis
                            + " vendus  ·  " + rangee.modelData.restants + " en stock"
                    color: rangee.modelData.sansTarif ? Theme.onSurfaceVariant : Theme.onSurface
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    visible: !rangee.modelData.sansTarif
                    text: rangee.modelData.valeur
                    color: Theme.onSurface
                    font.pixelSize: 14
                    font.weight: Font.Bold
                }
            }
        }
    }
}
