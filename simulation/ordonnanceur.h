#pragma once

#include "element.h"

#include <QDateTime>
#include <QList>
#include <QSet>

#include <functional>
#include <optional>

class RouterOsSimule;

// Le premier passage d'un planificateur strictement après « apres » : son départ (« start-date »
// et « start-time »), puis un passage par « interval ». Rien quand il est désactivé, que son
// départ ne se lit pas, ou qu'il est passé sans intervalle pour revenir.
std::optional<QDateTime> prochainPassage(const Element& planificateur, const QDateTime& apres);

// Le temps qui passe sur le routeur : les planificateurs lancent leur « on-event » à leurs
// passages, les sessions du hotspot comptent leur temps et leur volume et se ferment à leurs
// limites, chaque chose à son instant et dans l'ordre.
class Ordonnanceur {
public:
    explicit Ordonnanceur(RouterOsSimule& routeros);

    // Avance l'heure du routeur. Un script qui attend (« :delay ») y revient : le temps qu'il
    // attend passe pour tout le routeur.
    void avancer(qint64 secondes);
    // Traite le temps passé depuis le dernier passage, quand l'heure a couru seule (horloge qui
    // suit celle de la machine, ou avancée sans passer par ici).
    void rattraper();
    // Ce qui arrive au routeur dans quelques secondes (un client qui se présente au portail),
    // fait à son instant même si un script attend à ce moment-là : deux scripts se croisent
    // alors comme sur un vrai routeur.
    void prevoir(qint64 dans, std::function<void()> action);

private:
    struct Prevu {
        QDateTime instant;
        std::function<void()> action;
    };

    void derouler(const QDateTime& cible);
    void allerA(const QDateTime& instant);
    void lancer(quint32 planificateur);

    RouterOsSimule& m_routeros;
    // L'instant jusqu'où le temps a été compté, à la seconde.
    QDateTime m_passe;
    int m_reglages = -1;
    // Un planificateur ne repart pas tant que son script précédent attend encore.
    QSet<quint32> m_enCours;
    // Dans l'ordre des instants, et dans l'ordre où ils ont été prévus à instant égal.
    QList<Prevu> m_prevus;
};
