#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

class Donnees;
class RouterOsClient;

// La proposition de l'accès à distance qui suit l'enregistrement d'une nouvelle zone : le routeur
// est-il joignable d'ici (alors l'écran de l'accès l'active), ou faut-il le script à coller ?
// Les données de la zone vivent le temps de l'écran ouvert, avec leur client direct.
class PropositionAcces : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Donnees* donnees READ donnees NOTIFY pretes)

public:
    explicit PropositionAcces(QObject* parent = nullptr);
    ~PropositionAcces() override;

    Donnees* donnees() const { return m_donnees.get(); }

    // Un client direct vers la zone rangée sous cet identifiant, identifié, qui lit la ressource
    // du système : tout échec veut dire « injoignable », sans message.
    Q_INVOKABLE void joindre(const QString& zoneId);
    // L'écran ouvert est refermé : le client se ferme, les données partent.
    Q_INVOKABLE void fermer();

    QCoro::Task<> joindreZone(QString zoneId);

signals:
    void pretes(bool joignable);

private:
    std::unique_ptr<RouterOsClient> m_client;
    std::unique_ptr<Donnees> m_donnees;
};
