#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct NoeudScript;

// Une valeur du langage de script de RouterOS, avec son type tel que « :typeof » le nomme.
class ValeurScript {
public:
    enum class Type { Rien, Booleen, Nombre, Texte, Duree, Identifiant, Tableau, Code };

    ValeurScript() = default;
    static ValeurScript booleen(bool valeur);
    static ValeurScript nombre(qint64 valeur);
    static ValeurScript texte(QString valeur);
    static ValeurScript duree(qint64 secondes);
    static ValeurScript identifiant(quint32 id);
    static ValeurScript tableau(std::vector<ValeurScript> elements);
    // Une fonction : le corps d'un « do={…} » rangé dans une variable.
    static ValeurScript code(std::shared_ptr<const NoeudScript> corps);

    // Un mot nu tel que RouterOS le lit : nombre, durée, booléen, numéro interne, sinon texte.
    static ValeurScript depuisMot(const QString& mot);

    Type type() const { return m_type; }
    bool estRien() const { return m_type == Type::Rien; }
    // « nil », « bool », « num », « str », « time », « id », « array », « code ».
    QString nomType() const;

    // Ce que « :put » et « :tostr » écrivent : « true », « 42 », « 1d00:00:04 », « *1A »…
    QString versTexte() const;
    // Un nombre, une durée (en secondes) ou un texte de chiffres ; rien sinon.
    std::optional<qint64> versNombre() const;
    std::optional<qint64> versDuree() const;

    bool booleenVrai() const { return m_entier != 0; }
    qint64 entier() const { return m_entier; }
    const std::vector<ValeurScript>& elements() const { return m_elements; }
    const std::shared_ptr<const NoeudScript>& corps() const { return m_corps; }

    // « = » de RouterOS : même type et même contenu ; un texte se compare à un nombre, une durée
    // ou un booléen par sa lecture dans ce type (les propriétés des menus sont des textes).
    bool egale(const ValeurScript& autre) const;
    // « < » : rien quand les deux valeurs ne se comparent pas (le test est alors faux).
    std::optional<int> comparer(const ValeurScript& autre) const;

private:
    // Les types qui tiennent dans un entier : booléen, nombre, durée, numéro d'élément.
    static ValeurScript entiere(Type type, qint64 entier);
    // L'autre valeur lue dans le type de celle-ci, quand l'autre est un texte qui s'y lit.
    std::optional<ValeurScript> dansLeTypeDe(const ValeurScript& autre) const;

    Type m_type = Type::Rien;
    qint64 m_entier = 0;
    QString m_texte;
    std::vector<ValeurScript> m_elements;
    std::shared_ptr<const NoeudScript> m_corps;
};

// Une durée comme « :put » l'écrit : « 00:00:04 », « 1d02:00:00 », « 1w1d00:00:00 ».
QString texteDuree(qint64 secondes);
