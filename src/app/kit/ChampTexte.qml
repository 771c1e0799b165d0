import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Un champ de saisie rempli, aux coins arrondis et sans contour.
ColumnLayout {
    id: champ

    property alias texte: saisie.text
    property string libelle
    property string aide
    property string indication
    property string icone
    property int clavier: Qt.ImhNone
    property alias filtre: saisie.validator
    property bool masque: false
    property bool majuscules: false
    // Actions facultatives : l'œil n'apparaît que si « reveler » est donnée ; Entrée lance
    // « valider » (ou celle du formulaire, voir Kit.soumettre) ; la croix « Effacer » n'apparaît, si « effacer » est donnée, que sur un texte
    // qui n'est pas vide : elle vide le champ, puis appelle « effacer ».
    property var reveler: null
    property var valider: null
    property var effacer: null

    readonly property alias saisie: saisie

    spacing: 4

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 56
        radius: Theme.rayonPetit
        color: saisie.activeFocus ? Qt.tint(Theme.surfaceContainerHighest, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.06))
                                  : Theme.surfaceContainerHighest
        // Le champ où l'on tape se voit de loin, au clavier surtout.
        border.width: saisie.activeFocus ? 2 : 0
        border.color: Theme.primary

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.IBeamCursor
            onClicked: saisie.forceActiveFocus()
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: champ.icone !== "" ? 12 : 16
            anchors.rightMargin: champ.reveler || champ.effacer ? 4 : 16
            spacing: 12

            Icone {
                visible: champ.icone !== ""
                nom: champ.icone
                color: Theme.onSurfaceVariant
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                // Le libellé est le nom du champ pour le lecteur d'écran : pas une seconde fois.
                Text {
                    visible: champ.libelle !== ""
                    Accessible.ignored: true
                    text: champ.libelle
                    color: saisie.activeFocus ? Theme.primary : Theme.onSurfaceVariant
                    font.pixelSize: 12
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }

                TextInput {
                    id: saisie

                    Layout.fillWidth: true
                    // Un TextInput nu n'est pas sur le chemin de Tab.
                    activeFocusOnTab: true
                    color: Theme.onSurface
                    selectionColor: Theme.primary
                    selectedTextColor: Theme.onPrimary
                    font.pixelSize: 16
                    clip: true
                    selectByMouse: true
                    echoMode: champ.masque ? TextInput.Password : TextInput.Normal
                    passwordCharacter: "•"
                    inputMethodHints: champ.clavier | Qt.ImhNoPredictiveText
                                      | (champ.majuscules ? Qt.ImhUppercaseOnly : Qt.ImhNone)
                                      | (champ.masque ? Qt.ImhSensitiveData | Qt.ImhHiddenText : Qt.ImhNone)
                    Keys.onReturnPressed: (evenement) => Kit.soumettre(champ, champ.valider, evenement)
                    Keys.onEnterPressed: (evenement) => Kit.soumettre(champ, champ.valider, evenement)
                    Accessible.role: Accessible.EditableText
                    Accessible.name: champ.libelle
                    Accessible.description: champ.aide !== "" ? champ.aide : champ.indication
                    Accessible.editable: true
                    Accessible.focusable: true

                    Text {
                        Accessible.ignored: true
                        anchors.fill: parent
                        visible: saisie.text.length === 0 && champ.indication !== ""
                        text: champ.indication
                        color: Theme.onSurfaceVariant
                        opacity: 0.7
                        font: saisie.font
                        elide: Text.ElideRight
                    }
                }
            }

            BoutonIcone {
                visible: champ.reveler !== null
                icone: champ.masque ? "visibility" : "visibility_off"
                infobulle: champ.masque ? "Afficher" : "Masquer"
                onClicked: champ.reveler()
            }
            BoutonIcone {
                visible: champ.effacer !== null && saisie.text.trim() !== ""
                icone: "close"
                infobulle: "Effacer"
                onClicked: {
                    saisie.clear()
                    champ.effacer()
                }
            }
        }
    }

    Text {
        visible: champ.aide !== ""
        Accessible.ignored: true
        text: champ.aide
        color: Theme.onSurfaceVariant
        font.pixelSize: 12
        leftPadding: 16
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
