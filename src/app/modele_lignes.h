#pragma once

#include "routeros/ligne.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Une liste longue pour les vues QML (sessions, tickets, ventes). Chaque rangée porte une clé qui
// la suit d'une lecture à l'autre et une valeur par rôle. remplacer() compare la nouvelle liste à
// celle qui est montrée et n'annonce que les différences : rangées retirées, nouvel ordre,
// rangées insérées, valeurs changées (avec les seuls rôles touchés). Une vue garde ainsi ses
// délégués, sa position de défilement et sa sélection quand une zone de 20 000 tickets se
// rafraîchit. Le tout est linéaire (un nouvel ordre : n log n), jamais quadratique.
class ModeleLignes : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    struct Rangee {
        QString cle;
        // Une valeur par rôle, dans l'ordre des rôles.
        QVariantList valeurs;
    };

    explicit ModeleLignes(QList<QByteArray> roles, QObject* parent = nullptr);

    // Des clés en double ne disent plus quelle rangée est laquelle : la liste est alors
    // remplacée d'un bloc (réinitialisation du modèle).
    void remplacer(QList<Rangee> rangees);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    qsizetype taille() const { return m_tete.size() + m_queue.size() - m_debutQueue; }
    const Rangee& rangee(qsizetype ligne) const;
    void finirPasse();
    void retirerAbsentes(const QHash<QString, qsizetype>& placesNouvelles);
    void ordonnerCommeNouvelles(const QHash<QString, qsizetype>& placesNouvelles);
    void insererNouvelles(QList<Rangee>& nouvelles, const QSet<QString>& anciennes);
    void changerValeurs(QList<Rangee>& nouvelles, const QSet<QString>& anciennes);

    QList<QByteArray> m_roles;
    // Le contenu est m_tete suivi de m_queue à partir de m_debutQueue. Hors d'une comparaison,
    // tout est dans m_queue. Pendant une passe, les rangées déjà traitées passent une à une de
    // la queue à la tête : chacune ne bouge qu'une fois, et la vue lit à tout instant la liste
    // telle que les signaux déjà émis la décrivent.
    QList<Rangee> m_tete;
    QList<Rangee> m_queue;
    qsizetype m_debutQueue = 0;
    bool m_clesUniques = true;
};

// Des lignes du routeur : chaque rôle montre un attribut, la clé est « .id ».
class ModeleResultat : public ModeleLignes {
    Q_OBJECT

public:
    struct Role {
        QByteArray nom;
        QString attribut;
    };

    explicit ModeleResultat(const QList<Role>& roles, QObject* parent = nullptr);

    void remplacer(const Resultat& lignes);

private:
    static QList<QByteArray> nomsDesRoles(const QList<Role>& roles);

    QStringList m_attributs;
};
