#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <limits>

// Une date et une heure telles que l'horloge murale les montre, sans fuseau ni décalage : ce
// qu'écrit le routeur. Comparer et ranger des ventes par là ne passe pas par le fuseau, que Qt 6.4
// fait relire à la glibc (/etc/localtime) à chaque conversion quand TZ n'est pas défini.
struct HeureMurale {
    QDate jour;
    QTime heure;

    HeureMurale() = default;
    HeureMurale(QDate j, QTime h)
        : jour(j)
        , heure(h)
    {
    }
    // Les champs de l'instant vu dans le fuseau local (rien de coûteux pour un instant déjà local).
    explicit HeureMurale(const QDateTime& instant);

    // Des millisecondes depuis un jour fixe : une clé qui croît avec l'heure murale. Sans jour,
    // la plus petite (le jour julien d'une date nulle déborderait une fois multiplié).
    qint64 cle() const
    {
        if (!jour.isValid())
            return std::numeric_limits<qint64>::min();
        return jour.toJulianDay() * 86400000 + heure.msecsSinceStartOfDay();
    }
    // « 2024-05-18T10:20:30 », ce qu'écrit l'ISO 8601 d'une date locale de Qt.
    QString texteIso() const;

    bool operator==(const HeureMurale&) const = default;
};
