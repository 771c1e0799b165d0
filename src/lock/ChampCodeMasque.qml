import QtQuick
import QtQuick.Layouts
import Vantrel

// Un champ de code caché : chiffres seuls, six au plus, centrés, le clavier numérique du
// téléphone.
ChampTexte {
    Layout.fillWidth: true
    masque: true
    clavier: Qt.ImhDigitsOnly
    filtre: RegularExpressionValidator { regularExpression: /[0-9]{0,6}/ }
    saisie.horizontalAlignment: TextInput.AlignHCenter
    saisie.maximumLength: 6
}
