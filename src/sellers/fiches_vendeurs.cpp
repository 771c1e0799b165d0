#include "fiches_vendeurs.h"

#include "hotspot/commentaires.h"
#include "hotspot/formats.h"
#include "operations/lot.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Les noms à essayer : sans blancs autour, sans les vides, le plus long d'abord.
QStringList candidats(const QStringList& vendeurs)
{
    QStringList noms;
    for (const QString& v : vendeurs) {
        const QString nom = v.trimmed();
        if (!nom.isEmpty())
            noms.append(nom);
    }
    std::stable_sort(noms.begin(), noms.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return noms;
}

std::optional<LotDecoupe> decouper(const QString& lot, const QStringList& noms)
{
    const QString texte = lot.trimmed();
    if (texte.isEmpty())
        return std::nullopt;
    const QString majuscules = texte.toUpper();
    for (const QString& nom : noms) {
        const QString vendeur = nom.toUpper();
        if (!majuscules.startsWith(vendeur))
            continue;
        // Des chiffres ASCII seulement : un montant s'écrit ainsi sur les tickets.
        static const QRegularExpression montant(QStringLiteral("[0-9]+\\s?[Ff]"));
        const QRegularExpressionMatch trouve = montant.match(texte.sliced(nom.size()));
        if (!trouve.hasMatch())
            return LotDecoupe{vendeur, std::nullopt};
        return LotDecoupe{vendeur, trouve.captured().toUpper()};
    }
    return std::nullopt;
}

FicheVendeur& ficheDe(QList<FicheVendeur>& liste, QHash<QString, qsizetype>& index,
                      const QString& nom)
{
    const auto it = index.constFind(nom);
    if (it != index.constEnd())
        return liste[*it];
    index.insert(nom, liste.size());
    liste.append(FicheVendeur{nom, {}, 0, 0});
    return liste.last();
}

LigneVendeur& ligneDe(FicheVendeur& fiche, const QString& montant)
{
    for (LigneVendeur& ligne : fiche.lignes) {
        if (ligne.montant == montant)
            return ligne;
    }
    fiche.lignes.append(LigneVendeur{montant, 0, 0, 0});
    return fiche.lignes.last();
}

bool servi(const Ligne& utilisateur)
{
    return !ticketNeuf(utilisateur.valeur(u"comment")) ||
           !dureeNulle(utilisateur.valeur(u"uptime"));
}

} // namespace

std::optional<LotDecoupe> decouperLot(const QString& lot, const QStringList& vendeurs)
{
    return decouper(lot, candidats(vendeurs));
}

int FicheVendeur::remis() const
{
    int total = remisSansTarif;
    for (const LigneVendeur& l : lignes)
        total += l.remis;
    return total;
}

int FicheVendeur::actives() const
{
    int total = activesSansTarif;
    for (const LigneVendeur& l : lignes)
        total += l.actives;
    return total;
}

qint64 FicheVendeur::montant() const
{
    qint64 total = 0;
    for (const LigneVendeur& l : lignes)
        total += l.valeur;
    return total;
}

QList<LigneVendeur> FicheVendeur::lignesParRemis() const
{
    QList<LigneVendeur> triees = lignes;
    std::stable_sort(
        triees.begin(), triees.end(),
        [](const LigneVendeur& a, const LigneVendeur& b) { return a.remis > b.remis; });
    return triees;
}

QList<FicheVendeur> fiches(const Resultat& utilisateurs, const QMap<QString, Forfait>& profils,
                           const QStringList& vendeurs)
{
    const QStringList noms = candidats(vendeurs);
    QList<FicheVendeur> liste;
    QHash<QString, qsizetype> index;
    // Un lot compte des centaines de tickets : chaque nom de lot n'est découpé qu'une fois.
    QHash<QString, std::optional<LotDecoupe>> decoupes;
    for (const Ligne& u : utilisateurs) {
        if (u.valeur(u"profile") == u"default")
            continue;
        const QString lot = lotDe(u.valeur(u"comment"));
        auto decoupe = decoupes.constFind(lot);
        if (decoupe == decoupes.constEnd())
            decoupe = decoupes.insert(lot, decouper(lot, noms));
        if (!decoupe->has_value())
            continue;
        FicheVendeur& fiche = ficheDe(liste, index, (*decoupe)->vendeur);
        const bool estServi = servi(u);
        if (!(*decoupe)->montant) {
            ++fiche.remisSansTarif;
            fiche.activesSansTarif += estServi ? 1 : 0;
            continue;
        }
        LigneVendeur& ligne = ligneDe(fiche, *(*decoupe)->montant);
        ++ligne.remis;
        if (estServi) {
            ++ligne.actives;
            ligne.valeur += profils.value(u.valeur(u"profile")).prix;
        }
    }
    // Chaque vendeur nommé a sa fiche, même sans ticket, dans l'ordre de la liste.
    for (const QString& nom : vendeurs) {
        if (!nom.trimmed().isEmpty())
            ficheDe(liste, index, nom.trimmed().toUpper());
    }
    return liste;
}
