#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>

// La plus longue attente entre deux tours de la boucle d'événements tant qu'il vit.
struct Battement {
    Battement()
    {
        minuterie.setInterval(1);
        QObject::connect(&minuterie, &QTimer::timeout, [this] {
            plusLongue = std::max(plusLongue, tour.nsecsElapsed());
            tour.restart();
        });
        tour.start();
        minuterie.start();
    }

    QElapsedTimer tour;
    QTimer minuterie;
    qint64 plusLongue = 0;
};

// La boucle tourne jusqu'à la condition, une minute au plus.
inline void attendreQue(const std::function<bool()>& condition)
{
    QElapsedTimer limite;
    limite.start();
    while (!condition() && limite.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// La boucle tourne ce nombre de millisecondes.
inline void laisserTourner(int millisecondes)
{
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < millisecondes)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}
