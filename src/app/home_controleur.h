#pragma once

#include "sites/client_zone.h"
#include "sites/donnees.h"
#include "sites/routeur.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

// L'accueil d'une zone ouverte : ses données, ses six onglets et l'historique des onglets.
// Entrées : le client connecté et la zone. Une fois ses entrées posées, il prend le client (qui
// lui appartient désormais), crée les données de la zone et lance leur premier
// rafraîchissement complet ; en partant, il libère les données et ferme le client.
class HomeControleur : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(RouterOsClient* client READ client WRITE setClient NOTIFY entreesChanged)
    Q_PROPERTY(QVariant zone READ zoneQml WRITE setZoneQml NOTIFY entreesChanged)
    Q_PROPERTY(Donnees* donnees READ donnees NOTIFY donneesChanged)
    Q_PROPERTY(int onglet READ onglet NOTIFY ongletChanged)
    Q_PROPERTY(QVariantList onglets READ onglets CONSTANT)

public:
    static constexpr int historiqueMax = 30;
    static constexpr int ongletVentes = 4;

    explicit HomeControleur(QObject* parent = nullptr);
    ~HomeControleur() override;

    RouterOsClient* client() const { return m_client; }
    void setClient(RouterOsClient* client);
    const Routeur& zone() const { return m_zone; }
    void setZone(const Routeur& zone);
    Donnees* donnees() const { return m_donnees; }
    int onglet() const { return m_historique.last(); }
    const QList<int>& historique() const { return m_historique; }
    QVariantList onglets() const;

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void aller(int index);
    // Revient à l'onglet précédent ; faux quand il n'y en a plus et que l'accueil doit partir.
    Q_INVOKABLE bool retour();

signals:
    void entreesChanged();
    void donneesChanged();
    void ongletChanged();

private:
    QVariant zoneQml() const { return QVariant::fromValue(m_zone); }
    // Le QML passe la zone telle que la liste des zones l'a donnée ; autre chose est ignoré.
    void setZoneQml(const QVariant& zone);

    QPointer<RouterOsClient> m_client;
    Routeur m_zone;
    QPointer<Donnees> m_donnees;
    QList<int> m_historique{0};
};
