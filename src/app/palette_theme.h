#pragma once

#include "couleurs/schema.h"

#include <QPointer>
#include <QQmlPropertyMap>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class ThemeControleur;
class QQmlEngine;
class QJSEngine;

// Les couleurs du thème appliqué, telles que les vues les lisent (« Theme.primary »). À chaque
// changement du contrôleur de thème, tous les rôles glissent ensemble vers le nouveau schéma en
// 200 ms.
class PaletteTheme : public QQmlPropertyMap {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON

public:
    static constexpr int dureeFondu = 200;

    explicit PaletteTheme(ThemeControleur& controleur, QObject* parent = nullptr);
    static PaletteTheme* create(QQmlEngine*, QJSEngine*);

private:
    void suivre();
    void poser(const SchemaCouleurs& schema);
    void melanger(double t);

    QPointer<ThemeControleur> m_controleur;
    SchemaCouleurs m_depart;
    SchemaCouleurs m_arrivee;
    QVariantAnimation m_fondu;
};
