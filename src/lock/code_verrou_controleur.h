#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class Verrou;

// Les réglages du verrou que partagent l'écran « Sécurité » et l'offre de protection : le code,
// l'empreinte digitale, le délai avant de redemander le code.
class CodeVerrouControleur : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Entrée : un nouveau code ouvre aussi l'empreinte, quand l'appareil en a une et qu'elle
    // n'est pas déjà ouverte (l'offre de protection, pas les réglages).
    Q_PROPERTY(bool empreinteAvecCode MEMBER m_empreinteAvecCode NOTIFY entreeChanged)
    Q_PROPERTY(bool actif READ actif NOTIFY etatChanged)
    Q_PROPERTY(bool biometrieDisponible READ biometrieDisponible NOTIFY etatChanged)
    // L'empreinte ouvre l'application : choisie, et possible sur cet appareil.
    Q_PROPERTY(bool biometrieActive READ biometrieActive NOTIFY etatChanged)
    Q_PROPERTY(int delai READ delai NOTIFY etatChanged)
    Q_PROPERTY(QStringList libellesDelais READ libellesDelais CONSTANT)
    Q_PROPERTY(bool occupe READ occupe NOTIFY etatChanged)

public:
    explicit CodeVerrouControleur(QObject* parent = nullptr);
    explicit CodeVerrouControleur(Verrou& verrou, QObject* parent = nullptr);

    bool actif() const;
    bool biometrieDisponible() const { return m_disponible; }
    bool biometrieActive() const;
    int delai() const;
    static QStringList libellesDelais();
    bool occupe() const { return m_occupe; }

    // Un seul enregistrement à la fois : le bouton reste occupé pendant le calcul de l'empreinte.
    Q_INVOKABLE void definirCode(const QString& code);
    Q_INVOKABLE void setDelai(int indice);
    // Sans capteur, l'interrupteur ne change rien.
    Q_INVOKABLE void setBiometrie(bool active);
    Q_INVOKABLE void retirerCode();

    QCoro::Task<> enregistrerCode(QString code);
    QCoro::Task<> lireDisponibilite();

signals:
    void entreeChanged();
    void etatChanged();

private:
    Verrou& m_verrou;
    bool m_empreinteAvecCode = false;
    bool m_disponible = false;
    bool m_occupe = false;
};
