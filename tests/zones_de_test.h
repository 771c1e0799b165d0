#pragma once

#include "sites/routeur.h"

#include <QStringList>

// Une zone de test, au mot de passe reconnaissable (« secret-id ») dans ce qui est rangé ou envoyé.
inline Routeur zone(const QString& id, const QString& nom = {})
{
    Routeur r;
    r.id = id;
    r.nom = nom.isEmpty() ? QStringLiteral("Zone ") + id : nom;
    r.hote = QStringLiteral("192.168.88.1");
    r.motDePasse = QStringLiteral("secret-") + id;
    return r;
}

inline QStringList ids(const QList<Routeur>& routeurs)
{
    QStringList liste;
    for (const Routeur& r : routeurs)
        liste.append(r.id);
    return liste;
}
