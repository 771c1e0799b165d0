#pragma once

#include <QDate>
#include <QRandomGenerator>
#include <QString>

// Le commentaire d'un utilisateur du hotspot dit l'état du ticket : vide ou commençant par « vc »
// ou « up » tant qu'il n'a jamais servi, puis la date d'expiration qu'y écrit le script de
// connexion.

// Un commentaire nul compte comme vide.
bool ticketNeuf(const QString& commentaire);

// « vc-123-05.18.24-Lot A » : trois chiffres tirés au hasard, la date du jour (mois, jour, année
// sur deux chiffres) et le nom du lot réduit aux lettres ASCII, aux chiffres, aux blancs et à
// « _ ». Le script de connexion reprend le lot après le troisième « - » : le nom ne doit donc
// plus en contenir.
QString commentaireNeuf(const QString& lot, QRandomGenerator& aleas = *QRandomGenerator::system(),
                        QDate aujourdhui = QDate::currentDate());
