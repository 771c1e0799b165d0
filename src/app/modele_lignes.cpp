#include "modele_lignes.h"

#include <QSet>

#include <algorithm>
#include <numeric>

ModeleLignes::ModeleLignes(QList<QByteArray> roles, QObject* parent)
    : QAbstractListModel(parent)
    , m_roles(std::move(roles))
{
}

int ModeleLignes::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(taille());
}

QVariant ModeleLignes::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return rangee(index.row()).valeurs.value(role - Qt::UserRole);
}

QHash<int, QByteArray> ModeleLignes::roleNames() const
{
    QHash<int, QByteArray> noms;
    for (int i = 0; i < m_roles.size(); ++i)
        noms.insert(Qt::UserRole + i, m_roles[i]);
    return noms;
}

const ModeleLignes::Rangee& ModeleLignes::rangee(qsizetype ligne) const
{
    return ligne < m_tete.size() ? m_tete[ligne] : m_queue[m_debutQueue + ligne - m_tete.size()];
}

void ModeleLignes::finirPasse()
{
    for (qsizetype i = m_debutQueue; i < m_queue.size(); ++i)
        m_tete.append(std::move(m_queue[i]));
    m_queue = std::move(m_tete);
    m_tete = {};
    m_debutQueue = 0;
}

void ModeleLignes::remplacer(QList<Rangee> nouvelles)
{
    QHash<QString, qsizetype> placesNouvelles;
    placesNouvelles.reserve(nouvelles.size());
    bool uniques = true;
    for (qsizetype i = 0; i < nouvelles.size() && uniques; ++i) {
        placesNouvelles.insert(nouvelles[i].cle, i);
        uniques = placesNouvelles.size() == i + 1;
    }

    if (!uniques || !m_clesUniques) {
        beginResetModel();
        m_queue = std::move(nouvelles);
        m_clesUniques = uniques;
        endResetModel();
        return;
    }

    QSet<QString> anciennes;
    anciennes.reserve(m_queue.size());
    for (const Rangee& r : std::as_const(m_queue))
        anciennes.insert(r.cle);

    retirerAbsentes(placesNouvelles);
    ordonnerCommeNouvelles(placesNouvelles);
    insererNouvelles(nouvelles, anciennes);
    changerValeurs(nouvelles, anciennes);
}

// Les rangées que la nouvelle liste n'a plus, un bloc contigu par signal.
void ModeleLignes::retirerAbsentes(const QHash<QString, qsizetype>& placesNouvelles)
{
    while (m_debutQueue < m_queue.size()) {
        if (placesNouvelles.contains(m_queue[m_debutQueue].cle)) {
            m_tete.append(std::move(m_queue[m_debutQueue++]));
            continue;
        }
        qsizetype fin = m_debutQueue + 1;
        while (fin < m_queue.size() && !placesNouvelles.contains(m_queue[fin].cle))
            ++fin;
        const int premiere = int(m_tete.size());
        beginRemoveRows({}, premiere, premiere + int(fin - m_debutQueue) - 1);
        m_debutQueue = fin;
        endRemoveRows();
    }
    finirPasse();
}

