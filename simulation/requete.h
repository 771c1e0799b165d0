#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Les mots « ? » d'une lecture, évalués comme RouterOS : sur une pile de booléens qui
// contient au départ une infinité de « vrai » ; un élément est retenu quand, à la fin, il ne
// reste aucun « faux » sur la pile.
class Requete {
public:
    // La valeur d'une propriété de l'élément examiné ; vide quand il ne l'a pas.
    using Valeur = std::function<QString(const QString& nom)>;

    // Rien quand un mot ne se lit pas (opération inconnue, mot vide).
    static std::optional<Requete> compiler(const QStringList& mots);

    bool estVide() const { return m_mots.isEmpty(); }
    bool retient(const Valeur& valeur) const;

private:
    enum class Genre { Present, Absent, Egal, Inferieur, Superieur, Operations };
    struct Mot {
        Genre genre;
        QString nom;
        QString valeur;
    };
    QList<Mot> m_mots;
};
