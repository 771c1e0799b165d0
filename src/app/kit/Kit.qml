pragma Singleton
import QtQuick
import Vantrel

// Les fonctions partagées des écrans : message bref, confirmation, montants, liens,
// presse-papiers.
QtObject {
    id: kit

    property var toastCourant: null

    // Chargés à l'usage : un singleton du module qui les nommerait dépendrait d'eux, et eux de
    // lui à travers l'import du module.
    readonly property Component composantToast: Qt.createComponent("Toast.qml")
    readonly property Component composantConfirmation: Qt.createComponent("DialogueConfirmation.qml")

    function fenetreDe(ecran) {
        return ecran && ecran.Window.window ? ecran.Window.window : null
    }

    // Un message bref en bas de la fenêtre, 4 secondes ; le nouveau remplace l'ancien.
    function toast(ecran, texte) {
        const fenetre = fenetreDe(ecran)
        if (!fenetre)
            return
        if (toastCourant)
            toastCourant.close()
        toastCourant = composantToast.createObject(fenetre.contentItem, { texte: texte })
        toastCourant.open()
    }

    // Une promesse de oui ou de non ; fermer la boîte autrement que par « Confirmer » dit non.
    // « oui » et « non », facultatifs, renomment ses deux boutons (« Oui », « Plus tard ») ;
    // « detail », facultatif, suit le texte en plus petit.
    function confirmer(ecran, titre, texte, oui, non, detail) {
        return new Promise(function (resoudre) {
            const fenetre = fenetreDe(ecran)
            if (!fenetre) {
                resoudre(false)
                return
            }
            const dialogue = composantConfirmation.createObject(fenetre.contentItem, {
                titre: titre,
                texte: texte,
                detail: detail || "",
                libelleAction: oui || "Confirmer",
                libelleAnnuler: non || "Annuler"
            })
            dialogue.repondu.connect(resoudre)
            dialogue.open()
        })
    }

    // Entrée dans un champ : son action « valider », sinon celle du formulaire qui le contient
    // (la première « validerFormulaire » donnée en remontant : un écran, le contenu d'une boîte),
    // comme le bouton par défaut d'une boîte de dialogue de bureau. Ni l'une ni l'autre : la
    // touche passe son chemin.
    function soumettre(champ, valider, evenement) {
        let action = valider
        for (let parent = champ.parent; !action && parent; parent = parent.parent) {
            if (parent.validerFormulaire)
                action = parent.validerFormulaire
        }
        evenement.accepted = action ? true : false
        if (action)
            action()
    }

    function argent(montant) {
        return KitNatif.argent(montant)
    }

    // L'étiquette courte d'une barre de graphique (1.5k).
    function kilo(valeur) {
        return KitNatif.kilo(valeur)
    }

    function ouvrirLien(texte) {
        KitNatif.ouvrirLien(texte)
    }

    function copier(texte) {
        KitNatif.copier(texte)
    }
}
