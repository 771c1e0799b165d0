import QtQuick
import Vantrel

// Un code numérique de six chiffres au plus, en grands chiffres espacés.
Rectangle {
    id: champ

    property alias texte: saisie.text
    // Le nom du champ pour le lecteur d'écran : le code n'a pas de libellé affiché.
    property string libelle: "Code"
    property var valider: null

    readonly property alias saisie: saisie

    implicitHeight: 72
    implicitWidth: 280
    radius: Theme.rayonPetit
    color: Theme.surfaceContainerHighest

    TextInput {
        id: saisie

        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        color: Theme.onSurface
        selectionColor: Theme.primary
        selectedTextColor: Theme.onPrimary
        font.pixelSize: 32
        font.weight: Font.Bold
        font.letterSpacing: 12
        maximumLength: 6
        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,6}/ }
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
        focus: true
        activeFocusOnTab: true
        Component.onCompleted: forceActiveFocus()
        Keys.onReturnPressed: (evenement) => Kit.soumettre(champ, champ.valider, evenement)
        Keys.onEnterPressed: (evenement) => Kit.soumettre(champ, champ.valider, evenement)
        Accessible.role: Accessible.EditableText
        Accessible.name: champ.libelle
        Accessible.editable: true
        Accessible.focusable: true

        Text {
            Accessible.ignored: true
            anchors.fill: parent
            visible: saisie.text.length === 0
            text: "000000"
            color: Theme.onSurfaceVariant
            opacity: 0.4
            font: saisie.font
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
