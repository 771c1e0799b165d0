#pragma once

#include "hotspot/forfait.h"
#include "routeros/ligne.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// Rien sur le routeur ne dit à quel vendeur un ticket a été remis : le lien est le nom du lot, qui
// commence par le nom du vendeur, suivi du montant du ticket (« KIOSQUE-100F-1j-05-17 10h30 »,
// « KIOSQUE100F »).

struct LotDecoupe {
    // Le nom du vendeur, en capitales.
    QString vendeur;
    // Le premier montant écrit après lui (« 100F », « 200 F »), en capitales ; rien sans montant.
    std::optional<QString> montant;

    bool operator==(const LotDecoupe&) const = default;
};

// Le vendeur et le montant d'un lot, ou rien quand le lot ne commence par aucun des noms. Le nom
// le plus long est essayé d'abord : « GARE NORD-100F » est à GARE NORD, pas à GARE.
std::optional<LotDecoupe> decouperLot(const QString& lot, const QStringList& vendeurs);

// Les tickets d'un vendeur pour un montant.
struct LigneVendeur {
    QString montant;
    int remis = 0;
    int actives = 0;
    // La somme des prix des forfaits des tickets servis.
    qint64 valeur = 0;

    int restants() const { return remis - actives; }
};

struct FicheVendeur {
    QString nom;
    // Une ligne par montant, dans l'ordre où les montants apparaissent.
    QList<LigneVendeur> lignes;
    // Les tickets des lots sans montant lisible : comptés, sans valeur.
    int remisSansTarif = 0;
    int activesSansTarif = 0;

    int remis() const;
    int actives() const;
    int restants() const { return remis() - actives(); }
    qint64 montant() const;
    bool vide() const { return lignes.isEmpty() && remisSansTarif == 0; }
    // Les lignes, la plus fournie d'abord (à égalité, dans leur ordre).
    QList<LigneVendeur> lignesParRemis() const;
};

// La fiche de chaque vendeur nommé, d'après les utilisateurs du hotspot : d'abord ceux qui ont des
// tickets, dans l'ordre où ils apparaissent, puis ceux qui n'en ont aucun. Un ticket est servi
// quand son commentaire n'est plus celui d'un ticket neuf ou que son temps de connexion n'est plus
// nul ; un compte administrateur (profil « default ») n'est à personne, et un lot dont le vendeur
// n'est pas (ou plus) nommé non plus.
QList<FicheVendeur> fiches(const Resultat& utilisateurs, const QMap<QString, Forfait>& profils,
                           const QStringList& vendeurs);
