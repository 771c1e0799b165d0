#pragma once

#include "couleurs/schema.h"
#include "instance_processus.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <array>

class Store;

struct ThemeChoix {
    const char* libelle;
    QRgb graine;
};

// Le choix du thème (couleur et mode sombre), que la fenêtre racine écoute.
class ThemeControleur : public QObject, public InstanceProcessus<ThemeControleur> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int themeIndex READ themeIndex NOTIFY changed)
    Q_PROPERTY(bool sombre READ sombre WRITE setSombre NOTIFY changed)
    Q_PROPERTY(QVariantMap couleurs READ couleurs NOTIFY changed)
    Q_PROPERTY(QStringList libelles READ libelles CONSTANT)

public:
    static constexpr std::array<ThemeChoix, 5> choix{{
        {"Vert Sahel", 0xFF0F6E56},
        {"Bleu nuit", 0xFF1E5FA8},
        {"Violet", 0xFF6B4EA8},
        {"Orange terre", 0xFFC2571A},
        {"Ardoise", 0xFF546E7A},
    }};

    explicit ThemeControleur(Store& store, QObject* parent = nullptr);

    Q_INVOKABLE void charger();
    Q_INVOKABLE void setIndex(int index);
    void setSombre(bool sombre);

    int themeIndex() const { return m_index; }
    bool sombre() const { return m_sombre; }
    // L'indice rangé peut sortir du tableau ; il est ramené dans ses bornes à l'usage.
    int indexEffectif() const;
    const SchemaCouleurs& schema() const { return m_schema; }
    QVariantMap couleurs() const { return m_couleurs; }
    QStringList libelles() const;

signals:
    void changed();

private:
    void appliquer();

    Store& m_store;
    int m_index = 0;
    bool m_sombre = true;
    SchemaCouleurs m_schema;
    QVariantMap m_couleurs;
};
