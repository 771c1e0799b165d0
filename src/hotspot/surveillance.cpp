#include "surveillance.h"

#include "scripts.h"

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
