#pragma once

#include "sites/donnees.h"

#include <QObject>
#include <QVariantList>

#include <QCoroTask>

#include <memory>

class RouterOsClient;
class RouteurSimule;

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

    Q_INVOKABLE void ouvrir();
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
    // Les annonces telles que le service de comptes les range (« texte », « image », « lien »).
    Q_INVOKABLE void annoncer(const QVariantList& annonces);

signals:
    void ouverteChanged();

private:
    QCoro::Task<> ouvrirZone();

    std::unique_ptr<RouteurSimule> m_routeur;
    std::unique_ptr<RouterOsClient> m_client;
    std::unique_ptr<Donnees> m_donnees;
    bool m_ouverte = false;
};
