#pragma once

#include "heure_murale.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <optional>

// Les valeurs du hotspot telles que RouterOS les écrit (durées, volumes, débits, dates) et leur
// lecture en nombres ou en français. Aucune de ces fonctions n'échoue : un texte illisible donne
// un texte vide, le texte reçu, zéro ou rien, selon la fonction.
//
// Un nombre trop long pour 64 bits ne déborde jamais : il vaut le plus grand entier signé de
// 64 bits, et les sommes et produits qui le dépassent s'y arrêtent aussi (une durée ou un volume
// démesuré reste démesuré au lieu de devenir petit ou négatif).

// Une durée en secondes : « 1d12h », « 2h 30m », « 1W », ou la forme horloge « 01:30:00 »,
// « 05:00 ». Un nombre sans unité ne compte pas ; 0 quand rien n'est reconnu.
qint64 dureeEnSecondes(const QString& texte);
// Aucun temps écoulé : « 0s », « 00:00:00 » (RouterOS 6), un texte vide ou illisible.
bool dureeNulle(const QString& texte);
// « 1 semaine », « 1 jour 12 h », « 1 h 30 », « 45 secondes », « 1 seconde »… ; vide pour une
// durée nulle.
QString dureeLisible(const QString& texte);
// « 1d1h1m », « 59s » ; vide pour 0 ou moins. Les secondes tombent dès qu'il y a une minute.
QString secondesEnDuree(qint64 secondes);
// « 1j12h », « 3h », « 30m » : la forme courte des noms de lots.
QString validiteCourte(const QString& texte);

// « 2G » donne « 2147483648 » (unités en puissances de 1024) ; un texte qui n'est pas un volume
// est rendu épuré des blancs des bords.
QString volumeEnOctets(const QString& texte);
// « 500M » donne « 500 Mo », sans conversion d'unité, « 1 » donne « 1 octet » ; un texte qui
// n'est pas un volume est rendu tel quel.
QString volumeLisible(const QString& texte);
// Le texte épuré quand c'est un volume, sinon vide.
QString volumeSain(const QString& texte);

// « 512k/1M » donne « 1 Mb/s en réception, 512 Kb/s en envoi ».
QString debitLisible(const QString& texte);
// « 2M/10M 4M/12M… » donne « 2M / 10M ».
QString vitesseLisible(const QString& texte);

// Un nombre sur deux chiffres au moins, zéro devant : les jours, mois, heures et minutes que les
// écrans et les commentaires écrivent (« 05/03 à 09h07 »).
QString deuxChiffres(int n);

// La date d'expiration qu'écrit le script de connexion en tête du commentaire d'un ticket, dans
// l'une ou l'autre forme des dates du routeur, lue en heure locale. Ce qui suit les 19 premiers
// caractères (le nom du lot) est ignoré. Un texte nul compte comme vide.
std::optional<QDateTime> expirationDe(const QString& texte);

// Une date et une heure en heure locale. Une heure que l'horloge locale saute (passage à l'heure
// d'été) est repoussée de la durée du saut plutôt que perdue ; rien quand l'une des deux est
// invalide.
std::optional<QDateTime> dateHeureLocale(QDate jour, QTime heure);
// Une date et une heure de RouterOS depuis 7.10 (« 2024-05-18 », « 10:20:30 »), lues ensemble en
// ISO 8601 et rendues en heure locale.
std::optional<QDateTime> lireDateIso(QStringView date, QStringView heure);
// Les champs de la forme exacte qu'écrit RouterOS depuis 7.10, sans passer par le fuseau ; rien
// pour une autre forme. Les champs ne sont pas vérifiés : le 30 février donne un jour invalide.
std::optional<HeureMurale> champsDateIso(QStringView date, QStringView heure);

// Le numéro (1 à 12) d'une abréviation anglaise de mois (« jan »… « dec »), sans égard à la
// casse ; 0 quand elle n'en est pas une.
int numeroMois(QStringView abreviation);

// Le début d'une date de RouterOS jusqu'à 7.9 : « may/18/2024 10:20:30 », sans égard à la casse.
// Captures : mois, jour, année, heure, minute, seconde.
const QRegularExpression& formatRouterOs();
