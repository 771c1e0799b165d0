#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

// Le stockage protégé de la plateforme (trousseau de l'utilisateur, chiffré au repos).
class Coffre {
public:
    explicit Coffre(QString service);

    enum class Etat {
        Trouve,
        Absent,
        Indisponible, // pas de service de secrets, trousseau verrouillé, refus…
    };
    struct Lecture {
        Etat etat = Etat::Indisponible;
        QByteArray valeur;
    };

    QCoro::Task<Lecture> lire(QString cle) const;
    // Vrai quand la valeur est rangée dans le stockage protégé.
    QCoro::Task<bool> ecrire(QString cle, QByteArray valeur) const;
    QCoro::Task<bool> effacer(QString cle) const;

private:
    QString m_service;
};
