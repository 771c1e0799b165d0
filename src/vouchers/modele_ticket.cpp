#include "modele_ticket.h"

#include <algorithm>
#include <array>

namespace {

constexpr double pointsParMillimetre = 72 / 25.4;

// Indicés par le modèle : les modèles en feuilles A4 viennent en premier.
constexpr std::array<GeometrieModele, 5> geometries{{
    {5, 88, 9},  // simple
    {4, 99, 8},  // elegant
    {6, 66, 12}, // compact
    {3, 133, 6}, // detaille
    {5, 88, 9},  // classique
}};
static_assert(geometries.size() == static_cast<std::size_t>(ModeleTicket::ticket58));

// Une page s'arrête à la dernière rangée qui tient entière : le compte par feuille que la
// génération annonce doit être celui que la mise en page produit.
constexpr bool rangeesJustes()
{
    for (const GeometrieModele& g : geometries) {
        if (g.rangeesParFeuille * g.hauteurCellule > hauteurUtile ||
            (g.rangeesParFeuille + 1) * g.hauteurCellule <= hauteurUtile)
            return false;
    }
    return true;
}
static_assert(rangeesJustes());

} // namespace

bool enRouleau(ModeleTicket modele)
{
    return modele == ModeleTicket::ticket58 || modele == ModeleTicket::ticket80;
}

double largeurPapier(ModeleTicket modele)
{
    // La tête d'une imprimante de caisse a 384 points à 8 par millimètre sur un rouleau de
    // 58 mm, 576 sur un rouleau de 80 mm : 48 et 72 mm noircis, le reste du papier passe sous
    // les guides. Une page plus large serait coupée par le pilote, ou réduite.
    if (modele == ModeleTicket::ticket58)
        return 48 * pointsParMillimetre;
    if (modele == ModeleTicket::ticket80)
        return 72 * pointsParMillimetre;
    return largeurPage;
}

GeometrieModele geometrie(ModeleTicket modele)
{
    Q_ASSERT(!enRouleau(modele));
    return geometries[static_cast<std::size_t>(modele)];
}

int ticketsParFeuille(ModeleTicket modele)
{
    if (enRouleau(modele))
        return 1;
    const GeometrieModele g = geometrie(modele);
    return g.parRangee * g.rangeesParFeuille;
}

QString nomModele(ModeleTicket modele)
{
    switch (modele) {
    case ModeleTicket::simple:
        return QStringLiteral("Simple");
    case ModeleTicket::elegant:
        return QStringLiteral("Élégant");
    case ModeleTicket::compact:
        return QStringLiteral("Compact");
    case ModeleTicket::detaille:
        return QStringLiteral("Détaillé");
    case ModeleTicket::classique:
        return QStringLiteral("Classique");
    case ModeleTicket::ticket58:
        return QStringLiteral("Ticket 58 mm");
    case ModeleTicket::ticket80:
        return QStringLiteral("Ticket 80 mm");
    }
    Q_UNREACHABLE();
}

ModeleTicket modeleDepuisIndex(int indice)
{
    return static_cast<ModeleTicket>(std::clamp(indice, static_cast<int>(ModeleTicket::simple),
                                                static_cast<int>(ModeleTicket::ticket80)));
}
