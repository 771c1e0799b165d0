#pragma once

#include "app/instance_processus.h"
#include "hotspot/vente.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

class QThreadPool;

// Les chiffres d'une zone tirés de l'archive, en francs, et l'heure de sa dernière lecture.
struct TotauxZoneArchive {
    QString zone;
    qint64 aujourdhui = 0;
    // Le mois civil en cours.
    qint64 mois = 0;
    // Les sept derniers jours civils, aujourd'hui compris.
    qint64 septJours = 0;
    QDateTime derniereLecture;

    bool operator==(const TotauxZoneArchive&) const = default;
};

// Toutes les zones de l'archive ensemble, et chacune (dans l'ordre de leur identifiant).
struct TotauxArchive {
    qint64 aujourdhui = 0;
    qint64 mois = 0;
    qint64 septJours = 0;
    QList<TotauxZoneArchive> zones;

    bool operator==(const TotauxArchive&) const = default;
};

// Les ventes gardées sur cet ordinateur : chaque vente lue sur un routeur y est rangée une fois,
// avec sa zone, et y reste quand le routeur l'efface, est remis à zéro ou remplacé. Une base
// SQLite dans le dossier de données de l'application, écrite par transactions : une lecture
// interrompue (processus tué) ne laisse rien à moitié, la suivante la complète. Tout passe par un
// seul fil de travail, qui garde la connexion : le fil de l'interface n'attend jamais le disque.
class ArchiveVentes : public InstanceProcessus<ArchiveVentes> {
public:
    // Le schéma que cette version écrit ; une base plus ancienne est mise à jour à l'ouverture.
    static constexpr int versionSchema = 2;

    // `chemin` vide : « ventes.sqlite » dans le dossier de données de l'application.
    explicit ArchiveVentes(QString chemin = {});
    ~ArchiveVentes();
    ArchiveVentes(const ArchiveVentes&) = delete;
    ArchiveVentes& operator=(const ArchiveVentes&) = delete;

    const QString& chemin() const { return m_chemin; }
    // Crée la base ou met son schéma à jour. Faux, avec erreur() en clair, quand elle ne s'ouvre
    // pas (disque plein, fichier d'une version plus récente, fichier abîmé) : l'application
    // continue alors sans archive, et les autres opérations ne font rien.
    QCoro::Task<bool> ouvrir();
    bool ouverte() const { return m_ouverte; }
    QString erreur() const { return m_erreur; }

    // Range les ventes lues sur le routeur de la zone, en une transaction ; rend le nombre de
    // ventes nouvelles. Une vente est la même quand zone, identité du routeur, date et heure,
    // code et prix sont les mêmes : la relire n'ajoute rien. `identite` : le numéro de série du
    // routeur, "" quand il n'est pas connu. `lecture` devient la dernière lecture de la zone.
    QCoro::Task<int> ranger(QString zone, QString identite, QList<Vente> ventes,
                            QDateTime lecture);
    // Les ventes de la zone, la plus récente d'abord ; depuis ce jour (heure murale) s'il est
    // donné. Sans « .id » : ce ne sont pas des entrées du routeur.
    QCoro::Task<QList<Vente>> ventes(QString zone, std::optional<QDate> depuis = {});
    // Aujourd'hui, le mois et les sept jours de chaque zone, au jour de `maintenant`.
    QCoro::Task<TotauxArchive> totaux(QDateTime maintenant);
    // Combien de ventes de la zone l'archive garde.
    QCoro::Task<qint64> nombreVentes(QString zone);
    // Toutes les ventes d'une zone sont effacées (la zone est supprimée).
    QCoro::Task<> oublierZone(QString zone);

private:
    QString m_chemin;
    QString m_connexion;
    QString m_erreur;
    bool m_ouverte = false;
    std::unique_ptr<QThreadPool> m_fil;
};

// Les ventes du routeur et celles de l'archive, une fois chacune : une vente de l'archive que le
// routeur tient encore (même date et heure, code et prix) cède sa place à celle du routeur, qui
// porte son « .id ». La plus récente d'abord.
QList<Vente> fusionnerVentes(const QList<Vente>& routeur, const QList<Vente>& archive);
