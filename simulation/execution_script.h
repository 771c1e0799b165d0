#pragma once

#include "arbre_script.h"
#include "erreur_script.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

class Menu;
class RouterOsSimule;
struct Element;

using VariablesScript = QHash<QString, ValeurScript>;

// « :return » remonte ainsi jusqu'à la fonction appelée, ou jusqu'au bout du script.
struct RetourScript {
    ValeurScript valeur;
};

// Une exécution d'un script sur le RouterOS simulé : ses portées de variables, le menu où il se
// trouve et ce qu'il écrit par « :put ». La première faute lève ErreurScript et arrête tout.
class ExecutionScript {
public:
    // « environnement » : les variables que le routeur donne au script ($user, $address…).
    ExecutionScript(RouterOsSimule& routeros, VariablesScript environnement);

    void executer(const PtrNoeud& script);
    const QStringList& sorties() const { return m_sorties; }

private:
    struct Portee {
        VariablesScript locales;
        // Les globales que « :global » a rendues visibles ici.
        QSet<QString> globales;
    };

    // Le cœur : portées, expressions, appels (execution_script.cpp).
    ValeurScript executerBloc(const QList<PtrNoeud>& commandes);
    ValeurScript commande(const NoeudScript& noeud);
    ValeurScript evaluer(const NoeudScript& noeud);
    ValeurScript operation(const NoeudScript& noeud);
    ValeurScript propriete(const NoeudScript& noeud) const;
    // Une propriété d'un élément dans le type de son menu (booléen, durée, sinon texte).
    static ValeurScript valeurPropriete(const Menu& menu, const Element& element,
                                        const QString& nom);
    ValeurScript appeler(const ValeurScript& fonction, const QList<ArgumentScript>& arguments,
                         qsizetype depuis, qsizetype position);
    ValeurScript lireVariable(const QString& nom) const;
    ValeurScript* variableModifiable(const QString& nom);
    // La valeur d'un argument passé à un menu : un mot nu tel qu'il est écrit.
    QString texteArgument(const NoeudScript& noeud);

    // Les commandes « : » (commandes_globales.cpp).
    static bool estCommandeGlobale(const QString& mot);
    ValeurScript commandeGlobale(const NoeudScript& noeud);
    ValeurScript definir(const QString& commande, const NoeudScript& noeud);
    ValeurScript si(const NoeudScript& noeud);
    ValeurScript pourChaque(const NoeudScript& noeud);

    // Les commandes des menus (commandes_menus.cpp).
    ValeurScript commandeMenu(const NoeudScript& noeud);
    ValeurScript trouver(const QString& chemin, const NoeudScript& noeud, qsizetype depuis);
    ValeurScript lire(const QString& chemin, const NoeudScript& noeud, qsizetype depuis);
    // « print » écrit ce que la console montrerait en « terse » : le numéro, « X » pour un
    // élément éteint, puis chaque propriété qui a une valeur, une ligne par élément.
    ValeurScript imprimer(const QString& chemin, const NoeudScript& noeud, qsizetype depuis);
    ValeurScript ordre(const QString& chemin, const QString& verbe, const NoeudScript& noeud,
                       qsizetype depuis);
    QList<quint32> designes(const Menu& menu, const ValeurScript& valeur, qsizetype position) const;

    RouterOsSimule& m_routeros;
    VariablesScript m_environnement;
    QList<Portee> m_portees;
    // Le menu des commandes relatives (« find » dans « /ip hotspot user set … [find …] »).
    QString m_menuCourant;
    // L'élément qu'un « where » examine, et son menu.
    const Element* m_element = nullptr;
    const Menu* m_menuElement = nullptr;
    int m_profondeur = 0;
    QStringList m_sorties;
};
