#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class GestionCompte;

// Ce que partagent les écrans qui attendent le service de comptes (connexion, inscription, mot de
// passe oublié) : occupé, le refus à montrer (`messageOu`), la ligne d'information. Le contrôleur
// meurt avec son écran : une réponse arrivée après n'y touche plus.
class ControleurCompte : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool occupe READ occupe NOTIFY etatChanged)
    Q_PROPERTY(QString erreur READ erreur NOTIFY etatChanged)
    Q_PROPERTY(QString information READ information NOTIFY etatChanged)

public:
    bool occupe() const { return m_occupe; }
    const QString& erreur() const { return m_erreur; }
    const QString& information() const { return m_information; }

signals:
    void etatChanged();

protected:
    explicit ControleurCompte(GestionCompte& compte, QObject* parent);

    void setOccupe(bool occupe);
    void setErreur(const QString& erreur);
    void setInformation(const QString& information);

    GestionCompte& m_compte;

private:
    bool m_occupe = false;
    QString m_erreur;
    QString m_information;
};
