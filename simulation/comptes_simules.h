#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

// Un courrier que le service aurait envoyé : les tests et la console le lisent ici.
struct Courrier {
    QString destinataire;
    QString objet;
    QString code; // vide quand le courrier n'en porte pas
};

// Le service de comptes en mémoire, tel que le script compte.php le tiendrait : comptes avec
// inscription par code, sessions, zones par compte et leurs partages, vendeurs, annonces, codes
// de remise à zéro. Il répond comme un service PHP : un objet JSON, et des refus en français.
class ComptesSimules : public QObject {
    Q_OBJECT

public:
    using Json = nlohmann::ordered_json;

    struct Reponse {
        int statut = 200;
        Json corps;
    };

    explicit ComptesSimules(QObject* parent = nullptr);

    // Une requête du script « compte.php » ; « corps » est le corps reçu, tel quel.
    Reponse traiter(const QString& action, const QByteArray& corps);

    // Le compte d'une session ouverte, pour le script de l'accès à distance.
    std::optional<QString> emailDeSession(const QString& jeton) const;

    // Un compte déjà activé, pour les tests et la démonstration.
    void creerCompte(const QString& email, const QString& motDePasse,
                     const QString& prenom = QStringLiteral("Awa"),
                     const QString& nom = QStringLiteral("Diallo"));
    // Une zone rangée telle quelle pour ce compte, sans contrôle.
    void ajouterZone(const QString& proprietaire, const Json& objet);
    // Cette zone partagée avec cette adresse, sans contrôle ni courrier.
    void partager(const QString& reference, const QString& email);
    // Ce que « zones_lire » rend à ce compte.
    QList<Json> zonesDe(const QString& email) const;
    QStringList vendeursDe(const QString& reference) const;
    void definirAnnonces(const Json& annonces) { m_annonces = annonces; }
    // Les « reglages » donnés à chaque connexion.
    void definirReglages(const Json& reglages) { m_reglages = reglages; }

    const QList<Courrier>& courriers() const { return m_courriers; }
    // Le code du dernier courrier envoyé à cette adresse.
    std::optional<QString> dernierCode(const QString& email) const;

signals:
    void courrierEnvoye(const Courrier& courrier);

private:
    struct Compte {
        Compte() = default;
        Compte(QString email_, QString motDePasse_, QString prenom_, QString nom_,
               QString whatsapp_)
            : email(std::move(email_))
            , motDePasse(std::move(motDePasse_))
            , prenom(std::move(prenom_))
            , nom(std::move(nom_))
            , whatsapp(std::move(whatsapp_))
        {
        }

        QString email;
        QString motDePasse;
        QString prenom;
        QString nom;
        QString whatsapp;
        bool actif = false;
        std::optional<QString> codeInscription;
        std::optional<QString> codeMotDePasse;
        std::optional<QString> codePin;
    };
    struct Zone {
        QString reference;
        QString proprietaire;
        Json objet;
        QStringList partages;
        QList<Json> vendeurs;
    };
    using Action = Reponse (ComptesSimules::*)(const Json&);
    using ActionSession = Reponse (ComptesSimules::*)(Compte&, const Json&);

    Reponse inscription(const Json& corps);
    Reponse verifier(const Json& corps);
    Reponse connexion(const Json& corps);
    Reponse oublie(const Json& corps);
    Reponse reinitialiser(const Json& corps);
    Reponse annonce(const Json& corps);
    Reponse zonesLire(Compte& compte, const Json& corps);
    Reponse zonesEcrire(Compte& compte, const Json& corps);
    Reponse zoneEffacer(Compte& compte, const Json& corps);
    Reponse vendeursLire(Compte& compte, const Json& corps);
    Reponse vendeurAjouter(Compte& compte, const Json& corps);
    Reponse vendeurRetirer(Compte& compte, const Json& corps);
    Reponse partageListe(Compte& compte, const Json& corps);
    Reponse partageAjouter(Compte& compte, const Json& corps);
    Reponse partageRetirer(Compte& compte, const Json& corps);
    Reponse codePin(Compte& compte, const Json& corps);
    Reponse verifierPin(Compte& compte, const Json& corps);

    Reponse connecter(const Compte& compte, const char* message);
    QString envoyerCode(const QString& email, const QString& objet);
    Zone* zone(const QString& reference);
    // La zone quand ce compte y a accès (propriétaire ou invité), sinon rien.
    Zone* zoneAccessible(const Compte& compte, const Json& corps);
    bool estInscrit(const QString& email) const;

    QMap<QString, Compte> m_comptes;
    QHash<QString, QString> m_sessions; // jeton → adresse
    QList<Zone> m_zones;
    Json m_annonces = Json::array();
    Json m_reglages;
    QList<Courrier> m_courriers;
};
