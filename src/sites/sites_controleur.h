#pragma once

#include "routeros/routeros_client.h"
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
    // absente a un état inconnu, comme toute zone qui n'a pas (ou plus) de référence distante.
    Q_PROPERTY(QVariantMap etats READ etats NOTIFY etatsChanged)

public:
    explicit SitesControleur(QObject* parent = nullptr);

    // Les couleurs des cartes, l'une après l'autre.
    static QColor couleurCarte(qsizetype position);

    QVariantList zones() const { return m_zones; }
    const QString& enOuverture() const { return m_enOuverture; }
    bool protege() const;
    QVariantMap etats() const;

    Q_INVOKABLE void recharger();
    Q_INVOKABLE void ouvrir(const QString& id);
    // La zone de démonstration, ajoutée à la liste la première fois, puis ouverte sur le routeur
    // de démonstration, démarré au besoin.
    Q_INVOKABLE void essayerDemonstration();
    // L'accueil de la zone ouverte s'est refermé.
    Q_INVOKABLE void zoneFermee();

    QCoro::Task<> ouvrirZone(QString id);
    QCoro::Task<> ouvrirDemonstration();
    // Une zone après l'autre, dans l'ordre de la liste ; un nouveau rechargement arrête la
    // tournée en cours pour en commencer une autre.
    QCoro::Task<> interrogerEtats();

signals:
    void zonesChanged();
    void enOuvertureChanged();
    void protegeChanged();
    void etatsChanged();
    // Le client connecté (enfant de la liste) et la zone passent à l'accueil, qui prend le client
    // en devenant son parent. Un client que personne n'a pris au retour du signal est fermé.
    void zoneOuverte(RouterOsClient* client, const Routeur& zone);
    // Le routeur a présenté un autre certificat que celui retenu : sa fiche permet de le vérifier.
    void certificatAVerifier(const QString& id);
    void message(const QString& texte);

private:
    void setEnOuverture(const QString& id);
    void remettre(std::unique_ptr<RouterOsClient> client, const Routeur& zone);

    QVariantList m_zones;
    QStringList m_zonesDistantes;
    QString m_enOuverture;
    QVariantMap m_etats;
    quint64 m_tournee = 0;
};
