#pragma once

#include "hotspot/vente.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Les périodes de l'onglet des ventes, dans l'ordre de leurs puces.
enum class Periode { jour, semaine, mois, annee };

// Une barre d'un graphique : son libellé et la somme des prix de ses ventes.
struct Barre {
    QString libelle;
    qint64 valeur = 0;
    bool operator==(const Barre&) const = default;
};

// Ce que les tuiles montrent d'une liste de ventes.
struct ChiffresVentes {
    qint64 encaisse = 0;
    int nombre = 0;
    // Arrondi au plus proche, les moitiés loin de zéro ; 0 sans vente.
    qint64 moyenne = 0;
};

// Les choix du menu de nettoyage de l'historique.
enum class Nettoyage { aujourdhui, mois, plusDeTroisMois, tout };

// Toutes les fonctions qui suivent prennent « maintenant » en paramètre et ne lisent pas
// l'horloge. Les dates des ventes sont l'heure murale écrite par le routeur : on compare leurs
// champs de calendrier, sans conversion de fuseau.

// Les ventes de la période, dans l'ordre reçu (la plus récente d'abord).
QList<Vente> ventesDeLaPeriode(const QList<Vente>& ventes, Periode periode,
                               const QDateTime& maintenant);

// Les barres de la période : 8 de trois heures, 7 jours, une par cinq jours du mois, 12 mois.
QList<Barre> calculerBarres(const QList<Vente>& ventes, Periode periode,
                            const QDateTime& maintenant);

ChiffresVentes chiffresVentes(const QList<Vente>& ventes);

// Les ventes dont le code, le forfait, la MAC, l'adresse IP ou l'origine contient le texte déjà
// normalisé (rechercheNormalisee, celle des tickets), dans l'ordre reçu ; rien pour un texte
// vide.
QList<Vente> chercherVentes(const QList<Vente>& ventes, const QString& normalise);

// « 05/03  09h07 » et « 05/03/2024 a 09h07 ».
QString quand(const HeureMurale& date);
QString quandLong(const HeureMurale& date);

// Minuit du même jour trois mois plus tôt ; un jour qui dépasse la fin de ce mois-là déborde sur
// le suivant (le 31 mai donne le 3 mars, ou le 2 mars d'une année bissextile).
QDateTime limiteTroisMois(const QDateTime& maintenant);
// Les ventes du routeur (celles qui ont un « .id ») qu'un choix du menu de nettoyage efface,
// dans l'ordre reçu.
QList<Vente> ventesANettoyer(const QList<Vente>& ventes, Nettoyage choix,
                             const QDateTime& maintenant);
// Le libellé d'un choix tel que la confirmation et la progression le disent.
QString libelleNettoyage(Nettoyage choix);
