import QtQuick
import QtQuick.Layouts

// Un onglet de l'accueil d'une zone, créé à sa première visite puis gardé avec son état. Une zone
// ouverte ne bâtit ainsi que ce qu'on regarde : l'onglet des ventes d'une grosse zone, ses
// vendeurs (une requête au service de comptes), ses clients connectés ne coûtent rien tant
// qu'on ne les a pas ouverts.
Loader {
    active: false

    function visiter() {
        if (StackLayout.isCurrentItem)
            active = true
    }

    StackLayout.onIsCurrentItemChanged: visiter()
    Component.onCompleted: visiter()
}
