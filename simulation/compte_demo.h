#pragma once

#include <QObject>
#include <QStringList>

#include <QCoroTask>

#include <memory>

class GestionCompte;
class ServiceSimule;

// Un compte ouvert sur un service de comptes simulé, dans le processus, pour les tests des écrans
// et les captures : module « VantrelDemo », singleton « CompteDemo ». Il porte la zone de
// démonstration (référence « zone-demo ») et ses vendeurs ; « pret » dit quand la session est
// ouverte et les vendeurs rangés. Il ne prend la place d'un compte que s'il n'y en a aucun.
class CompteDemo : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool pret READ pret NOTIFY pretChanged)

public:
    explicit CompteDemo(QObject* parent = nullptr);
    ~CompteDemo() override;

    bool pret() const { return m_pret; }

    Q_INVOKABLE void ouvrir(const QStringList& vendeurs);
    // La session fermée (jeton retiré des préférences), « pret » repasse à faux.
    Q_INVOKABLE void fermer();
    // Les noms que le service garde pour la zone de démonstration.
    Q_INVOKABLE QStringList vendeurs() const;
    // Des vendeurs gardés sur cette machine pour la zone de démonstration, comme avant le
    // compte ; la question de leur envoi au compte n'a pas encore été posée.
    Q_INVOKABLE void garderVendeursLocaux(const QStringList& noms);

signals:
    void pretChanged();

private:
    QCoro::Task<> ouvrirCompte(QStringList vendeurs);
    QCoro::Task<> fermerCompte();

    std::unique_ptr<ServiceSimule> m_service;
    std::unique_ptr<GestionCompte> m_compte;
    bool m_pret = false;
};
