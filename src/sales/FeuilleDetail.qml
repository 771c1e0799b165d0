import QtQuick
import QtQuick.Layouts
import Vantrel

// Le détail d'un ensemble de ventes : total, nombre de tickets et part de chaque forfait. La
// feuille s'ouvre à 60 % de la hauteur de la fenêtre et se tire par sa poignée entre 30 et 92 %.
FeuilleBas {
    id: feuille

    // Ce que le contrôleur du tableau de bord calcule : titre, sousTitre, couleur, total,
    // nombre, parts (libelle, valeur, fraction, couleur).
    property var detail: ({})
    property real part: 0.6
    readonly property var parts: detail.parts ?? []

    height: parent ? parent.height * part : 0
    glisser: ecart => {
        if (parent)
            part = Math.max(0.3, Math.min(0.92, part - ecart / parent.height))
    }
    onAboutToShow: part = 0.6

    Text {
        width: parent.width
        text: feuille.detail.titre ?? ""
        color: Theme.onSurface
        font.pixelSize: 24
        font.weight: Font.ExtraBold
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        width: parent.width
        text: feuille.detail.sousTitre ?? ""
        color: Theme.onSurfaceVariant
        font.pixelSize: 14
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    RowLayout {
        width: parent.width
        spacing: 12

        GrandeTuile {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            icone: "payments"
            valeur: Kit.argent(feuille.detail.total ?? 0)
            unite: "F"
            legende: "Total"
            couleur: feuille.detail.couleur ?? "#12B76A"
        }
        GrandeTuile {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            icone: "confirmation_number"
            valeur: feuille.detail.nombre ?? 0
            legende: "Tickets"
            couleur: "#2E7CF6"
        }
    }

    Titre {
        width: parent.width
        visible: feuille.parts.length > 0
        texte: "Par forfait"
    }
    Repeater {
        model: feuille.parts

        LigneRepartition {
            required property var modelData

            width: parent.width
            libelle: modelData.libelle
            valeur: modelData.valeur
            fraction: modelData.fraction
            couleur: modelData.couleur
        }
    }
    Text {
        width: parent.width
        topPadding: 24
        bottomPadding: 24
        visible: feuille.parts.length === 0
        text: "Aucune vente sur cette période"
        color: Theme.onSurfaceVariant
        font.pixelSize: 15
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
