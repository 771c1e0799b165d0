#include "heure_murale.h"

HeureMurale::HeureMurale(const QDateTime& instant)
{
    const QDateTime local = instant.toLocalTime();
    jour = local.date();
    heure = local.time();
}

QString HeureMurale::texteIso() const
{
    const QString date = jour.toString(Qt::ISODate);
    if (date.isEmpty())
        return {};
    return date + u'T' + heure.toString(Qt::ISODate);
}
