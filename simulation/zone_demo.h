#pragma once

#include "sites/donnees.h"

#include <QObject>
#include <QVariantList>

#include <QCoroTask>

#include <memory>

class ActiviteDemo;
class GestionCompte;
class RouterOsClient;
class RouteurSimule;
class ServiceSimule;

// Une zone ouverte sur un routeur simulé de démonstration, dans le processus, pour les tests des
// écrans et les captures : module « VantrelDemo », singleton « ZoneDemo ». Chaque ouverture part
// d'un routeur neuf ; « ouverte » dit quand les données de la zone sont lues.
class ZoneDemo : public QObject {
    Q_OBJECT
    Q_PROPERTY(Donnees* donnees READ donnees NOTIFY ouverteChanged)
    Q_PROPERTY(bool ouverte READ ouverte NOTIFY ouverteChanged)

public:
    explicit ZoneDemo(QObject* parent = nullptr);
    ~ZoneDemo() override;

    Donnees* donnees() const { return m_donnees.get(); }
    bool ouverte() const { return m_ouverte; }

    // Options : « version » (de RouterOS, 7.16.2 sinon) ; « service » (vrai : le service de comptes
    // simulé, branché au Store, une session ouverte sur son compte, et la zone rangée dans la
    // liste des zones et sur le compte, pour l'accès à distance et le partage) ; « partagee »
    // (vrai, avec « service » : la zone appartient à un autre compte, qui l'a partagée avec celui
    // de la session) ; « session » (faux, avec « service » : la zone est sur le compte, mais ni
    // session ni zone dans la liste, pour les écrans de connexion) ; « acceleration » (n > 0 : la
    // vie du routeur de démonstration, n secondes du routeur par seconde réelle).
    Q_INVOKABLE void ouvrir(const QVariantMap& options = {});
    // Cet ordre (« /system/resource/print ») est refusé par le routeur avec ce message.
    Q_INVOKABLE void refuser(const QString& commande, const QString& message);
    // Les prochains états du tunnel demandés au relais le disent hors ligne.
    Q_INVOKABLE void retenirTunnel(int etats);
    // Une adresse invitée sur la zone (« inscrite » : elle a déjà son compte), sans courrier.
    Q_INVOKABLE void partagerAvec(const QString& email, bool inscrite);
    // Le dernier code envoyé par courrier à cette adresse (celle de la session sinon).
    Q_INVOKABLE QString dernierCode(const QString& email = {}) const;
    // Le service simulé ne répond plus à cette action avant ce délai.
    Q_INVOKABLE void retarderService(const QString& action, int ms);
    // Les ordres reçus ne sont plus servis : un lot en cours reste où il en est.
    Q_INVOKABLE void figer();
    // Les noms des utilisateurs du hotspot que le routeur porte.
    Q_INVOKABLE QStringList utilisateurs() const;
    // Un utilisateur du hotspot posé tel quel sur le routeur, comme un script l'aurait laissé
    // (un ticket expiré sans lot) ; les données le voient à leur prochaine lecture.
    Q_INVOKABLE void poserUtilisateur(const QString& nom, const QString& forfait,
                                      const QString& commentaire);
    // La zone ouverte rangée dans la liste des zones, puis retirée : la liste peut l'ouvrir.
    Q_INVOKABLE void enregistrer();
    Q_INVOKABLE void retirer();
    // Ce que les tests laissent au processus : la liste des zones vidée, la session du compte
    // simulé fermée, et plus de service de comptes.
    Q_INVOKABLE void nettoyer();
    // Les annonces telles que le service de comptes les range (« texte », « image », « lien »).
    Q_INVOKABLE void annoncer(const QVariantList& annonces);

signals:
    void ouverteChanged();

private:
    QCoro::Task<> ouvrirZone(QVariantMap options);

    std::unique_ptr<ServiceSimule> m_service;
    std::unique_ptr<GestionCompte> m_compte;
    std::unique_ptr<RouteurSimule> m_routeur;
    // Détruite avant le routeur dont elle anime les données.
    std::unique_ptr<ActiviteDemo> m_activite;
    std::unique_ptr<RouterOsClient> m_client;
    std::unique_ptr<Donnees> m_donnees;
    bool m_ouverte = false;
};
