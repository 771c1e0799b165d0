#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <functional>

class Verrou;

// Le pavé de l'écran de verrouillage. Les chiffres tapés ne quittent jamais cet objet : l'écran
// n'en voit que le nombre. Dès le quatrième, chaque chiffre lance une vérification ; celles-ci
// répondent dans l'ordre (la file du verrou), si bien qu'un chiffre tapé pendant qu'une autre
// tourne est gardé et vérifié à son tour.
class VerrouControleur : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int chiffres READ chiffres NOTIFY saisieChanged)
    Q_PROPERTY(bool erreur READ erreur NOTIFY saisieChanged)
    // L'attente qui suit une entrée fausse de six chiffres : les touches ne font rien.
    Q_PROPERTY(bool enAttente READ enAttente NOTIFY saisieChanged)
    Q_PROPERTY(bool enVerification READ enVerification NOTIFY saisieChanged)
    Q_PROPERTY(bool biometrie READ biometrie CONSTANT)

public:
    static constexpr int chiffresMin = 4;
    static constexpr int chiffresMax = 6;

    // Ce que fait l'écran pendant l'attente imposée : les tests la raccourcissent.
    using Attente = std::function<QCoro::Task<>(std::chrono::seconds)>;
    static Attente attenteReelle();

    // Le verrou du processus ; l'empreinte digitale est demandée dès l'ouverture de l'écran.
    explicit VerrouControleur(QObject* parent = nullptr);
    VerrouControleur(Verrou& verrou, Attente attente, QObject* parent = nullptr);

    int chiffres() const { return int(m_saisie.size()); }
    bool erreur() const { return m_erreur; }
    bool enAttente() const { return m_enAttente; }
    bool enVerification() const { return m_verifications > 0; }
    bool biometrie() const;

    Q_INVOKABLE void taper(int chiffre);
    Q_INVOKABLE void effacer();
    Q_INVOKABLE void demanderEmpreinte();

signals:
    void saisieChanged();
    // Le code ou l'empreinte a ouvert l'application.
    void ouvert();

private:
    QCoro::Task<> essayer(QString code);
    QCoro::Task<> ouvrirParEmpreinte();
    bool pretATaper() const;
    void ouvrir();

    Verrou& m_verrou;
    Attente m_attente;
    QString m_saisie;
    bool m_erreur = false;
    bool m_enAttente = false;
    bool m_ouvert = false;
    int m_verifications = 0;
};
