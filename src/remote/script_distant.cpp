#include "script_distant.h"

#include "routeur_distant.h"

std::pair<QString, QString> decouperEndpoint(const QString& endpoint)
{
    const qsizetype premier = endpoint.indexOf(u':');
    if (premier < 0)
        return {endpoint, RouteurDistant::portEcoute};
    return {endpoint.left(premier), endpoint.mid(endpoint.lastIndexOf(u':') + 1)};
}

QString construireScript(const PaireWireguard& cles, const Enrolement& enrolement)
{
    const auto [hote, port] = decouperEndpoint(enrolement.endpoint);
    const QString commentaire =
        QStringLiteral("comment=\"") + RouteurDistant::commentaire + QStringLiteral("\"");
    const QStringList lignes{
        QStringLiteral("/interface wireguard"),
        QStringLiteral("remove [find name=\"vantrel\"]"),
        QStringLiteral("add name=vantrel private-key=\"%1\" listen-port=13231 ").arg(cles.privee) +
            commentaire,
        QString(),
        QStringLiteral("/ip address"),
        QStringLiteral("remove [find interface=\"vantrel\"]"),
        QStringLiteral("add address=%1/16 interface=vantrel ").arg(enrolement.adresseVpn) +
            commentaire,
        QString(),
        QStringLiteral("/interface wireguard peers"),
        QStringLiteral("remove [find interface=\"vantrel\"]"),
        QStringLiteral("add interface=vantrel public-key=\"%1\" endpoint-address=%2 "
                       "endpoint-port=%3 allowed-address=%4/32 persistent-keepalive=25s ")
                .arg(enrolement.cleServeur, hote, port, enrolement.serveur) +
            commentaire,
        QString(),
        QStringLiteral("/ip firewall filter"),
        QStringLiteral("remove [find ") + commentaire + QStringLiteral("]"),
        QStringLiteral("add chain=input action=accept src-address=%1 in-interface=vantrel "
                       "place-before=0 ")
                .arg(enrolement.serveur) +
            commentaire,
        QString(),
        QStringLiteral("/ip service"),
        QStringLiteral("set api disabled=no"),
    };
    return lignes.join(u'\n') + u'\n';
}
