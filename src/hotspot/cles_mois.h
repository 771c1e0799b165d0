#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Les ventes enregistrées sur le routeur portent leur mois en « owner » : deux chiffres du mois
// puis l'année (« 052024 »). C'est par lui qu'on n'en lit que quelques mois.

QString cleMoisVente(QDate date);
// Les clés de ce mois-ci et des n − 1 mois précédents, la plus récente d'abord.
QStringList clesMoisRecents(int n, QDate aujourdhui = QDate::currentDate());
// Les mots de requête qui choisissent les ventes de ces mois ; sans clé, toutes les ventes.
QStringList whereVentes(const QStringList& cles);
