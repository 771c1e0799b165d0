#include "modele_ticket.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<GeometrieModele, 5> geometries{{
    {5, 88, 9},  // simple
    {4, 99, 8},  // elegant
    {6, 66, 12}, // compact
    {3, 133, 6}, // detaille
    {5, 88, 9},  // classique
}};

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

GeometrieModele geometrie(ModeleTicket modele)
{
    return geometries[static_cast<std::size_t>(modele)];
}

int ticketsParFeuille(ModeleTicket modele)
{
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
    }
    Q_UNREACHABLE();
}

ModeleTicket modeleDepuisIndex(int indice)
{
    return static_cast<ModeleTicket>(std::clamp(indice, static_cast<int>(ModeleTicket::simple),
                                                static_cast<int>(ModeleTicket::classique)));
}
