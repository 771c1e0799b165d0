#include "calendrier_local.h"

#include "formats.h"

namespace {

// Le même décalage juste avant minuit et au dernier instant du jour : aucune de ses heures n'est
// sautée ni doublée, pas même minuit, que certains fuseaux sautent. Deux changements d'heure qui
// s'annuleraient dans la même journée n'arrivent dans aucun fuseau en usage.
bool sansChangement(QDate jour)
{
    return jour.addDays(-1).endOfDay().offsetFromUtc() == jour.endOfDay().offsetFromUtc();
}

} // namespace

std::optional<HeureMurale> CalendrierLocal::heureMurale(QDate jour, QTime heure)
{
    if (!jour.isValid() || !heure.isValid())
        return std::nullopt;
    auto connu = m_sansChangement.constFind(jour.toJulianDay());
    if (connu == m_sansChangement.cend())
        connu = m_sansChangement.insert(jour.toJulianDay(), sansChangement(jour));
    if (*connu)
        return HeureMurale(jour, heure);
    // Un jour de changement d'heure, rare : la règle entière, vente par vente.
    return HeureMurale(*dateHeureLocale(jour, heure));
}
