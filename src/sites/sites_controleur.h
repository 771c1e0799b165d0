#pragma once

#include "routeur.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

// La liste des zones : ce qu'affichent les cartes, et l'ouverture d'une zone.
class SitesControleur : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList zones READ zones NOTIFY zonesChanged)
    Q_PROPERTY(QString enOuverture READ enOuverture NOTIFY enOuvertureChanged)
    Q_PROPERTY(bool protege READ protege NOTIFY protegeChanged)
    // L'état du tunnel des zones à distance, par id : « en_ligne » ou « hors_ligne » ; une zone
    // absente a un état inconnu.
    Q_PROPERTY(QVariantMap etats READ etats NOTIFY etatsChanged)

public:
    explicit SitesControleur(QObject* parent = nullptr);

    // Les couleurs des cartes, l'une après l'autre.
    static QColor couleurCarte(qsizetype position);

    QVariantList zones() const { return m_zones; }
    const QString& enOuverture() const { return m_enOuverture; }
    bool protege() const;
    const QVariantMap& etats() const { return m_etats; }

    Q_INVOKABLE void recharger();
    Q_INVOKABLE void ouvrir(const QString& id);
    // L'accueil de la zone ouverte s'est refermé.
    Q_INVOKABLE void zoneFermee();

    QCoro::Task<> ouvrirZone(QString id);
    // Une zone après l'autre, dans l'ordre de la liste ; un nouveau rechargement arrête la
    // tournée en cours pour en commencer une autre.
    QCoro::Task<> interrogerEtats();

signals:
    void zonesChanged();
    void enOuvertureChanged();
    void protegeChanged();
    void etatsChanged();
    // Le client connecté passe à l'accueil de la zone, qui le garde et le ferme en partant.
    void zoneOuverte(QObject* client, const QString& id);
    void message(const QString& texte);

private:
    void setEnOuverture(const QString& id);

    QVariantList m_zones;
    QString m_enOuverture;
    QVariantMap m_etats;
    quint64 m_tournee = 0;
};
