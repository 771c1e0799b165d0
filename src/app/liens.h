#pragma once

#include <QString>

// Ouvre le lien dans l'application par défaut ; un texte qui n'est pas un URI ne fait rien.
void ouvrirLien(const QString& texte);
