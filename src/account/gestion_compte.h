#pragma once

#include "app/instance_processus.h"
#include "app/store.h"
#include "appel_service.h"
#include "lecture_reponses.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

using Vendeur = QMap<QString, QString>;

// Le seul client du service de comptes : la session (un jeton rangé dans les préférences), une
// opération par action du service, les préréglages et le plafond reçus à la connexion. Aucune
// opération ne lève : un refus est une réponse dont « ok » n'est pas vrai.
class GestionCompte : public QObject, public InstanceProcessus<GestionCompte> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(bool configure READ configure CONSTANT)
    Q_PROPERTY(bool sessionOuverte READ sessionOuverte NOTIFY revisionChanged)

public:
    using Json = nlohmann::ordered_json;

    explicit GestionCompte(Store& store, AccesService acces = {}, QObject* parent = nullptr);

    const AccesService& acces() const { return m_acces; }
    bool configure() const { return m_acces.configure(); }
    int revision() const { return m_revision; }

    // Le jeton rangé, ou "" sans session.
    QString jeton() const { return m_store.jeton(); }
    bool sessionOuverte() const { return !jeton().isEmpty(); }
    // L'adresse donnée à la connexion ou à l'inscription de ce lancement ; inconnue sinon (elle
    // n'est pas rangée : aucune clé des préférences ne la porte).
    std::optional<QString> email() const { return m_email; }
    // Fin de session : le jeton est retiré, puis la révision change.
    QCoro::Task<> effacer();

    TableChoix durees() const;
    TableChoix vitesses() const;
    // Les tables de l'application, quand le service n'en a pas donné.
    static const TableChoix& dureesIntegrees();
    static const TableChoix& vitessesIntegrees();
    int ticketsMax() const;

    // L'appel de toute action du script des comptes.
    QCoro::Task<Json> appelCompte(QString action, Json corps);

    QCoro::Task<Json> connexion(QString email, QString motDePasse);
    QCoro::Task<Json> inscrire(QString email, QString motDePasse, QString nom, QString prenom,
                               QString whatsapp);
    QCoro::Task<Json> validerInscription(QString email, QString code);
    QCoro::Task<Json> motDePasseOublie(QString email);
    QCoro::Task<Json> reinitialiserMotDePasse(QString email, QString code, QString motDePasse);

    // Les zones du compte (forme serveur, telles que reçues) ; absent sur un refus.
    QCoro::Task<std::optional<QList<Json>>> zonesDuServeur();
    QCoro::Task<bool> envoyerZones(Json zones);
    QCoro::Task<> effacerZoneServeur(QString reference);

    // Absent sur un refus ou une réponse mal formée : les annonces rangées restent alors.
    QCoro::Task<std::optional<QList<Annonce>>> annonces();
    // Les vendeurs d'une zone : sans service configuré, ceux que cette machine garde
    // (Store::vendeursLocaux), pour qu'un opérateur sans compte suive aussi ses revendeurs.
    QCoro::Task<QList<Vendeur>> vendeurs(QString reference);
    QCoro::Task<bool> ajouterVendeur(QString reference, QString nom);
    QCoro::Task<bool> retirerVendeur(QString reference, QString nom);
    // Les vendeurs gardés sur cette machine qu'une session ouverte peut recevoir : la liste
    // locale de la zone tant que son envoi n'a pas été proposé ; vide sans service configuré,
    // sans session, ou une fois la question posée.
    QStringList vendeursLocauxAProposer(const QString& reference) const;
    // La question a eu sa réponse, quelle qu'elle soit : elle ne revient plus pour cette zone.
    void retenirPropositionVendeurs(const QString& reference);
    // Ajoute au compte chaque vendeur gardé ici qu'il n'a pas déjà (noms comparés sans égard à
    // la casse, comme la liste locale), puis vide la liste locale. Faux dès que la liste du
    // compte ne se lit pas ou qu'un ajout est refusé : la liste locale reste alors entière.
    QCoro::Task<bool> envoyerVendeursLocaux(QString reference);

    QCoro::Task<Json> partagesDeZone(QString reference);
    QCoro::Task<Json> partagerZone(QString reference, QString email);
    QCoro::Task<Json> retirerPartage(QString reference, QString email);

    QCoro::Task<Json> demanderCodePin();
    QCoro::Task<Json> validerCodePin(QString code);

signals:
    void revisionChanged();

private:
    // Un corps de requête qui commence par le jeton de la session.
    Json corpsAvecJeton() const;
    QCoro::Task<bool> appelAccepte(QString action, Json corps);
    // Les vendeurs d'une zone selon le compte ; absent sur un refus ou une réponse mal formée.
    QCoro::Task<std::optional<QList<Vendeur>>> vendeursDuCompte(QString reference);
    // Un appel dont la réponse peut ouvrir une session (connexion, vérification d'inscription).
    QCoro::Task<Json> appelAccueilli(QString action, Json corps, QString email);
    // Retient les réglages d'une réponse de connexion, et l'adresse quand elle ouvre une session.
    QCoro::Task<> accueillir(Json reponse, QString email);
    TableChoix choix(Store::Cle cle, const TableChoix& integree) const;
    void incrementerRevision();

    Store& m_store;
    AccesService m_acces;
    std::optional<QString> m_email;
    int m_revision = 0;
};
