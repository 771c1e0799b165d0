#include "palette_theme.h"

#include "theme_controleur.h"

namespace {

QColor melange(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

PaletteTheme::PaletteTheme(ThemeControleur& controleur, QObject* parent)
    : QQmlPropertyMap(this, parent)
    , m_controleur(&controleur)
    , m_arrivee(controleur.schema())
{
    // Les couleurs d'état, les mêmes dans tous les thèmes.
    insert(QStringLiteral("vert"), QColor(0xFF12B76A));
    insert(QStringLiteral("orange"), QColor(0xFFF79009));
    insert(QStringLiteral("rouge"), QColor(0xFFF63D68));
    insert(QStringLiteral("gris"), QColor(0xFF667085));
    insert(QStringLiteral("bleu"), QColor(0xFF2E7CF6));
    insert(QStringLiteral("violet"), QColor(0xFF7A5AF8));
    insert(QStringLiteral("cyan"), QColor(0xFF06AED4));
    // Les feuilles qui montent du bas ne dépassent pas cette largeur.
    insert(QStringLiteral("largeurFeuilleMax"), 640);
    insert(QStringLiteral("rayon"), 16);
    insert(QStringLiteral("rayonPetit"), 12);
    insert(QStringLiteral("duree"), dureeFondu);
    insert(QStringLiteral("sombre"), controleur.sombre());
    poser(m_arrivee);

    m_fondu.setDuration(dureeFondu);
    m_fondu.setStartValue(0.0);
    m_fondu.setEndValue(1.0);
    m_fondu.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_fondu, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& t) { melanger(t.toDouble()); });
    connect(&controleur, &ThemeControleur::changed, this, &PaletteTheme::suivre);
}

PaletteTheme* PaletteTheme::create(QQmlEngine*, QJSEngine*)
{
    Q_ASSERT(ThemeControleur::instance());
    return new PaletteTheme(*ThemeControleur::instance());
}

void PaletteTheme::suivre()
{
    if (!m_controleur || m_controleur->schema() == m_arrivee) {
        if (m_controleur)
            insert(QStringLiteral("sombre"), m_controleur->sombre());
        return;
    }
    // Un nouveau thème pendant un fondu repart des couleurs affichées à cet instant.
    SchemaCouleurs affiche;
    for (const auto& [nom, role] : SchemaCouleurs::roles())
        affiche.*role = value(QString::fromLatin1(nom)).value<QColor>();
    m_depart = affiche;
    m_arrivee = m_controleur->schema();
    insert(QStringLiteral("sombre"), m_controleur->sombre());
    m_fondu.stop();
    m_fondu.start();
}

void PaletteTheme::poser(const SchemaCouleurs& schema)
{
    for (const auto& [nom, role] : SchemaCouleurs::roles())
        insert(QString::fromLatin1(nom), schema.*role);
}

void PaletteTheme::melanger(double t)
{
    for (const auto& [nom, role] : SchemaCouleurs::roles())
        insert(QString::fromLatin1(nom), melange(m_depart.*role, m_arrivee.*role, t));
}
