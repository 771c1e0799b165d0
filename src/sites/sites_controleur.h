#pragma once

#include "routeur.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>

class RouterOsClient;

// La liste des zones : ce qu'affichent les cartes, et l'ouverture d'une zone.
class SitesControleur : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList zones READ zones NOTIFY zonesChanged)
    Q_PROPERTY(QString enOuverture READ enOuverture NOTIFY enOuvertureChanged)
    Q_PROPERTY(bool protege READ protege NOTIFY protegeChanged)

public:
    // L'ouverture à travers le relais d'une zone qui a l'accès à distance ; l'accès à distance
    // la fournit. Sans elle, une zone injoignable l'est tout court.
    using OuvertureParRelais = std::function<QCoro::Task<std::unique_ptr<RouterOsClient>>(Routeur)>;
    static void definirOuvertureParRelais(OuvertureParRelais ouverture);

    explicit SitesControleur(QObject* parent = nullptr);

    // Les couleurs des cartes, l'une après l'autre.
    static QColor couleurCarte(qsizetype position);

    QVariantList zones() const { return m_zones; }
    const QString& enOuverture() const { return m_enOuverture; }
    bool protege() const;

    Q_INVOKABLE void recharger();
    Q_INVOKABLE void ouvrir(const QString& id);
    // L'accueil de la zone ouverte s'est refermé.
    Q_INVOKABLE void zoneFermee();

    QCoro::Task<> ouvrirZone(QString id);

signals:
    void zonesChanged();
    void enOuvertureChanged();
    void protegeChanged();
    // Le client connecté passe à l'accueil de la zone, qui le garde et le ferme en partant.
    void zoneOuverte(QObject* client, const QString& id);
    void message(const QString& texte);

private:
    void setEnOuverture(const QString& id);

    QVariantList m_zones;
    QString m_enOuverture;
};
