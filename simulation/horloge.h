#pragma once

#include <QDateTime>
#include <QElapsedTimer>

#include <optional>

// L'heure du routeur. Elle suit celle de la machine, décalée au besoin ; un test peut la figer
// à un instant puis l'avancer à la main, pour que les dates lues ne dépendent pas du jour.
class Horloge {
public:
    Horloge();

    QDateTime maintenant() const;
    // Le temps passé depuis la mise en route, que l'heure ait été réglée ou non.
    qint64 secondesDeMarche() const;
    void regler(const QDateTime& instant);
    void avancer(qint64 secondes);
    // Le nombre de réglages faits : l'heure a sauté sans que le temps passe entre-temps.
    int reglages() const { return m_reglages; }

private:
    std::optional<QDateTime> m_figee;
    qint64 m_decalage = 0;
    qint64 m_avance = 0;
    int m_reglages = 0;
    QElapsedTimer m_marche;
};
