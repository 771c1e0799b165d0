#pragma once

#include "element.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class RouterOsSimule;

enum class GenrePropriete {
    Texte,
    // « yes », « true », « no » ou « false » à l'écriture ; l'API les rend en « true »/« false ».
    Booleen,
    // Réécrite comme RouterOS l'affiche : « 24h » devient « 1d ».
    Duree,
    // Tenue par le routeur (compteurs, valeurs déduites) : l'API ne peut pas l'écrire.
    Calculee,
};

struct Propriete {
    QString nom;
    QString defaut;
    GenrePropriete genre = GenrePropriete::Texte;

    // La valeur telle que le routeur la garde ; rien quand il la refuse (un booléen illisible).
    std::optional<QString> valeurEcrite(const QString& valeur) const;
};

// Une propriété qui nomme un élément d'autres menus (« profile » d'un utilisateur) : elle doit
// le désigner à l'écriture, et elle le suit quand il change de nom.
struct Reference {
    QString propriete;
    QStringList menus;
};

// Ce qui fait d'un menu ce qu'il est : ses propriétés et ses règles. Les menus du routeur sont
// décrits par des données de ce genre, pas par du code propre à chacun.
struct DefinitionMenu {
    QString chemin;
    QList<Propriete> proprietes;
    // Un seul élément, sans numéro (« /system/identity ») : « set » n'a pas besoin de « .id ».
    bool elementUnique = false;
    bool ajout = true;
    bool modification = true;
    bool suppression = true;
    // La propriété que deux éléments ne peuvent pas partager, et le refus du routeur.
    QString cle;
    QString messageDoublon;
    QStringList obligatoires;
    // Le nom donné à un élément ajouté sans nom : « script » donne script1, script2…
    QString prefixeNom;
    // « place-before » accepté à l'ajout (règles de pare-feu).
    bool placeAvant = false;
    // Ce que « reset-counters » remet à sa valeur par défaut (durée et octets d'un ticket).
    QStringList compteurs;
    QList<Reference> references;
    // Le refus propre au menu pour un élément tel qu'il serait écrit.
    std::function<std::optional<QString>(const Element&)> verifier;
    // Ce que le routeur déduit à chaque écriture (clé publique, réseau d'une adresse…).
    std::function<void(const RouterOsSimule&, Element&)> deduire;
    // Ce qui change avec le temps, calculé à chaque lecture (durée de fonctionnement, heure…).
    std::function<void(const RouterOsSimule&, Element&)> aLaLecture;
    std::function<std::optional<QString>(const Element&)> verifierSuppression;
};

class Menu {
public:
    explicit Menu(DefinitionMenu definition);

    const DefinitionMenu& definition() const { return m_definition; }
    const QList<Element>& elements() const { return m_elements; }
    const Propriete* propriete(QStringView nom) const;

    // Un élément neuf, avec les valeurs par défaut de chaque propriété, sans numéro.
    Element nouvelElement() const;
    // Range l'élément à cette position (à la fin par défaut) et lui donne son numéro.
    quint32 inserer(Element element, qsizetype position = -1);
    const Element* trouver(quint32 id) const;
    qsizetype position(quint32 id) const;
    void remplacer(const Element& element);
    void retirer(quint32 id);

    // Un élément désigné comme l'API le permet : par son numéro (« *1A ») ou par son nom.
    std::optional<quint32> designe(const QString& reference) const;
    // Le numéro de l'élément qui porte déjà cette valeur de clé, s'il y en a un.
    std::optional<quint32> parCle(const QString& valeur) const;

private:
    DefinitionMenu m_definition;
    QList<Element> m_elements;
    QHash<QString, quint32> m_parCle;
    quint32 m_prochain = 1;
};
