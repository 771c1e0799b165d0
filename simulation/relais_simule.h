#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

class RouterOsClient;

// Le relais de l'accès à distance, tel que le service le tient : qui détient quel routeur, les
// adresses du tunnel, les identifiants de l'API donnés à l'enrôlement, et les phrases passées au
// routeur par l'API RouterOS. La boucle locale tient lieu de tunnel : le routeur d'une référence
// se joint sur « hote » au port d'API enrôlé. Le tunnel ne compte comme monté que si le routeur
// porte l'interface « vantrel » avec la clé publique enrôlée et le relais comme pair.
// Ses réponses peuvent attendre le routeur : une coroutine reprise après la fin du relais (le
// service arrêté entre-temps) s'arrête sans le toucher.
class RelaisSimule : public QObject {
public:
    // Ce que le relais garde d'un routeur enrôlé.
    struct Inscrit {
        QString proprietaire;
        QString nom;
        QString clePublique;
        int port = 0;
        QString utilisateur;
        QString motDePasse;
        QString adresseVpn;
        std::optional<QDateTime> derniereLiaison;
    };

    explicit RelaisSimule(QString hote = QStringLiteral("127.0.0.1"));
    ~RelaisSimule() override;

    static const QString adresseServeur;
    const QString& clePubliqueServeur() const { return m_clePubliqueServeur; }
    QString endpoint() const;
    const Inscrit* inscrit(const QString& reference) const;
    // Les prochains états demandés disent le tunnel hors ligne, quoi que porte le routeur : un
    // tunnel qui met du temps à monter.
    void retenirTunnel(int etats) { m_etatsRetenus = etats; }

    // Une action du script d'accès à distance, avec le corps reçu, pour le compte « email ».
    QCoro::Task<QJsonObject> traiter(QString email, QString action, QJsonObject corps);

    // Les actions une à une ; chacune rend l'objet JSON de la réponse.
    QJsonObject proprietaire(const QString& email, const QString& reference) const;
    QJsonObject enroler(const QString& email, const QJsonObject& champs);
    QJsonObject retirer(const QString& email, const QString& reference);
    QCoro::Task<QJsonObject> etat(QString email, QString reference);
    QCoro::Task<QJsonObject> commande(QString email, QString reference, QStringList mots);
    QCoro::Task<QJsonObject> commandes(QString email, QString reference,
                                       QList<QStringList> phrases);

private:
    std::optional<QJsonObject> refusAcces(const QString& email, const QString& reference) const;
    // Le client de l'API vers le routeur, connecté et tunnel vérifié ; rien quand le routeur
    // est hors ligne.
    QCoro::Task<std::shared_ptr<RouterOsClient>> joindre(QString reference);
    QCoro::Task<bool> tunnelMonte(RouterOsClient* client, QString clePublique);
    void oublierConnexion(const QString& reference);

    QString m_hote;
    QString m_clePubliqueServeur;
    QHash<QString, Inscrit> m_inscrits;
    // Partagées avec les appels en cours : une connexion oubliée vit jusqu'à la fin du dernier.
    std::map<QString, std::shared_ptr<RouterOsClient>> m_connexions;
    int m_prochaineAdresse = 2;
    int m_etatsRetenus = 0;
};
