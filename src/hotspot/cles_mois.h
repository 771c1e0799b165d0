#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Les ventes enregistrées sur le routeur portent leur mois en « owner » : deux chiffres du mois
// puis l'année (« 052024 »). C'est par lui qu'on n'en lit que quelques mois.
//
// Les gestionnaires de tickets en PHP qui ont souvent précédé Vantrel sur le routeur écrivent le
// même enregistrement avec un autre « owner » : le mois en trois lettres et l'année (« jun2023 »)
// tant que le routeur date à l'ancienne (« jun/05/2023 »), puis, depuis RouterOS 7.10, la date
// ISO coupée aux positions de l'ancienne forme (« 2023-06-05 » donne « 202-05 » : le début de
// l'année et le jour, plus le mois). Ces ventes-là se reconnaissent alors par leur nom, qui
// commence par la date.

QString cleMoisVente(QDate date);
// « jun2023 ».
QString cleMoisAncienne(QDate date);
// Le premier jour du mois d'une clé « 052024 » ; rien pour une autre forme.
std::optional<QDate> moisDeCle(const QString& cle);
// Les clés de ce mois-ci et des n − 1 mois précédents, la plus récente d'abord.
QStringList clesMoisRecents(int n, QDate aujourdhui = QDate::currentDate());
// Les mots de requête qui choisissent les ventes de ces mois, quelle que soit la forme de leur
// « owner », en une seule requête ; sans clé, toutes les ventes.
QStringList whereVentes(const QStringList& cles);
