#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Donnees;
class RouterOsClient;

// L'accueil d'une zone ouverte : ses données, ses six onglets et l'historique des onglets.
// Il garde le client de la zone et le ferme en partant.
class HomeControleur : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Donnees* donnees READ donnees NOTIFY donneesChanged)
    Q_PROPERTY(int onglet READ onglet NOTIFY ongletChanged)
    Q_PROPERTY(QVariantList onglets READ onglets CONSTANT)

public:
    static constexpr int historiqueMax = 30;
    static constexpr int ongletVentes = 4;

    explicit HomeControleur(QObject* parent = nullptr);
    ~HomeControleur() override;

    Donnees* donnees() const { return m_donnees; }
    int onglet() const { return m_historique.last(); }
    const QList<int>& historique() const { return m_historique; }
    QVariantList onglets() const;

    // Prend le client connecté (il appartient désormais à l'accueil) et la zone, puis lance le
    // premier rafraîchissement complet sans l'attendre.
    Q_INVOKABLE void demarrer(QObject* client, const QString& zoneId);
    Q_INVOKABLE void aller(int index);
    // Revient à l'onglet précédent ; faux quand il n'y en a plus et que l'accueil doit partir.
    Q_INVOKABLE bool retour();

signals:
    void donneesChanged();
    void ongletChanged();

private:
    QPointer<RouterOsClient> m_client;
    QPointer<Donnees> m_donnees;
    QList<int> m_historique{0};
};
