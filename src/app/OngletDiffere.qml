import QtQuick

// Un onglet de l'accueil d'une zone, créé à sa première visite puis gardé avec son état. Une zone
// ouverte ne bâtit ainsi que ce qu'on regarde : l'onglet des ventes d'une grosse zone, ses
// vendeurs (une requête au service de comptes), ses clients connectés ne coûtent rien tant
// qu'on ne les a pas ouverts. « visite » vient de l'accueil, pas de la propriété attachée
// StackLayout.isCurrentItem : Qt 6.4 ne libère jamais ces objets attachés.
Loader {
    property bool visite: false

    active: false
    onVisiteChanged: {
        if (visite)
            active = true
    }
    Component.onCompleted: {
        if (visite)
            active = true
    }
}
