#pragma once

#include <QColor>
#include <QVariantMap>

#include <span>
#include <utility>

// Rôles de couleur de Material 3 (noms d'origine, vocabulaire de la norme), tirés d'une couleur
// source selon la règle « tonal spot » des palettes tonales.
struct SchemaCouleurs {
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor inversePrimary;
    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor tertiary;
    QColor onTertiary;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
    QColor error;
    QColor onError;
    QColor errorContainer;
    QColor onErrorContainer;
    QColor background;
    QColor onBackground;
    QColor surface;
    QColor onSurface;
    QColor surfaceVariant;
    QColor onSurfaceVariant;
    QColor surfaceDim;
    QColor surfaceBright;
    QColor surfaceContainerLowest;
    QColor surfaceContainerLow;
    QColor surfaceContainer;
    QColor surfaceContainerHigh;
    QColor surfaceContainerHighest;
    QColor inverseSurface;
    QColor inverseOnSurface;
    QColor outline;
    QColor outlineVariant;
    QColor shadow;
    QColor scrim;

    static SchemaCouleurs depuisSource(QRgb source, bool sombre);

    // Les rôles par leur nom, tels que les vues QML les lisent.
    static std::span<const std::pair<const char*, QColor SchemaCouleurs::*>> roles();
    QVariantMap versMap() const;

    bool operator==(const SchemaCouleurs&) const = default;
};
