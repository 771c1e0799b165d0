#include "nouveau_code.h"

namespace {

// Chiffres ASCII seulement : le pavé du verrou n'a que ceux-là, un code en chiffres arabes
// orientaux ou en chiffres pleine chasse ne pourrait jamais y être retapé.
bool estCodeValide(const QString& code)
{
    if (code.size() < 4 || code.size() > 6)
        return false;
    for (const QChar c : code) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Un seul chiffre répété (0000 compris), ou la suite que tout le monde essaie d'abord.
bool estTropFacile(const QString& code)
{
    return code.count(code.front()) == code.size() || code == u"1234";
}

} // namespace

QString erreurNouveauCode(const QString& code, const QString& repetition)
{
    const QString premier = code.trimmed();
    if (!estCodeValide(premier))
        return QStringLiteral("Le code doit avoir 4 a 6 chiffres.");
    if (premier != repetition.trimmed())
        return QStringLiteral("Les deux codes ne sont pas identiques.");
    if (estTropFacile(premier))
        return QStringLiteral("Ce code est trop facile a deviner.");
    return QString();
}
