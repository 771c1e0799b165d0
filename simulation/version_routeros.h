#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// La version de RouterOS que le routeur dit avoir, et ce qui en dépend dans ses réponses.
class VersionRouterOs {
public:
    explicit VersionRouterOs(QString texte);

    const QString& texte() const { return m_texte; }
    // Ce que « /system/resource » affiche : le numéro suivi de la branche.
    QString affichee() const;
    int majeur() const { return m_majeur; }
    bool auMoins(int majeur, int mineur) const;

    // Les dates passent de « jul/14/2023 » à « 2023-07-14 » avec la 7.10.
    bool datesIso() const { return auMoins(7, 10); }
    // À partir de la 7.18, une lecture qui ne trouve rien le dit par « !empty ».
    bool signaleLesListesVides() const { return auMoins(7, 18); }
    // Avant la 7, les durées lues par l'API mêlent unités et horloge : « 6w6d18:33:07 ».
    bool dureesEnHorloge() const { return m_majeur < 7; }
    // Avant la 6.43, un mauvais mot de passe donne « cannot log in ».
    bool connexionModerne() const { return auMoins(6, 43); }

    QString date(QDate jour) const;
    QString dateHeure(const QDateTime& instant) const;
    // La date sans l'année, comme la console l'abrège dans l'année en cours : « may/19 »,
    // « 05-19 ».
    QString moisJour(QDate jour) const;
    // Une date écrite par un client, dans l'une ou l'autre forme.
    static std::optional<QDate> lireDate(const QString& texte);

private:
    QString m_texte;
    int m_majeur = 0;
    int m_mineur = 0;
};

// Une durée comme RouterOS l'écrit : « 1w4d1h16m55s », « 0s ».
QString dureeRouterOs(qint64 secondes);
// Une durée écrite par un client : « 1d12h », « 2m30s », « 00:02:30 » ; rien si elle ne se lit pas.
std::optional<qint64> lireDuree(const QString& texte);
