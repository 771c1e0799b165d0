#pragma once

#include "controleur_compte.h"

#include <QCoroTask>

// L'inscription en deux étapes sur un même écran : le formulaire, puis le code reçu par courrier.
// L'écran fait la suite (offre de protection, retour à la porte de démarrage) à « inscrit ».
class InscriptionControleur : public ControleurCompte {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int etape READ etape NOTIFY etatChanged)

public:
    explicit InscriptionControleur(QObject* parent = nullptr);
    explicit InscriptionControleur(GestionCompte& compte, QObject* parent = nullptr);

    int etape() const { return m_etape; }

    // Sans effet tant qu'une demande est en cours.
    Q_INVOKABLE void creer(const QString& prenom, const QString& nom, const QString& whatsapp,
                           const QString& email, const QString& motDePasse);
    Q_INVOKABLE void valider(const QString& code);
    // Retour au formulaire, qui garde ses textes.
    Q_INVOKABLE void corriger();

    QCoro::Task<> creerCompte(QString prenom, QString nom, QString whatsapp, QString email,
                              QString motDePasse);
    QCoro::Task<> validerCode(QString code);

signals:
    void inscrit();

private:
    int m_etape = 1;
    // L'adresse à laquelle le code est parti : c'est elle que la vérification nomme.
    QString m_email;
};
