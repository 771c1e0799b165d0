import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Le nom et le mot de passe d'un compte administrateur du hotspot. Les champs se vident à chaque
// ouverture : un mot de passe ne reste pas dans la boîte.
Boite {
    id: dialogue

    signal creer(string nom, string motDePasse)

    titre: "Nouveau compte administrateur"
    libelleAction: "Créer"
    onAction: valider()

    contentItem: ColumnLayout {
        // Entrée, depuis l'un ou l'autre champ, crée le compte.
        readonly property var validerFormulaire: () => dialogue.valider()

        spacing: 12

        ChampTexte {
            id: nom

            objectName: "nomAdmin"
            Layout.fillWidth: true
            libelle: "Nom"
        }
        ChampTexte {
            id: motDePasse

            objectName: "motDePasseAdmin"
            Layout.fillWidth: true
            libelle: "Mot de passe"
            masque: true
        }
    }

    function valider() {
        const n = nom.texte
        const m = motDePasse.texte
        close()
        creer(n, m)
    }

    onAboutToShow: {
        nom.texte = ""
        motDePasse.texte = ""
    }
    onOpened: nom.saisie.forceActiveFocus()
    onClosed: motDePasse.texte = ""
}
