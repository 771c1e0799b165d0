import QtQuick

// La liste d'un écran, sans élément courant. ListView donne le focus à son élément courant
// chaque fois qu'il en change : au premier résultat d'une recherche, il le prendrait au champ
// de l'en-tête, et la lettre suivante partirait ailleurs. Les rangées se parcourent avec Tab,
// comme le reste de l'écran ; les flèches, qui passeraient à un élément courant invisible, n'y
// servent pas.
ListView {
    currentIndex: -1
    keyNavigationEnabled: false
}
