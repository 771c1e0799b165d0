#include "mode_appareil.h"

#include "routeros_simule.h"

#include <QHash>

namespace ModeAppareil {

const QStringList fonctions{
    QStringLiteral("scheduler"),   QStringLiteral("socks"),   QStringLiteral("fetch"),
    QStringLiteral("pptp"),        QStringLiteral("l2tp"),    QStringLiteral("bandwidth-test"),
    QStringLiteral("traffic-gen"), QStringLiteral("sniffer"), QStringLiteral("ipsec"),
    QStringLiteral("romon"),       QStringLiteral("proxy"),   QStringLiteral("hotspot"),
    QStringLiteral("smb"),         QStringLiteral("email"),   QStringLiteral("zerotier"),
    QStringLiteral("container")};

std::optional<QSet<QString>> fonctionsCoupees(const QString& mode)
{
    // « home » coupe tout ce que le mode peut couper, le planificateur et le hotspot compris.
    static const QHash<QString, QSet<QString>> coupees{
        {QStringLiteral("enterprise"), {QStringLiteral("container")}},
        {QStringLiteral("rose"), {QStringLiteral("traffic-gen")}},
        {QStringLiteral("advanced"), {QStringLiteral("traffic-gen"), QStringLiteral("container")}},
        {QStringLiteral("home"), QSet<QString>(fonctions.cbegin(), fonctions.cend())},
    };
    const auto trouve = coupees.constFind(mode);
    if (trouve == coupees.cend())
        return std::nullopt;
    return *trouve;
}

bool permet(const RouterOsSimule& routeros, QStringView fonction)
{
    const QList<Element> modes = routeros.elements(QStringLiteral("/system/device-mode"));
    if (modes.isEmpty())
        return true;
    const QString drapeau = modes.first().valeur(fonction);
    return drapeau != u"false" && drapeau != u"no";
}

} // namespace ModeAppareil
