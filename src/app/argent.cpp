#include "argent.h"

#include <algorithm>
#include <cmath>
#include <limits>

QString argent(double montant)
{
    if (!std::isfinite(montant))
        return QStringLiteral("0");
    constexpr double borne = static_cast<double>(std::numeric_limits<qint64>::max() / 2);
    const double arrondi = std::round(std::clamp(montant, -borne, borne));
    const qint64 entier = static_cast<qint64>(arrondi);

    const QString chiffres = QString::number(entier < 0 ? -entier : entier);
    QString texte;
    texte.reserve(chiffres.size() + chiffres.size() / 3 + 1);
    for (qsizetype i = 0; i < chiffres.size(); ++i) {
        if (i > 0 && (chiffres.size() - i) % 3 == 0)
            texte.append(u' ');
        texte.append(chiffres.at(i));
    }
    return entier < 0 ? u'-' + texte : texte;
}

QString kilo(double valeur)
{
    if (!std::isfinite(valeur))
        return QStringLiteral("0");
    if (valeur < 1000)
        return QString::number(std::round(valeur), 'f', 0);
    const double milliers = valeur / 1000;
    const bool rond = std::fmod(valeur, 1000) == 0;
    return QString::number(milliers, 'f', rond ? 0 : 1) + u'k';
}
