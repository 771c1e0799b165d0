#include "schema.h"

#include "hct.h"

#include <algorithm>

namespace {

constexpr std::pair<const char*, QColor SchemaCouleurs::*> tableRoles[] = {
    {"primary", &SchemaCouleurs::primary},
    {"onPrimary", &SchemaCouleurs::onPrimary},
    {"primaryContainer", &SchemaCouleurs::primaryContainer},
    {"onPrimaryContainer", &SchemaCouleurs::onPrimaryContainer},
    {"inversePrimary", &SchemaCouleurs::inversePrimary},
    {"secondary", &SchemaCouleurs::secondary},
    {"onSecondary", &SchemaCouleurs::onSecondary},
    {"secondaryContainer", &SchemaCouleurs::secondaryContainer},
    {"onSecondaryContainer", &SchemaCouleurs::onSecondaryContainer},
    {"tertiary", &SchemaCouleurs::tertiary},
    {"onTertiary", &SchemaCouleurs::onTertiary},
    {"tertiaryContainer", &SchemaCouleurs::tertiaryContainer},
    {"onTertiaryContainer", &SchemaCouleurs::onTertiaryContainer},
    {"error", &SchemaCouleurs::error},
    {"onError", &SchemaCouleurs::onError},
    {"errorContainer", &SchemaCouleurs::errorContainer},
    {"onErrorContainer", &SchemaCouleurs::onErrorContainer},
    {"background", &SchemaCouleurs::background},
    {"onBackground", &SchemaCouleurs::onBackground},
    {"surface", &SchemaCouleurs::surface},
    {"onSurface", &SchemaCouleurs::onSurface},
    {"surfaceVariant", &SchemaCouleurs::surfaceVariant},
    {"onSurfaceVariant", &SchemaCouleurs::onSurfaceVariant},
    {"surfaceDim", &SchemaCouleurs::surfaceDim},
    {"surfaceBright", &SchemaCouleurs::surfaceBright},
    {"surfaceContainerLowest", &SchemaCouleurs::surfaceContainerLowest},
    {"surfaceContainerLow", &SchemaCouleurs::surfaceContainerLow},
    {"surfaceContainer", &SchemaCouleurs::surfaceContainer},
    {"surfaceContainerHigh", &SchemaCouleurs::surfaceContainerHigh},
    {"surfaceContainerHighest", &SchemaCouleurs::surfaceContainerHighest},
    {"inverseSurface", &SchemaCouleurs::inverseSurface},
    {"inverseOnSurface", &SchemaCouleurs::inverseOnSurface},
    {"outline", &SchemaCouleurs::outline},
    {"outlineVariant", &SchemaCouleurs::outlineVariant},
    {"shadow", &SchemaCouleurs::shadow},
    {"scrim", &SchemaCouleurs::scrim},
};

// Une palette tonale : teinte et chroma fixes, le ton choisi par le rôle.
struct Palette {
    double teinte;
    double chroma;

    QColor ton(double t) const
    {
        return QColor::fromRgb(couleurs::argbDepuisHct(teinte, chroma, t));
    }
};

} // namespace

SchemaCouleurs SchemaCouleurs::depuisSource(QRgb source, bool sombre)
{
    const couleurs::Hct hct = couleurs::hctDepuisArgb(source);
    // Les chromas du « tonal spot » d'origine : ce sont eux qui donnent les valeurs publiées du
    // schéma de référence (primary #6750A4 pour la source #6750A4).
    const Palette a1{hct.teinte, std::max(48.0, hct.chroma)};
    const Palette a2{hct.teinte, 16.0};
    const Palette a3{hct.teinte + 60.0, 24.0};
    const Palette n1{hct.teinte, 4.0};
    const Palette n2{hct.teinte, 8.0};
    const Palette erreur{25.0, 84.0};

    // Tons du thème clair, puis du thème sombre.
    const auto t = [sombre](double clair, double fonce) { return sombre ? fonce : clair; };

    SchemaCouleurs s;
    s.primary = a1.ton(t(40, 80));
    s.onPrimary = a1.ton(t(100, 20));
    s.primaryContainer = a1.ton(t(90, 30));
    s.onPrimaryContainer = a1.ton(t(10, 90));
    s.inversePrimary = a1.ton(t(80, 40));
    s.secondary = a2.ton(t(40, 80));
    s.onSecondary = a2.ton(t(100, 20));
    s.secondaryContainer = a2.ton(t(90, 30));
    s.onSecondaryContainer = a2.ton(t(10, 90));
    s.tertiary = a3.ton(t(40, 80));
    s.onTertiary = a3.ton(t(100, 20));
    s.tertiaryContainer = a3.ton(t(90, 30));
    s.onTertiaryContainer = a3.ton(t(10, 90));
    s.error = erreur.ton(t(40, 80));
    s.onError = erreur.ton(t(100, 20));
    s.errorContainer = erreur.ton(t(90, 30));
    s.onErrorContainer = erreur.ton(t(10, 90));
    s.background = n1.ton(t(98, 6));
    s.onBackground = n1.ton(t(10, 90));
    s.surface = n1.ton(t(98, 6));
    s.onSurface = n1.ton(t(10, 90));
    s.surfaceVariant = n2.ton(t(90, 30));
    s.onSurfaceVariant = n2.ton(t(30, 80));
    s.surfaceDim = n1.ton(t(87, 6));
    s.surfaceBright = n1.ton(t(98, 24));
    s.surfaceContainerLowest = n1.ton(t(100, 4));
    s.surfaceContainerLow = n1.ton(t(96, 10));
    s.surfaceContainer = n1.ton(t(94, 12));
    s.surfaceContainerHigh = n1.ton(t(92, 17));
    s.surfaceContainerHighest = n1.ton(t(90, 22));
    s.inverseSurface = n1.ton(t(20, 90));
    s.inverseOnSurface = n1.ton(t(95, 20));
    s.outline = n2.ton(t(50, 60));
    s.outlineVariant = n2.ton(t(80, 30));
    s.shadow = n1.ton(0);
    s.scrim = n1.ton(0);
    return s;
}

std::span<const std::pair<const char*, QColor SchemaCouleurs::*>> SchemaCouleurs::roles()
{
    return tableRoles;
}

QVariantMap SchemaCouleurs::versMap() const
{
    QVariantMap map;
    for (const auto& [nom, role] : tableRoles)
        map.insert(QString::fromLatin1(nom), this->*role);
    return map;
}
