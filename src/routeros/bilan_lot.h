#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Ce qu'une phrase d'un lot est devenue. « inconnue » : partie, mais la connexion a lâché avant
// sa réponse ; le routeur a pu la faire ou non, seule une relecture le dit. « nonEnvoyee » :
// jamais partie, donc pas faite.
enum class EtatPhrase { faite, refusee, inconnue, nonEnvoyee };

// Le bilan d'un lot, phrase par phrase : avec une fenêtre de phrases en vol, celles qui suivent un
// refus sont déjà sur le fil, et le routeur les fait quand même.
struct BilanLot {
    QList<EtatPhrase> etats;
    // Le message du routeur pour la première phrase refusée.
    std::optional<QString> premierRefus;
    // Le texte de l'erreur qui a coupé le lot (connexion perdue, routeur muet, session fermée).
    std::optional<QString> coupure;

    // Un lot dont aucune phrase n'est partie.
    static BilanLot nonEnvoye(qsizetype nombre);

    qsizetype nombre(EtatPhrase etat) const;
    bool toutFait() const { return nombre(EtatPhrase::faite) == etats.size(); }
    // Le texte français de ce qui a manqué : le premier refus, sinon la coupure ; vide quand tout
    // est fait.
    QString raison() const;
    // Vrai quand la phrase « indice » est faite, ou partie sans réponse et que « constater »
    // trouve son effet sur le routeur relu (le ticket créé est là, l'élément supprimé n'y est
    // plus) : après une coupure, c'est ce qui a vraiment eu lieu.
    bool estPassee(qsizetype indice, const std::function<bool(qsizetype)>& constater) const;
    qsizetype nombrePassees(const std::function<bool(qsizetype)>& constater) const;
    // Le bilan d'un paquet passé ensuite, mis à la suite de celui-ci.
    void ajouter(const BilanLot& suite);
};
