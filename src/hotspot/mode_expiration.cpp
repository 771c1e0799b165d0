#include "mode_expiration.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<ExpMode, QStringView>, 5> codes = {{
    {ExpMode::aucun, u"0"},
    {ExpMode::supprimer, u"rem"},
    {ExpMode::avertir, u"ntf"},
    {ExpMode::supprimerEtEnregistrer, u"remc"},
    {ExpMode::avertirEtEnregistrer, u"ntfc"},
}};

} // namespace

QString expModeCode(ExpMode mode)
{
    for (const auto& [m, code] : codes) {
        if (m == mode)
            return code.toString();
    }
    return QStringLiteral("0");
}

ExpMode expModeFrom(const QString& code)
{
    const QString t = code.trimmed();
    for (const auto& [mode, c] : codes) {
        if (c == t)
            return mode;
    }
    return ExpMode::aucun;
}
