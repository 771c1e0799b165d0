#pragma once

#include "materiel_tls.h"
#include "options_routeur.h"
#include "pannes.h"
#include "routeros_simule.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

class ConnexionApi;
class EcouteApi;

// Une phrase reçue par le routeur, avec le numéro de la connexion qui l'a envoyée (1, 2…).
struct PhraseRecue {
    int connexion = 0;
    QStringList mots;
};

// Un routeur MikroTik simulé : un serveur de l'API RouterOS, en clair et en TLS, devant un
// RouterOS en mémoire. Les tests l'écoutent sur un port libre de 127.0.0.1, dans leur propre
// boucle d'évènements ; ils lui demandent des pannes et relisent tout ce qu'il a reçu.
class RouteurSimule : public QObject {
    Q_OBJECT

public:
    explicit RouteurSimule(OptionsRouteur options = {}, QObject* parent = nullptr);
    ~RouteurSimule() override;

    const OptionsRouteur& options() const { return m_options; }
    RouterOsSimule& routeros() { return m_routeros; }

    // Écoute l'API en clair ; le port 0 laisse le système en choisir un. Rend le port, ou 0
    // quand l'écoute est impossible.
    quint16 ecouter(quint16 port = 0, const QHostAddress& adresse = QHostAddress::LocalHost);
    // Écoute l'API en TLS, avec ce certificat, ou sans (suites anonymes, comme RouterOS).
    quint16 ecouterTls(const std::optional<IdentiteTls>& identite, quint16 port = 0,
                       const QHostAddress& adresse = QHostAddress::LocalHost);
    // Les connexions TLS qui arrivent ensuite présentent cette identité (ou aucune).
    void changerIdentiteTls(const std::optional<IdentiteTls>& identite);
    // Ferme les connexions ouvertes ; les écoutes restent.
    void couperConnexions();
    // Ferme les écoutes et toutes les connexions.
    void arreter();

    // Pannes à la demande (voir Pannes).
    // Coupe après « phrases » phrases de réponse ; « executesSansReponse » ordres reçus et pas
    // encore servis sont faits avant la coupure, sans que leur réponse parte.
    void couperApres(int phrases, int executesSansReponse = 0);
    void couperAuProchainOrdre();
    void rendreMuet(bool muet);
    void repondreFatal(const QString& raison);
    void refuserConnexions(bool refuser);
    void refuserCommande(const QString& commande, const QString& message);
    void accepterCommande(const QString& commande);
    // Chaque ordre reçu ensuite tire de cette graine sa réponse, saine ou cassée (voir Casse) ;
    // calmer() rend le routeur sain. Le journal dit les casses tirées, dans l'ordre.
    void rendreHostile(quint64 graine);
    void calmer();
    QList<Casse> cassesTirees() const;

    // Tout ce qui a été reçu, dans l'ordre, toutes connexions confondues (identifiants compris).
    const QList<PhraseRecue>& phrasesRecues() const { return m_phrases; }
    QList<QStringList> phrasesRecues(int connexion) const;
    void oublierPhrases() { m_phrases.clear(); }
    int connexionsAcceptees() const { return m_connexionsAcceptees; }
    int connexionsOuvertes() const { return int(m_connexions.size()); }
    int identificationsReussies() const { return m_identifications; }

signals:
    void phraseRecue(int connexion, const QStringList& mots);
    void connexionFermee(int connexion);

private:
    friend class ConnexionApi;
    friend class SessionApi;

    Pannes& pannes() { return m_pannes; }
    void noterPhrase(int connexion, const QStringList& mots);
    void noterIdentification() { ++m_identifications; }
    // Vrai quand la connexion qui vient d'envoyer une phrase doit être coupée.
    bool phraseEnvoyee();
    quint16 ecouterSur(EcouteApi* ecoute, quint16 port, const QHostAddress& adresse);
    void accepter(EcouteApi* ecoute);

    OptionsRouteur m_options;
    RouterOsSimule m_routeros;
    Pannes m_pannes;
    QList<EcouteApi*> m_ecoutes;
    QList<ConnexionApi*> m_connexions;
    QList<PhraseRecue> m_phrases;
    int m_connexionsAcceptees = 0;
    int m_identifications = 0;
};
