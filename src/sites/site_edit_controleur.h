#pragma once

#include "routeur.h"

#include <QObject>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

// La fiche d'une zone : ses champs, le test de connexion, l'enregistrement et la suppression.
// Entrées : la zone (texte vide pour une nouvelle) et, quand la fiche s'ouvre sur un certificat
// changé, le test à lancer dès l'ouverture pour proposer la confiance.
class SiteEditControleur : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString zoneId READ zoneId WRITE setZoneId NOTIFY zoneChanged)
    Q_PROPERTY(bool testerAuDebut MEMBER m_testerAuDebut NOTIFY zoneChanged)
    Q_PROPERTY(bool nouvelle READ nouvelle NOTIFY zoneChanged)
    Q_PROPERTY(QString nom MEMBER m_nom NOTIFY champsChanged)
    Q_PROPERTY(QString hote MEMBER m_hote NOTIFY champsChanged)
    Q_PROPERTY(QString port MEMBER m_port NOTIFY champsChanged)
    Q_PROPERTY(QString utilisateur MEMBER m_utilisateur NOTIFY champsChanged)
    Q_PROPERTY(QString motDePasse MEMBER m_motDePasse NOTIFY champsChanged)
    Q_PROPERTY(QString telephone MEMBER m_telephone NOTIFY champsChanged)
    Q_PROPERTY(bool tls READ tls WRITE setTls NOTIFY champsChanged)
    Q_PROPERTY(bool enTest READ enTest NOTIFY etatChanged)
    Q_PROPERTY(bool enEnregistrement READ enEnregistrement NOTIFY etatChanged)
    Q_PROPERTY(QString message READ message NOTIFY etatChanged)
    Q_PROPERTY(bool messageOk READ messageOk NOTIFY etatChanged)
    Q_PROPERTY(bool certificatChange READ certificatChange NOTIFY etatChanged)
    // Les ventes de la zone gardées sur cet ordinateur, que sa suppression efface aussi.
    Q_PROPERTY(double ventesGardees READ ventesGardees NOTIFY ventesGardeesChanged)

public:
    explicit SiteEditControleur(QObject* parent = nullptr);

    const QString& zoneId() const { return m_zoneId; }
    // Charge la zone de cet identifiant, ou les valeurs d'une nouvelle zone pour un texte vide.
    void setZoneId(const QString& id);
    bool nouvelle() const { return !m_zone.has_value(); }
    bool tls() const { return m_tls; }
    // Activer TLS met 8729 dans le port, le couper remet 8728, quoi que le champ contienne.
    void setTls(bool tls);
    bool enTest() const { return m_enTest; }
    bool enEnregistrement() const { return m_enEnregistrement; }
    const QString& message() const { return m_message; }
    bool messageOk() const { return m_messageOk; }
    bool certificatChange() const { return m_empreinteProposee.has_value(); }
    double ventesGardees() const { return double(m_ventesGardees); }

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void tester();
    // Un seul enregistrement à la fois : Entrée ou le bouton pressés de nouveau pendant l'écriture
    // dans le trousseau ne rangent pas une seconde zone.
    Q_INVOKABLE void enregistrer();
    // Après la confirmation de l'écran.
    Q_INVOKABLE void supprimer();
    // L'opérateur fait confiance au nouveau certificat du routeur : il est retenu, puis le test
    // repart.
    Q_INVOKABLE void accepterCertificat();

    QCoro::Task<> testerConnexion();
    QCoro::Task<> enregistrerZone();
    QCoro::Task<> supprimerZone();
    QCoro::Task<> compterVentesGardees();

signals:
    void zoneChanged();
    void champsChanged();
    void etatChanged();
    void ventesGardeesChanged();
    // L'écran se ferme ; « change » : la liste des zones doit se relire.
    void ferme(bool change);
    // Une nouvelle zone est rangée : l'écran propose l'accès à distance avant de se fermer.
    void nouvelleEnregistree(const QString& zoneId);

private:
    int portLu() const;
    void setMessage(const QString& message, bool ok);

    QString m_zoneId;
    std::optional<Routeur> m_zone;
    QString m_nom;
    QString m_hote;
    QString m_port;
    QString m_utilisateur;
    QString m_motDePasse;
    QString m_telephone;
    bool m_tls = false;
    bool m_testerAuDebut = false;
    bool m_enTest = false;
    bool m_enEnregistrement = false;
    QString m_message;
    bool m_messageOk = false;
    std::optional<std::pair<QString, QString>> m_empreinteProposee;
    qint64 m_ventesGardees = 0;
};
