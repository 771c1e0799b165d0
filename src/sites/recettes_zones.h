#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

struct TotauxArchive;

// Les recettes de toutes les zones, tirées de l'archive des ventes de cet ordinateur : aucun
// routeur n'a besoin de répondre. Pour l'exploitant de plusieurs zones, ensemble et chacune.
class RecettesZones : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // { aujourdhui, septJours, mois } en francs, toutes zones ensemble.
    Q_PROPERTY(QVariantMap ensemble READ ensemble NOTIFY changees)
    // Par identifiant de zone : { aujourdhui, septJours, mois, lecture } ; « lecture » dit
    // quand ses ventes ont été lues pour la dernière fois. Une zone jamais lue n'y est pas.
    Q_PROPERTY(QVariantMap parZone READ parZone NOTIFY changees)
    // Combien de zones l'archive connaît.
    Q_PROPERTY(int nombreZones READ nombreZones NOTIFY changees)

public:
    explicit RecettesZones(QObject* parent = nullptr);

    const QVariantMap& ensemble() const { return m_ensemble; }
    const QVariantMap& parZone() const { return m_parZone; }
    int nombreZones() const { return int(m_parZone.size()); }

    // Relit l'archive ; un rechargement plus récent passe devant celui en cours.
    Q_INVOKABLE void recharger();
    QCoro::Task<> relire();

    // « aujourd'hui à 10h32 », « hier à 18h05 », « le 14/12 à 09h00 » (l'année quand ce
    // n'est pas celle-ci).
    static QString texteLecture(const QDateTime& lecture, const QDateTime& maintenant);

signals:
    void changees();

private:
    void ranger(const TotauxArchive& totaux, const QDateTime& maintenant);

    QVariantMap m_ensemble;
    QVariantMap m_parZone;
    quint64 m_numero = 0;
};
