#pragma once

#include <QString>

class Store;

// Les options de tickets d'une zone dans sa forme serveur (membre « reglages »), dans les deux
// sens. Rien d'autre ne touche à ce texte.

// Le texte envoyé pour la zone : ses options sous leur forme rangée, les défauts quand elle n'en a
// pas de lisibles.
QString reglagesPourServeur(const Store& store, const QString& zone);
// Range les options reçues pour la zone quand le texte est un objet JSON ; sinon rien ne change.
void rangerReglagesDuServeur(Store& store, const QString& zone, const QString& texte);
