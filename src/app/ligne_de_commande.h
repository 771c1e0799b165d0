#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Ce que la ligne de commande demande. L'application ne se règle que dans ses écrans : la ligne
// de commande ne sait que dire son aide et sa version.
struct DemandeLancement {
    enum class Action { Lancer, Aide, Version, Erreur };
    Action action = Action::Lancer;
    // Pour une erreur : le texte à écrire sur la sortie d'erreur, code de sortie 2.
    QString message;
};

// Les arguments sans le nom du programme. « --help » ou « --version » l'emportent sur tout le
// reste, où qu'ils soient : ils se lisent avant que Qt ait retiré ses propres options, et sans
// écran.
DemandeLancement analyserArguments(const QStringList& arguments);

// Celle du projet (CMake), posée sur ce seul fichier : la changer ne recompile que lui.
QString versionVantrel();
QString texteAide();
QString texteVersion();

// Avant la création de l'application, qui demande un affichage : l'aide et la version
// s'écrivent sur la sortie standard, et le code de sortie est rendu. Rien sinon.
std::optional<int> repondreSansFenetre(int argc, char* argv[]);
// Après : Qt a retiré ses propres options (-platform, -style…), ce qui reste n'est pas à nous.
// Un message sur la sortie d'erreur et le code 2, ou rien.
std::optional<int> refuserArgumentsRestants(const QStringList& arguments);
