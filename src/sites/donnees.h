#pragma once

#include "hotspot/forfait.h"
#include "hotspot/vente.h"
#include "routeros/ligne.h"
#include "routeros/routeros_client.h"
#include "routeur.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <array>
#include <optional>

class Store;
struct ResultatTotaux;

// Ce qu'on sait d'une zone ouverte : l'état du routeur, les sessions, les tickets, les forfaits,
// les ventes et leurs totaux. Chaque étape d'un rafraîchissement range son résultat dès qu'il
// arrive puis prévient les écrans ; une étape qui échoue laisse les listes telles quelles.
class Donnees : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Les données d'une zone naissent avec son accueil.")
    Q_PROPERTY(QString nomZone READ nomZone NOTIFY changed)
    Q_PROPERTY(QVariantMap ressource READ ressourceQml NOTIFY changed)
    Q_PROPERTY(int nbActifs READ nbActifs NOTIFY changed)
    Q_PROPERTY(int nbTickets READ nbTickets NOTIFY changed)
    Q_PROPERTY(QString erreur READ texteErreur NOTIFY changed)
    Q_PROPERTY(int jamaisUtilises READ jamaisUtilises NOTIFY changed)
    Q_PROPERTY(double aujourdhui READ aujourdhuiQml NOTIFY changed)
    Q_PROPERTY(double mois READ moisQml NOTIFY changed)
    Q_PROPERTY(QVariantList septJours READ septJoursQml NOTIFY changed)
    Q_PROPERTY(int utilisateursCharges READ utilisateursCharges NOTIFY changed)
    Q_PROPERTY(int ventesCalculees READ ventesCalculees NOTIFY changed)
    Q_PROPERTY(bool historiqueComplet READ historiqueComplet NOTIFY changed)
    Q_PROPERTY(bool chargementVentes READ chargementVentes NOTIFY changed)

public:
    Donnees(RouterOsClient* client, Routeur zone, Store* store, QObject* parent = nullptr);

    RouterOsClient* client() const { return m_client; }
    const Routeur& zone() const { return m_zone; }
    QString nomZone() const;

    const Ligne& ressource() const { return m_ressource; }
    const Resultat& actifs() const { return m_actifs; }
    const Resultat& utilisateurs() const { return m_utilisateurs; }
    const QMap<QString, Forfait>& profils() const { return m_profils; }
    const QList<Vente>& ventes() const { return m_ventes; }
    const std::optional<QString>& erreur() const { return m_erreur; }
    int nbActifs() const { return static_cast<int>(m_actifs.size()); }
    int nbTickets() const { return static_cast<int>(m_utilisateurs.size()); }
    int jamaisUtilises() const { return m_jamaisUtilises; }
    qint64 aujourdhui() const { return m_aujourdhui; }
    qint64 mois() const { return m_mois; }
    const std::array<qint64, 7>& septJours() const { return m_septJours; }
    int utilisateursCharges() const { return m_utilisateursCharges; }
    int ventesCalculees() const { return m_ventesCalculees; }
    bool historiqueComplet() const { return m_historiqueComplet; }
    bool chargementVentes() const { return m_chargementVentes; }

    // Aucun ne lève : un échec range le texte lisible de l'erreur et garde ce qui est connu.
    QCoro::Task<> rafraichirTout();
    QCoro::Task<> rafraichirLeger();
    QCoro::Task<> rafraichirVentes();
    // Les douze mois de ventes, une seule fois, et pas pendant qu'une lecture des ventes tourne.
    void chargerHistoriqueVentesComplet();

signals:
    void changed();

private:
    QCoro::Task<bool> lireRessourceEtActifs();
    QCoro::Task<> rafraichirSequentiel();
    QCoro::Task<> rafraichirGroupe();
    void retenirSerie(const QString& serie);
    void rangerForfaits(const Resultat& lignes);
    void rangerTotaux(const ResultatTotaux& totaux);
    void echec(const std::exception& erreur);
    QStringList clesVentes() const;

    QVariantMap ressourceQml() const;
    QString texteErreur() const { return m_erreur.value_or(QString()); }
    double aujourdhuiQml() const { return double(m_aujourdhui); }
    double moisQml() const { return double(m_mois); }
    QVariantList septJoursQml() const;

    QPointer<RouterOsClient> m_client;
    Routeur m_zone;
    QPointer<Store> m_store;
    Ligne m_ressource;
    Resultat m_actifs;
    Resultat m_utilisateurs;
    QMap<QString, Forfait> m_profils;
    QList<Vente> m_ventes;
    std::optional<QString> m_erreur;
    int m_jamaisUtilises = 0;
    qint64 m_aujourdhui = 0;
    qint64 m_mois = 0;
    std::array<qint64, 7> m_septJours{};
    int m_utilisateursCharges = 0;
    int m_ventesCalculees = 0;
    bool m_historiqueComplet = false;
    bool m_chargementVentes = false;
};
