#include "infos_routeur.h"

#include "routeros_commands.h"

#include <QPointer>

QCoro::Task<InfosRouteur> lireInfos(RouterOsClient* client)
{
    QPointer<RouterOsClient> garde(client);
    const Ligne ressource = co_await RouterOsCommands::systemResource(client);
    InfosRouteur infos;
    infos.carte = ressource.valeur(u"board-name");
    infos.version = ressource.valeur(u"version");
    if (!garde)
        co_return infos;
    try {
        const Resultat carte = co_await client->query(QStringLiteral("/system/routerboard/print"));
        if (!carte.isEmpty())
            infos.serie = carte.first().valeur(u"serial-number");
    } catch (const std::exception&) {
        infos.serie.clear();
    }
    co_return infos;
}
