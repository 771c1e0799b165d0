#pragma once

#include <QString>

// Le nom du lot que porte le commentaire d'un ticket, ou un texte vide. Deux formes : le
// commentaire d'un ticket neuf (« vc-123-05.17.24-Lot A », le lot après le troisième « - ») et
// celui qu'écrit le script de connexion (« 2024-05-24 10:20:30|Lot A », le lot après « | »).
// Un nom de lot peut lui-même contenir des « - ».
QString lotDe(const QString& commentaire);
