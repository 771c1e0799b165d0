#pragma once

#include "comptes_simules.h"
#include "materiel_tls.h"
#include "relais_simule.h"
#include "requete_http.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>

class EcouteApi;

// Une requête reçue, avec le script et l'action qu'elle vise (script vide : ni compte.php ni
// distant.php).
struct RequeteRecue {
    QString script;
    QString action;
    RequeteHttp http;
};

// Le service de comptes simulé : les scripts compte.php et distant.php servis en HTTP et en HTTPS
// sur la boucle locale, sous le dossier « /vantrel/ ». Les tests lui demandent de mal répondre et
// relisent tout ce qu'il a reçu.
class ServiceSimule : public QObject {
    Q_OBJECT

public:
    // Les façons de mal répondre ; chacune vaut pour toutes les requêtes, jusqu'à la suivante.
    enum class Derive {
        Aucune,
        Erreur500,   // statut 500 et un objet JSON de refus, comme un gestionnaire d'erreurs PHP
        PageHtml,    // statut 500 et la page HTML d'une erreur fatale de PHP
        CorpsImpose, // statut 200 et le corps donné à imposerCorps (vide, « [] », « null »…)
        CoupureEnCours, // la moitié de la réponse, puis la connexion coupée
        Muet,           // la requête est lue et jamais servie
    };

    // Ce que la connexion doit faire d'une requête lue.
    struct Envoi {
        QByteArray texte;
        std::chrono::milliseconds retard{0};
        bool couperAuMilieu = false;
        bool muet = false;
    };

    explicit ServiceSimule(QObject* parent = nullptr);

    ComptesSimules& comptes() { return m_comptes; }
    RelaisSimule& relais() { return m_relais; }

    // Le port 0 laisse le système en choisir un. Rend le port, ou 0 quand l'écoute est impossible.
    quint16 ecouter(quint16 port = 0, const QHostAddress& adresse = QHostAddress::LocalHost);
    quint16 ecouterTls(const IdentiteTls& identite, quint16 port = 0,
                       const QHostAddress& adresse = QHostAddress::LocalHost);
    // L'adresse de base à donner au client, « http://127.0.0.1:port/vantrel/ ».
    QString adresse() const;
    QString adresseTls() const;
    // Ferme les écoutes et les connexions : le port est fermé.
    void arreter();

    void deriver(Derive derive) { m_derive = derive; }
    void imposerCorps(const QByteArray& corps)
    {
        m_derive = Derive::CorpsImpose;
        m_corpsImpose = corps;
    }
    // Les réponses partent avec ce statut (404, 500…) au lieu du leur ; 0 rend les statuts d'usage.
    void forcerStatut(int statut) { m_statutForce = statut; }
    // Les réponses à cette action partent après ce délai.
    void retarder(const QString& action, std::chrono::milliseconds delai);

    const QList<RequeteRecue>& requetesRecues() const { return m_requetes; }
    QList<RequeteRecue> requetes(const QString& action) const;
    // Le corps JSON de la dernière requête reçue pour cette action ; null sans requête, et la
    // valeur « discarded » de nlohmann quand le corps n'est pas du JSON.
    nlohmann::ordered_json dernierCorps(const QString& action) const;
    void oublierRequetes() { m_requetes.clear(); }

    // Appelé par une connexion pour chaque requête complète.
    QCoro::Task<Envoi> servir(RequeteHttp requete);

private:
    quint16 ecouterSur(EcouteApi* ecoute, quint16 port, const QHostAddress& adresse);
    QString adresseDe(const char* schema, const EcouteApi* ecoute) const;
    QCoro::Task<QByteArray> reponseNormale(QString script, QString action, RequeteHttp requete);
    QCoro::Task<ComptesSimules::Reponse> reponseDistante(QString action, QByteArray corps);

    ComptesSimules m_comptes;
    RelaisSimule m_relais;
    EcouteApi* m_ecoute = nullptr;
    EcouteApi* m_ecouteTls = nullptr;
    Derive m_derive = Derive::Aucune;
    QByteArray m_corpsImpose;
    int m_statutForce = 0;
    QHash<QString, std::chrono::milliseconds> m_retards;
    QList<RequeteRecue> m_requetes;
};
