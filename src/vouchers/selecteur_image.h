#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Le dialogue d'ouverture de la plateforme, réglé sur les images et ouvert dans le dossier des
// images de l'utilisateur. Il ne bloque pas : `suite` reçoit le chemin choisi, tant que
// `contexte` existe ; rien quand l'opérateur renonce. Faux quand aucun dialogue ne peut s'ouvrir
// (application sans widgets).
bool demanderImage(QObject* contexte, std::function<void(const QString&)> suite);
