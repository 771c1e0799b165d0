#pragma once

#include "hotspot_simule.h"

#include <QHash>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>

class RouterOsSimule;

// La vie d'un routeur de démonstration : son heure avance plus vite que la vraie, des clients
// arrivent avec des tickets neufs (leur première connexion les date et enregistre la vente),
// d'autres reviennent avec le leur ou s'en vont, et les surveillances expirent les tickets échus.
// Tout passe par une minuterie : la boucle d'évènements reste libre entre deux pas.
class ActiviteDemo : public QObject {
    Q_OBJECT

public:
    // Chaque seconde réelle, « acceleration » secondes passent sur le routeur.
    ActiviteDemo(RouterOsSimule& routeros, int acceleration, QObject* parent = nullptr);

    void demarrer() { m_minuterie.start(); }
    // Un pas : le temps passe, puis arrivées, retours et départs, tirés au hasard.
    void pas();

private:
    void arrivee();
    void retour();
    void depart();
    QString tirerMac();
    ClientHotspot client(const Element& ticket, const QString& mac);

    RouterOsSimule& m_routeros;
    int m_acceleration;
    QTimer m_minuterie;
    // Toujours les mêmes tirages, d'une démonstration à l'autre.
    QRandomGenerator m_alea{20240518};
    // L'appareil de chaque ticket servi, pour qu'il revienne avec le même.
    QHash<QString, QString> m_appareils;
};