// Les rangées restées, dans l'ordre de la nouvelle liste : un seul changement de disposition
// (tri vertical), qui déplace aussi les index que la vue retient.
void ModeleLignes::ordonnerCommeNouvelles(const QHash<QString, qsizetype>& placesNouvelles)
{
    QList<qsizetype> places(m_queue.size());
    for (qsizetype i = 0; i < m_queue.size(); ++i)
        places[i] = placesNouvelles.value(m_queue[i].cle);
    if (std::is_sorted(places.cbegin(), places.cend()))
        return;

    emit layoutAboutToBeChanged({}, VerticalSortHint);
    QList<qsizetype> ordre(m_queue.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::sort(ordre.begin(), ordre.end(),
              [&](qsizetype a, qsizetype b) { return places[a] < places[b]; });
    QList<int> nouvelleLigne(m_queue.size());
    QList<Rangee> ordonnees;
    ordonnees.reserve(m_queue.size());
    for (qsizetype k = 0; k < ordre.size(); ++k) {
        nouvelleLigne[ordre[k]] = int(k);
        ordonnees.append(std::move(m_queue[ordre[k]]));
    }
    m_queue = std::move(ordonnees);

    const QModelIndexList avant = persistentIndexList();
    QModelIndexList apres;
    apres.reserve(avant.size());
    for (const QModelIndex& i : avant)
        apres.append(index(nouvelleLigne[i.row()], i.column()));
    changePersistentIndexList(avant, apres);
    emit layoutChanged({}, VerticalSortHint);
}

// Les rangées nouvelles, à leur place, un bloc contigu par signal. Les rangées restées gardent
// leurs anciennes valeurs jusqu'à la passe suivante.
void ModeleLignes::insererNouvelles(QList<Rangee>& nouvelles, const QSet<QString>& anciennes)
{
    m_tete.reserve(nouvelles.size());
    for (qsizetype j = 0; j < nouvelles.size();) {
        if (anciennes.contains(nouvelles[j].cle)) {
            m_tete.append(std::move(m_queue[m_debutQueue++]));
            ++j;
            continue;
        }
        qsizetype fin = j + 1;
        while (fin < nouvelles.size() && !anciennes.contains(nouvelles[fin].cle))
            ++fin;
        const int premiere = int(m_tete.size());
        beginInsertRows({}, premiere, premiere + int(fin - j) - 1);
        for (; j < fin; ++j)
            m_tete.append(std::move(nouvelles[j]));
        endInsertRows();
    }
    finirPasse();
}

// Les valeurs changées des rangées restées : un signal par bloc contigu, avec les rôles touchés.
void ModeleLignes::changerValeurs(QList<Rangee>& nouvelles, const QSet<QString>& anciennes)
{
    qsizetype debut = -1;
    QList<int> roles;
    const auto annoncer = [&](qsizetype fin) {
        if (debut < 0)
            return;
        std::sort(roles.begin(), roles.end());
        emit dataChanged(index(int(debut)), index(int(fin - 1)), roles);
        debut = -1;
        roles.clear();
    };
    for (qsizetype j = 0; j < nouvelles.size(); ++j) {
        Rangee& montree = m_queue[j];
        const bool changee =
            anciennes.contains(nouvelles[j].cle) && montree.valeurs != nouvelles[j].valeurs;
        if (!changee) {
            annoncer(j);
            continue;
        }
        const qsizetype nombre = std::max(montree.valeurs.size(), nouvelles[j].valeurs.size());
        for (qsizetype r = 0; r < nombre; ++r) {
            const int role = Qt::UserRole + int(r);
            if (montree.valeurs.value(r) != nouvelles[j].valeurs.value(r) && !roles.contains(role))
                roles.append(role);
        }
        montree.valeurs = std::move(nouvelles[j].valeurs);
        if (debut < 0)
            debut = j;
    }
    annoncer(nouvelles.size());
}

ModeleResultat::ModeleResultat(const QList<Role>& roles, QObject* parent)
    : ModeleLignes(nomsDesRoles(roles), parent)
{
    for (const Role& r : roles)
        m_attributs.append(r.attribut);
}

QList<QByteArray> ModeleResultat::nomsDesRoles(const QList<Role>& roles)
{
    QList<QByteArray> noms;
    for (const Role& r : roles)
        noms.append(r.nom);
    return noms;
}

void ModeleResultat::remplacer(const Resultat& lignes)
{
    QList<Rangee> rangees;
    rangees.reserve(lignes.size());
    for (const Ligne& ligne : lignes) {
        QVariantList valeurs;
        valeurs.reserve(m_attributs.size());
        for (const QString& attribut : std::as_const(m_attributs))
            valeurs.append(ligne.valeur(attribut));
        rangees.append({ligne.valeur(u".id"), std::move(valeurs)});
    }
    ModeleLignes::remplacer(std::move(rangees));
}
