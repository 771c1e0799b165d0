#pragma once

#include "app/file_attente.h"
#include "bilan_lot.h"
#include "byte_reader.h"
#include "ligne.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAbstractSocket;
class Store;

// Des paires nom, valeur dans l'ordre où elles doivent partir.
using Attributs = QList<std::pair<QString, QString>>;

// Une connexion à un routeur par l'API RouterOS, directe (TCP ou TLS) ou à travers le relais du
// service de comptes. Les appels sont servis dans l'ordre où ils sont faits, une phrase à la fois
// sur le fil ; une connexion cassée est rouverte une fois par appel. Une rafale (lots, lectures
// groupées) garde plusieurs phrases étiquetées en vol sur une connexion directe.
class RouterOsClient : public QObject {
    Q_OBJECT

public:
    using FonctionCommande = std::function<QCoro::Task<Resultat>(QStringList)>;
    // Le bilan du paquet, phrase par phrase.
    using FonctionLot = std::function<QCoro::Task<BilanLot>(QList<QStringList>)>;
    using FonctionGroupe =
        std::function<QCoro::Task<QList<std::optional<Resultat>>>(QList<QStringList>)>;

    static constexpr std::chrono::milliseconds delaiParDefaut{12000};
    // En mémoire, à peu près : de quoi lire plus de cent mille tickets (1,5 à 2 Kio chacun avec
    // leurs attributs), bien plus qu'un routeur de hotspot n'en porte.
    static constexpr qsizetype tailleReponseParDefaut = 256 * 1024 * 1024;

    // Les options d'une lecture : attributs, propriétés voulues, filtres, mots de filtre bruts.
    struct Requete {
        Attributs attrs;
        QStringList props;
        Attributs where;
        QStringList whereRaw;
    };

    // « store » garde les empreintes des certificats vus (aucun souvenir sans lui).
    RouterOsClient(QString hote, int port, bool tls, Store* store = nullptr,
                   std::chrono::milliseconds timeout = delaiParDefaut, QObject* parent = nullptr);
    ~RouterOsClient() override;

    static std::unique_ptr<RouterOsClient> parRelais(FonctionCommande commande);
    void setRelaisLot(FonctionLot lot) { m_relaisLot = std::move(lot); }
    void setRelaisGroupe(FonctionGroupe groupe) { m_relaisGroupe = std::move(groupe); }
    const FonctionLot& relaisLot() const { return m_relaisLot; }
    const FonctionGroupe& relaisGroupe() const { return m_relaisGroupe; }
    bool estRelais() const { return static_cast<bool>(m_relaisCommande); }

    const QString& hote() const { return m_hote; }
    int port() const { return m_port; }
    bool tls() const { return m_tls; }
    bool estConnecte() const { return m_connecte; }
    // Au-delà de ce que tant d'octets de mémoire tiennent, une réponse (ou une rafale) casse la
    // connexion : un pair qui n'en finit pas de répondre n'épuise pas la mémoire. Les tests la
    // prennent petite.
    void limiterReponses(qsizetype octets);

    QCoro::Task<> connect(QString utilisateur, QString motDePasse);
    QCoro::Task<Resultat> query(QString commande, Requete requete = {});
    QCoro::Task<Resultat> talk(QStringList mots);
    QCoro::Task<> close();

    // La réponse d'une phrase d'une rafale : ses lignes quand elle est faite, le message du
    // routeur quand elle est refusée.
    struct ReponseRafale {
        EtatPhrase etat = EtatPhrase::nonEnvoyee;
        Resultat lignes;
        QString message;
    };
    struct Rafale {
        QList<ReponseRafale> reponses;
        // Le texte de l'erreur qui a arrêté la rafale ; les phrases sans réponse restent
        // « inconnue » (parties) ou « nonEnvoyee ».
        std::optional<QString> coupure;
    };
    // Appelée pour chaque phrase répondue, dans l'ordre des phrases : la phrase k ne passe
    // qu'une fois toutes celles d'avant répondues.
    using SuiteRafale = std::function<void(int, const ReponseRafale&)>;

    // Connexion directe seulement. Les phrases partent étiquetées (« .tag= »), au plus « fenetre »
    // sans réponse à la fois, et chaque réponse rejoint sa phrase par son étiquette. La rafale
    // occupe la file du début à la fin ; la connexion est ouverte avant si elle ne l'est plus,
    // mais une coupure en cours n'est jamais rejouée : une écriture partie a pu être faite. Ne
    // lève pas.
    QCoro::Task<Rafale> rafale(QList<QStringList> phrases, int fenetre, SuiteRafale suite = {});

    static QStringList motsRequete(const QString& commande, const Requete& requete);

private:
    QCoro::Task<FileAttente::Tour> attendreSonTour();
    QCoro::Task<Resultat> echangeAvecReconnexion(QStringList mots);
    QCoro::Task<Resultat> echange(QStringList mots);
    QCoro::Task<> ouvrir();
    QCoro::Task<> etablir(QAbstractSocket* socket);
    QCoro::Task<> identifier();
    void verifierCertificat();
    void retenirCertificat();
    QString clePoste() const;

    QString m_hote;
    int m_port = 0;
    bool m_tls = false;
    std::chrono::milliseconds m_timeout;
    qsizetype m_tailleReponseMax = tailleReponseParDefaut;
    QPointer<Store> m_store;
    FonctionCommande m_relaisCommande;
    FonctionLot m_relaisLot;
    FonctionGroupe m_relaisGroupe;

    // Un socket part toujours par la boucle d'événements : il peut être au milieu de l'un de ses
    // propres signaux quand on s'en sépare.
    struct SuppressionDifferee {
        void operator()(QObject* objet) const { objet->deleteLater(); }
    };
    std::unique_ptr<QAbstractSocket, SuppressionDifferee> m_socket;
    std::shared_ptr<ByteReader> m_lecteur;
    bool m_connecte = false;
    std::optional<QString> m_utilisateur;
    std::optional<QString> m_motDePasse;
    std::optional<QString> m_empreinteVue;

    // Les appels passent un à un sur le fil.
    FileAttente m_file;
    // Change à chaque fermeture : un échange coupé par une fermeture voulue n'est pas retenté.
    quint64 m_fermetures = 0;
    // Chaque phrase d'une rafale a sa propre étiquette sur la connexion.
    quint64 m_etiquettes = 0;
};

// Un client peut disparaître pendant toute attente (la zone quittée, le client du relais détruit
// en plein appel) : après chaque co_await, on ne le reprend que par ici. Lève « Pas de
// connexion » quand il n'est plus là.
RouterOsClient* exigerClient(const QPointer<RouterOsClient>& client);
