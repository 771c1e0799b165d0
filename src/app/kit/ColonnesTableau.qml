import QtQml

// Les colonnes d'un tableau, que partagent son en-tête et ses rangées : une longue liste les
// pose dans sa ListView (en-tête dans l'en-tête de la liste, une rangée par délégué), pour
// ne bâtir que les rangées à l'écran.
QtObject {
    property var entetes: []
    // La largeur de la rangée entière, actions comprises.
    property real largeur: 0
    // Les indices des colonnes de nombres, alignées à droite.
    property var colonnesNumeriques: []
    property bool premiereEnGras: false
    // Facultative : choisir(indice) quand une rangée est pressée.
    property var choisir: null
    // Facultatif : une dernière colonne sans titre, une instance par rangée, créée avec
    // « rangee » (l'objet « model » de la rangée d'un modèle, qui suit ses changements, ou la
    // liste de textes) et « indice ». Le composant les déclare en « required property ».
    property Component actions: null
    property real largeurActions: 96

    readonly property real largeurDonnees: largeur - (actions ? largeurActions : 0)
    readonly property real largeurColonne: entetes.length > 0 ? largeurDonnees / entetes.length
                                                              : largeurDonnees
}
