#include "surveillance.h"

#include "routeros/routeros_commands.h"
#include "scripts.h"

#include <QPointer>
#include <QRandomGenerator>

namespace {

// Nul besoin d'un tirage sûr : il ne s'agit que d'étaler les passages.
QString tirage(int depuis, int jusquA)
{
    return QString::number(QRandomGenerator::global()->bounded(depuis, jusquA + 1));
}

} // namespace

QString intervalleSurveillance() { return QStringLiteral("00:02:") + tirage(10, 59); }

QString heureDemarrageAleatoire()
{
    return u'0' + tirage(1, 5) + u':' + tirage(10, 59) + u':' + tirage(10, 59);
}

QList<std::pair<QString, QString>> attributsSurveillance(ExpMode mode, const QString& nom)
{
    return {
        {QStringLiteral("name"), nom},
        {QStringLiteral("start-time"), heureDemarrageAleatoire()},
        {QStringLiteral("interval"), intervalleSurveillance()},
        {QStringLiteral("on-event"), scriptSurveillance(mode, nom)},
        {QStringLiteral("disabled"), QStringLiteral("no")},
        {QStringLiteral("comment"), QStringLiteral("Surveillance du forfait ") + nom},
    };
}

QStringList surveillancesDuForfait(const Resultat& planificateurs, const QString& nom)
{
    QStringList ids;
    for (const Ligne& p : planificateurs) {
        if (p.valeur(u"name") == nom)
            ids.append(p.valeur(u".id"));
    }
    return ids;
}

QCoro::Task<> majSurveillance(RouterOsClient* client, ExpMode mode, QString nom)
{
    QPointer<RouterOsClient> garde(client);
    const Resultat planificateurs = co_await RouterOsCommands::schedulers(client);
    const QStringList ids = surveillancesDuForfait(planificateurs, nom);
    const QString menu = QStringLiteral("/system/scheduler");
    if (mode == ExpMode::aucun) {
        for (const QString& id : ids) {
            if (!garde)
                co_return;
            co_await RouterOsCommands::removeById(client, menu, id);
        }
        co_return;
    }
    if (!garde)
        co_return;
    Attributs attributs = attributsSurveillance(mode, nom);
    if (!ids.isEmpty()) {
        co_await RouterOsCommands::setById(client, menu, ids.first(), std::move(attributs));
        co_return;
    }
    RouterOsClient::Requete ajout;
    ajout.attrs = std::move(attributs);
    co_await client->query(menu + QStringLiteral("/add"), std::move(ajout));
}
