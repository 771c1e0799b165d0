import QtQuick
import Vantrel

// Un message d'erreur en rouge dans une boîte rouge pâle.
Avis {
    property string message

    texte: message
    ton: Avis.Erreur
}
