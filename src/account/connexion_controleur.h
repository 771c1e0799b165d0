#pragma once

#include "controleur_compte.h"

#include <QCoroTask>

class Store;

// La connexion au compte : la session ouverte, les zones du compte ramenées sur cette machine.
// L'écran fait la suite (offre de protection, retour à la porte de démarrage) à « connecte ».
class ConnexionControleur : public ControleurCompte {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ConnexionControleur(QObject* parent = nullptr);
    ConnexionControleur(GestionCompte& compte, Store& store, QObject* parent = nullptr);

    // « 1 zone récupérée », « 3 zones récupérées ».
    static QString zonesRecuperees(int nombre);

    // Sans effet tant qu'une connexion est en cours.
    Q_INVOKABLE void entrer(const QString& email, const QString& motDePasse);
    QCoro::Task<> seConnecter(QString email, QString motDePasse);

signals:
    void toast(const QString& texte);
    void connecte();

private:
    Store& m_store;
};
