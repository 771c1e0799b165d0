#pragma once

#include "sites/routeur.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

// Le partage d'une zone avec d'autres comptes : qui y a accès, inviter une adresse, retirer un
// accès. Entrée : la zone. Le service décide de tout (propriétaire, invités) : l'écran montre ce
// qu'il répond, relu après chaque changement.
class PartageControleur : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant zone READ zoneQml WRITE setZoneQml NOTIFY zoneChanged)
    Q_PROPERTY(QString nomZone READ nomZone NOTIFY zoneChanged)
    // L'adresse tapée dans le champ de l'invitation.
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    // Vrai jusqu'à la première réponse du service.
    Q_PROPERTY(bool chargement READ chargement NOTIFY etatChanged)
    Q_PROPERTY(bool occupe READ occupe NOTIFY etatChanged)
    Q_PROPERTY(bool proprietaire READ proprietaire NOTIFY etatChanged)
    // Chaque partage dans l'ordre reçu : « email » et « inscrit ».
    Q_PROPERTY(QVariantList partages READ partages NOTIFY etatChanged)
    Q_PROPERTY(QString erreur READ erreur NOTIFY etatChanged)
    Q_PROPERTY(QString succes READ succes NOTIFY etatChanged)

public:
    explicit PartageControleur(QObject* parent = nullptr);

    const Routeur& zone() const { return m_zone; }
    void setZone(const Routeur& zone);
    // Le nom de la zone, son adresse quand elle n'en a pas.
    QString nomZone() const;
    const QString& email() const { return m_email; }
    void setEmail(const QString& email);
    bool chargement() const { return m_chargement; }
    bool occupe() const { return m_occupe; }
    bool proprietaire() const { return m_proprietaire; }
    const QVariantList& partages() const { return m_partages; }
    const QString& erreur() const { return m_erreur; }
    const QString& succes() const { return m_succes; }

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void charger();
    Q_INVOKABLE void inviter();
    // Après la confirmation de l'écran.
    Q_INVOKABLE void retirer(const QString& email);

    QCoro::Task<> chargerPartages();
    QCoro::Task<> inviterAdresse();
    QCoro::Task<> retirerAcces(QString email);

signals:
    void zoneChanged();
    void emailChanged();
    void etatChanged();

private:
    QVariant zoneQml() const { return QVariant::fromValue(m_zone); }
    void setZoneQml(const QVariant& zone);
    void finir(bool occupe, const QString& erreur);

    Routeur m_zone;
    QString m_email;
    bool m_chargement = true;
    bool m_occupe = false;
    bool m_proprietaire = false;
    QVariantList m_partages;
    QString m_erreur;
    QString m_succes;
};
