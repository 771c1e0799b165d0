pragma Singleton
import QtQuick
import QtQuick.Controls

// La pile d'écrans de la fenêtre, accessible au code qui n'a pas d'écran à lui.
QtObject {
    property StackView pile: null
    // L'accueil de la zone ouverte, tant qu'il y en a une : son titre nomme la fenêtre et ses
    // raccourcis (onglets) valent pour toute la fenêtre.
    property Item accueil: null

    // Ferme l'écran du dessus s'il le permet : un écran qui définit « peutFermer » peut refuser
    // (l'accueil d'une zone revient d'abord à l'onglet précédent). Les boîtes de dialogue
    // traitent Échap elles-mêmes, selon qu'elles se laissent fermer ou non.
    function fermerDessus() {
        if (!pile || pile.depth < 2 || pile.busy)
            return
        const ecran = pile.currentItem
        if (ecran && typeof ecran.peutFermer === "function" && !ecran.peutFermer())
            return
        pile.pop()
    }

    // Ferme tous les écrans posés sur la porte de démarrage, qui reste seule au fond de la pile
    // et décide à nouveau de ce qu'elle montre (fin d'une connexion, d'une inscription, départ
    // du compte).
    function revenirAuPortail() {
        if (pile && pile.depth > 1)
            pile.pop(null)
    }

    // Ferme cet écran et tous ceux posés dessus (l'écran de verrouillage ouvert, avec celui du
    // code oublié s'il y est) : l'écran qu'il couvrait revient.
    function fermer(ecran) {
        const indice = ecran.StackView.index
        if (pile && indice > 0)
            pile.pop(pile.get(indice - 1))
    }
}
