#pragma once

#include "routeros/ligne.h"
#include "routeros/routeros_client.h"
#include "sites/donnees.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

// L'écran d'un client connecté : sa session, le ticket (utilisateur du hotspot) avec lequel il
// est entré, et ce qui s'y fait. Chaque changement du ticket déconnecte le client, pour que le
// hotspot applique les nouveaux réglages à la prochaine connexion, puis relit toute la zone.
// Entrées : les données de la zone et la session (ses attributs par nom). Le ticket est cherché
// à l'ouverture, puis de nouveau après chaque changement, jamais entre-temps.
class SessionControleur : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(Donnees* donnees READ donnees WRITE setDonnees NOTIFY ficheChanged)
    Q_PROPERTY(QVariantMap session READ session WRITE setSession NOTIFY ficheChanged)
    Q_PROPERTY(QString nom READ nom NOTIFY ficheChanged)
    Q_PROPERTY(QString enLigneDepuis READ enLigneDepuis NOTIFY ficheChanged)
    Q_PROPERTY(bool aTicket READ aTicket NOTIFY ficheChanged)
    Q_PROPERTY(QString code READ code NOTIFY ficheChanged)
    Q_PROPERTY(QVariantList infos READ infos NOTIFY ficheChanged)
    Q_PROPERTY(QVariantList prolongations READ prolongations CONSTANT)
    Q_PROPERTY(QVariantList forfaits READ forfaits NOTIFY forfaitsChanged)
    Q_PROPERTY(bool occupe READ occupe NOTIFY etatChanged)
    Q_PROPERTY(QString erreur READ erreur NOTIFY etatChanged)
    Q_PROPERTY(QString succes READ succes NOTIFY etatChanged)

public:
    explicit SessionControleur(QObject* parent = nullptr);

    Donnees* donnees() const { return m_donnees; }
    void setDonnees(Donnees* donnees);
    QVariantMap session() const { return m_session; }
    void setSession(const QVariantMap& session);

    void classBegin() override {}
    void componentComplete() override;

    // Le code avec lequel le client est entré ; il ne change pas tant que l'écran est ouvert.
    QString nom() const;
    QString enLigneDepuis() const;
    bool aTicket() const { return m_utilisateur.has_value(); }
    const std::optional<Ligne>& utilisateur() const { return m_utilisateur; }
    // Le code du ticket tel qu'il est sur le routeur (le nouveau après un changement de code).
    QString code() const;
    // Les lignes de la fiche : libelle et valeur.
    QVariantList infos() const;
    // Les quatre prolongations : libelle et secondes.
    static QVariantList prolongations();
    // Les forfaits en vente pour la feuille de choix : nom, validite (en mots), prix (« 500 F »).
    QVariantList forfaits() const;
    bool occupe() const { return m_occupe; }
    const QString& erreur() const { return m_erreur; }
    const QString& succes() const { return m_succes; }

    // Les actions de l'écran, lancées sans être attendues.
    Q_INVOKABLE void deconnecterMaintenant();
    Q_INVOKABLE void prolonger(int secondes);
    Q_INVOKABLE void changerCode(const QString& nouveau);
    Q_INVOKABLE void choisirForfait(const QString& forfait);
    Q_INVOKABLE void terminer();
    Q_INVOKABLE void effacer();

    // Les mêmes, à attendre (tests). Seul le bouton de déconnexion reçoit une erreur qu'il
    // range lui-même ; deconnecter la laisse passer à son appelant.
    QCoro::Task<> deconnecter(bool silencieux = false);
    QCoro::Task<> deconnecterEtRafraichir();
    QCoro::Task<> ajouterTemps(qint64 secondes);
    QCoro::Task<> renommer(QString nouveau);
    QCoro::Task<> changerForfait(QString forfait);
    QCoro::Task<> epuiser();
    QCoro::Task<> supprimer();

signals:
    void ficheChanged();
    void forfaitsChanged();
    void etatChanged();
    // Le ticket est supprimé : l'écran n'a plus rien à montrer.
    void ferme();

private:
    // Un changement du ticket, puis le client déconnecté et la zone relue ; « codeApres » est
    // celui sous lequel le ticket se retrouve ensuite.
    QCoro::Task<> action(Attributs changement, QString message, QString codeApres);
    RouterOsClient* client() const;
    std::optional<Ligne> chercherTicket(const QString& code) const;
    void poserEtat(bool occupe, QString erreur, QString succes);

    QPointer<Donnees> m_donnees;
    QVariantMap m_session;
    std::optional<Ligne> m_utilisateur;
    bool m_occupe = false;
    bool m_deconnexionEnCours = false;
    QString m_erreur;
    QString m_succes;
};
