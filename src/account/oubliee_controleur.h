#pragma once

#include "controleur_compte.h"

#include <QCoroTask>

// Le mot de passe oublié : un code demandé pour l'adresse, puis le nouveau mot de passe avec ce
// code. L'étape 1 ne revient pas : l'opérateur ferme l'écran pour la refaire.
class OublieeControleur : public ControleurCompte {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int etape READ etape NOTIFY etatChanged)

public:
    explicit OublieeControleur(QObject* parent = nullptr);
    explicit OublieeControleur(GestionCompte& compte, QObject* parent = nullptr);

    int etape() const { return m_etape; }

    // Sans effet tant qu'une demande est en cours.
    Q_INVOKABLE void demander(const QString& email);
    Q_INVOKABLE void changer(const QString& code, const QString& motDePasse);

    QCoro::Task<> demanderCode(QString email);
    QCoro::Task<> changerMotDePasse(QString code, QString motDePasse);

signals:
    void change();

private:
    int m_etape = 1;
    QString m_email;
};
