#pragma once

#include "coffre.h"
#include "file_attente.h"
#include "instance_processus.h"
#include "sites/routeur.h"
#include "vouchers/options_ticket.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class GestionCompte;

using Annonce = QMap<QString, QString>;

// Les préférences locales de l'application, un seul magasin par utilisateur, ouvert au démarrage.
// La liste des zones, qui porte les mots de passe des routeurs, passe par le coffre de la
// plateforme ; le reste par les préférences ordinaires.
class Store : public QObject, public InstanceProcessus<Store> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(bool routeursProteges READ routeursProteges NOTIFY routeursProtegesChanged)

public:
    // Les clés à valeur simple ; les listes et les clés par zone ont leurs propres opérations.
    enum class Cle {
        Sombre,
        Theme,
        TicketsMax,
        Durees,
        Vitesses,
        VerrouCode,
        VerrouSel,
        VerrouEssais,
        VerrouDelai,
        VerrouBiometrie,
        // La place de la fenêtre (objet JSON), reprise au lancement suivant.
        Fenetre,
    };

    explicit Store(QString serviceCoffre = QStringLiteral("Vantrel"), QObject* parent = nullptr);

    QCoro::Task<> init();

    int revision() const { return m_revision; }
    // Faux quand la liste des zones est, au moins en partie, rangée en clair sur le disque.
    bool routeursProteges() const { return m_routeursProteges; }

    QList<Routeur> routeurs() const;
    QCoro::Task<> enregistrerRouteurs(QList<Routeur> routeurs);
    QCoro::Task<> ajouterOuMettreAJour(Routeur routeur);
    QCoro::Task<> supprimerRouteur(QString id);
    // Le numéro de série lu sur le routeur, seul : le reste de la zone rangée (son accès à
    // distance réglé entre-temps par un autre écran) ne change pas, et une zone supprimée
    // entre-temps le reste.
    QCoro::Task<> majSerie(QString id, QString serie);

    // Le jeton de la session du compte (« licence.jeton »), "" sans session. Il est lu par init(),
    // gardé en mémoire et rangé dans le coffre ; en clair dans les préférences seulement quand le
    // coffre manque, et remis dans le coffre au démarrage suivant qui le trouve ouvert.
    QString jeton() const { return m_jeton; }
    // Un jeton vide retire la clé.
    QCoro::Task<> rangerJeton(QString jeton);

    // Le compte qui reçoit les sauvegardes et les oublis de zones demandés ci-dessus ; sans lui,
    // rien ne part. Au démarrage ; un nouveau branchement remplace le précédent.
    void brancherCompte(GestionCompte& compte);
    // Sauvegarde, restauration et départ du compte (account/synchronisation_zones.cpp). Ils
    // passent un à un, avec les oublis de zones, dans la file du compte : chacun lit ou écrit la
    // liste entière, et aucun ne doit perdre une zone ni en ressusciter une.
    QCoro::Task<bool> sauvegarderSurServeur();
    // Le nombre de zones ajoutées. Absent quand le service n'a pas donné la liste (injoignable,
    // refus) ou qu'une zone reçue est mal formée : rien n'est écrit.
    QCoro::Task<std::optional<int>> restaurerDepuisServeur();
    // Sauvegarde, puis liste vide et fin de session. Faux, et rien ne change, quand la sauvegarde
    // échoue : les zones qui n'ont pas pu partir restent ici.
    QCoro::Task<bool> quitterCompte();

    bool sombre() const { return booleen(Cle::Sombre); }
    void setSombre(bool sombre) { ecrireBooleen(Cle::Sombre, sombre); }
    int themeIndex() const { return entier(Cle::Theme); }
    void setThemeIndex(int index) { ecrireEntier(Cle::Theme, index); }

    QList<Annonce> annonces() const;
    void setAnnonces(const QList<Annonce>& annonces);

    QJsonObject reglages(const QString& cle) const;
    void setReglages(const QString& cle, const QJsonObject& reglages);

    // Les options par défaut quand rien n'est rangé ou que le texte rangé n'est pas un objet
    // JSON lisible (une valeur d'un autre type que le sien suffit).
    OptionsTicket optionsTicket(const QString& zone) const;
    void setOptionsTicket(const QString& zone, const OptionsTicket& options);
    // L'empreinte SHA-256 du certificat vu à la première connexion réussie à « hôte:port ».
    std::optional<QString> empreinteCertificat(const QString& poste) const;
    void setEmpreinteCertificat(const QString& poste, const QString& empreinte);

    // Le logo des tickets, en Base64 ; rien efface la clé.
    std::optional<QString> logoTicket(const QString& zone) const;
    void setLogoTicket(const QString& zone, const std::optional<QString>& logo);

    // Les vendeurs d'une zone quand aucun service de comptes n'est configuré (sinon, le
    // service les tient).
    QStringList vendeursLocaux(const QString& zone) const;
    void setVendeursLocaux(const QString& zone, const QStringList& noms);
    // Vrai quand l'envoi de cette liste vers le compte a été proposé pour la zone, quelle qu'ait
    // été la réponse : la question ne se pose qu'une fois (clé « vendeursProposes.<id> »).
    bool envoiVendeursPropose(const QString& zone) const;
    void setEnvoiVendeursPropose(const QString& zone, bool propose);

    int entier(Cle cle) const;
    bool booleen(Cle cle) const;
    std::optional<QString> texte(Cle cle) const;
    void ecrireEntier(Cle cle, int valeur);
    void ecrireBooleen(Cle cle, bool valeur);
    void ecrireTexte(Cle cle, const QString& valeur);
    void effacer(Cle cle);

signals:
    void revisionChanged();
    void routeursProtegesChanged();
    // Le point d'attache du compte : après l'écriture locale, la sauvegarde de toutes les zones
    // sur le serveur, ou l'oubli d'une zone par le serveur. Rien n'attend ces deux-là.
    void sauvegardeServeurDemandee();
    void effacementServeurDemande(const QString& id);

private:
    std::optional<QString> texteBrut(const QString& cle) const;
    void ecrireBrut(const QString& cle, const QVariant& valeur);
    void effacerBrut(const QString& cle);
    QCoro::Task<> ecrireRouteurs();
    void accueillirCopieDuCoffre(const Coffre::Lecture& lecture);
    void incrementerRevision();
    void setRouteursProteges(bool proteges);
    QCoro::Task<> oublierSurServeur(QString id);
    // Toutes les zones dans leur forme serveur, dans l'ordre de la liste.
    nlohmann::ordered_json zonesPourServeur() const;

    Coffre m_coffre;
    std::unique_ptr<QSettings> m_settings;
    QByteArray m_routeurs; // la valeur de « routeurs », telle qu'elle est rangée
    // Vrai dès que la liste du coffre est connue (lue et fusionnée, ou absente).
    bool m_coffreLu = false;
    QString m_jeton;
    int m_revision = 0;
    bool m_routeursProteges = true;
    QPointer<GestionCompte> m_compte;
    FileAttente m_fileCompte;
    // Les zones supprimées ici pendant ce lancement (et pas rajoutées depuis) : ni une
    // restauration, ni la copie du coffre fusionnée en retard ne les font revenir.
    QSet<QString> m_zonesSupprimees;
};
