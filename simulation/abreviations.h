#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Le nom que désigne un mot tapé dans un script : le nom entier, ou un début que ce seul nom porte
// (« sch » pour « scheduler » à côté de « script »). Rien quand il n'en désigne aucun ou plusieurs.
std::optional<QString> nomAbrege(const QStringList& noms, const QString& mot);
