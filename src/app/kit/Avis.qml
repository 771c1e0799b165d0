import QtQuick
import QtQuick.Layouts
import Vantrel

// Un message dans une boîte teintée de son ton : erreur (texte rouge, comme le veut « Erreur »),
// succès ou avertissement. Le lecteur d'écran l'annonce dès qu'il paraît.
Rectangle {
    id: avis

    enum Ton { Erreur, Succes, Avertissement }

    property string texte
    property int ton: Avis.Erreur
    // Par défaut, l'icône du ton.
    property string icone: ton === Avis.Succes ? "check_circle"
                         : ton === Avis.Avertissement ? "warning" : "error"

    // Facultative : sans elle, pas de bouton pour fermer le message.
    property var fermer: null

    readonly property color teinte: ton === Avis.Succes ? Theme.vert
                                  : ton === Avis.Avertissement ? Theme.orange : Theme.rouge

    implicitHeight: contenu.implicitHeight + 24
    implicitWidth: contenu.implicitWidth + 28
    radius: Theme.rayonPetit
    color: Qt.rgba(teinte.r, teinte.g, teinte.b, Theme.sombre ? 0.18 : 0.12)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: texte

    RowLayout {
        id: contenu

        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 10

        Icone {
            Layout.alignment: Qt.AlignTop
            visible: avis.icone !== ""
            nom: avis.icone
            color: avis.teinte
            taille: 20
        }
        Text {
            Layout.fillWidth: true
            text: avis.texte
            color: avis.ton === Avis.Erreur ? Theme.rouge : Theme.onSurface
            font.pixelSize: 14
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        BoutonIcone {
            // Centré sur la première ligne du texte, sans grandir la boîte.
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            Layout.topMargin: -6
            Layout.bottomMargin: -6
            Layout.rightMargin: -6
            visible: avis.fermer !== null
            icone: "close"
            infobulle: avis.ton === Avis.Avertissement ? "Fermer l'avertissement" : "Fermer le message"
            onClicked: avis.fermer()
        }
    }
}
