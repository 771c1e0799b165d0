#pragma once

#include <QStandardPaths>
#include <QString>

// Le dossier où s'ouvre une boîte de fichier : celui du système pour ce genre de fichier
// (Documents, Images…), ou le dossier personnel quand il n'existe pas — sur une session neuve,
// il manque souvent, et la boîte tomberait alors sur le dossier courant du programme.
QString dossierDepart(QStandardPaths::StandardLocation lieu);
