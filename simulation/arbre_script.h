#pragma once

#include "valeur_script.h"

#include <QList>
#include <QString>

#include <memory>

struct NoeudScript;
using PtrNoeud = std::shared_ptr<const NoeudScript>;

// Un argument d'une commande : nommé (« name=… ») ou non (nom vide).
struct ArgumentScript {
    QString nom;
    PtrNoeud valeur;
    // Où l'argument commence : son nom, ou sa valeur quand il n'en a pas.
    qsizetype position = 0;
};

// Un nœud de l'arbre d'un script lu. Une fonction (« do={…} » rangé dans une variable) garde son
// corps en vie au-delà du script qui l'a définie.
struct NoeudScript : std::enable_shared_from_this<NoeudScript> {
    enum class Genre {
        // Un mot nu (« 4s », « next-run », « /ip/hotspot ») : `texte` tel qu'écrit, `valeur`
        // tel qu'une expression le lit.
        Mot,
        // Un littéral entre guillemets : ses morceaux, des mots et des substitutions.
        Chaine,
        // « $nom » ou « $"nom" ».
        Variable,
        // « [ … ] » : les commandes, dont la dernière donne la valeur.
        Substitution,
        // Un opérateur (`texte`) et ses une ou deux opérandes.
        Operation,
        // « { … } » : les commandes d'une portée.
        Bloc,
        // « {"jan";"feb"} » donné en valeur : ses éléments, chacun une expression.
        Tableau,
        // Dans un « where », un mot qui nomme une propriété de l'élément examiné.
        Propriete,
        // Une ligne de commande : `texte` est son préfixe (« : », « / » ou rien).
        Commande,
    };

    Genre genre = Genre::Mot;
    // Où le nœud commence dans le texte du script.
    qsizetype position = 0;
    QString texte;
    ValeurScript valeur;
    QList<PtrNoeud> enfants;
    QList<ArgumentScript> arguments;
    // Le « where » d'une commande.
    PtrNoeud condition;
};
