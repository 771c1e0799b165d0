#pragma once

#include "hotspot/vente.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// Le tableau des ventes pour un tableur : UTF-8 avec BOM (Excel reconnaît ainsi les accents),
// « ; » entre les champs (le séparateur des tableurs en français), une ligne d'en-tête, puis une
// ligne par vente : date et heure ISO 8601, prix entier, code, forfait, MAC, adresse IP,
// validité, origine. Un champ qui porte « ; », un guillemet ou un saut de ligne est mis entre
// guillemets, ceux du texte doublés. Un texte venu du routeur qui commencerait comme une formule
// (« = », « + », « - », « @ ») est précédé d'une apostrophe : le tableur l'afficherait sinon
// comme un calcul, voire l'exécuterait.
QByteArray csvVentes(const QList<Vente>& ventes);

// « ventes-<zone>-<date>.csv », le nom de la zone réduit par nomFichierPropre.
QString nomFichierVentes(const QString& zone, const QDate& jour);

// Le dialogue d'enregistrement de la plateforme, ouvert dans les documents de l'utilisateur avec
// le nom proposé. Il ne bloque pas : `suite` reçoit le chemin choisi tant que `contexte` existe ;
// rien quand l'opérateur renonce. Faux quand aucun dialogue ne peut s'ouvrir (sans widgets).
bool demanderFichierCsv(QObject* contexte, const QString& nomPropose,
                        std::function<void(const QString&)> suite);
