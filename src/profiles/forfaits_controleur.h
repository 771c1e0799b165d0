#pragma once

#include "sites/donnees.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

// L'onglet des forfaits : les forfaits de la zone prêts à montrer (tableau et cartes), et le
// rafraîchissement complet des données après un changement. Entrée : les données de la zone.
// Une zone vend une poignée de forfaits : une liste courte, pas un modèle.
class ForfaitsControleur : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Donnees* donnees READ donnees WRITE setDonnees NOTIFY donneesChanged)
    Q_PROPERTY(RouterOsClient* client READ client NOTIFY donneesChanged)
    Q_PROPERTY(QVariantList forfaits READ forfaits NOTIFY forfaitsChanged)
    Q_PROPERTY(QVariantList lignes READ lignes NOTIFY forfaitsChanged)
    Q_PROPERTY(bool enRafraichissement READ enRafraichissement NOTIFY rafraichissementChanged)

public:
    explicit ForfaitsControleur(QObject* parent = nullptr);

    Donnees* donnees() const { return m_donnees; }
    void setDonnees(Donnees* donnees);
    RouterOsClient* client() const { return m_donnees ? m_donnees->client() : nullptr; }
    // Pour chaque forfait sauf « default » : nom, prix, detail, aMetadonnees, et le forfait
    // lui-même (« forfait ») pour l'éditeur.
    QVariantList forfaits() const;
    // Les rangées du tableau, colonnes « Nom », « Prix », « Validité », « Débit », « Durée max »,
    // « Volume max ».
    QVariantList lignes() const;
    bool enRafraichissement() const { return m_enRafraichissement; }

    Q_INVOKABLE void rafraichir();
    QCoro::Task<> rafraichirTout();

signals:
    void donneesChanged();
    void forfaitsChanged();
    void rafraichissementChanged();

private:
    QList<Forfait> montres() const;

    QPointer<Donnees> m_donnees;
    bool m_enRafraichissement = false;
};
