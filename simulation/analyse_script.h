#pragma once

#include "arbre_script.h"
#include "erreur_script.h"

#include <QString>

// Lit un script entier avant d'en exécuter la moindre ligne, comme RouterOS : rend un bloc, ou
// lève ErreurScript (« syntax error », « expected end of command ») quand il ne se lit pas.
PtrNoeud analyserScript(const QString& source);
