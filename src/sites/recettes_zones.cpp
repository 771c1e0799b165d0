#include "recettes_zones.h"

#include "app/tache.h"
#include "hotspot/formats.h"
#include "sales/archive_ventes.h"

#include <QPointer>

namespace {

QVariantMap chiffres(qint64 aujourdhui, qint64 septJours, qint64 mois)
{
    return {{QStringLiteral("aujourdhui"), double(aujourdhui)},
            {QStringLiteral("septJours"), double(septJours)},
            {QStringLiteral("mois"), double(mois)}};
}

} // namespace

RecettesZones::RecettesZones(QObject* parent)
    : QObject(parent)
{
}

void RecettesZones::recharger() { lancerTache(relire()); }

QCoro::Task<> RecettesZones::relire()
{
    ArchiveVentes* archive = ArchiveVentes::instance();
    if (!archive || !archive->ouverte())
        co_return;
    QPointer<RecettesZones> garde(this);
    const quint64 numero = ++m_numero;
    const QDateTime maintenant = QDateTime::currentDateTime();
    try {
        const TotauxArchive totaux = co_await archive->totaux(maintenant);
        if (garde && numero == m_numero)
            ranger(totaux, maintenant);
    } catch (const std::exception& e) {
        qWarning("Recettes des zones illisibles : %s", e.what());
    }
}

void RecettesZones::ranger(const TotauxArchive& totaux, const QDateTime& maintenant)
{
    QVariantMap parZone;
    for (const TotauxZoneArchive& z : totaux.zones) {
        QVariantMap zone = chiffres(z.aujourdhui, z.septJours, z.mois);
        zone.insert(QStringLiteral("lecture"), texteLecture(z.derniereLecture, maintenant));
        parZone.insert(z.zone, zone);
    }
    const QVariantMap ensemble = chiffres(totaux.aujourdhui, totaux.septJours, totaux.mois);
    if (ensemble == m_ensemble && parZone == m_parZone)
        return;
    m_ensemble = ensemble;
    m_parZone = parZone;
    emit changees();
}

QString RecettesZones::texteLecture(const QDateTime& lecture, const QDateTime& maintenant)
{
    if (!lecture.isValid())
        return {};
    const QDateTime locale = lecture.toLocalTime();
    const QString heure =
        deuxChiffres(locale.time().hour()) + u'h' + deuxChiffres(locale.time().minute());
    const qint64 jours = locale.date().daysTo(maintenant.toLocalTime().date());
    if (jours == 0)
        return QStringLiteral("aujourd'hui à ") + heure;
    if (jours == 1)
        return QStringLiteral("hier à ") + heure;
    const QDate d = locale.date();
    return QStringLiteral("le ") + deuxChiffres(d.day()) + u'/' + deuxChiffres(d.month()) +
           (d.year() == maintenant.toLocalTime().date().year() ? QString()
                                                               : u'/' + QString::number(d.year())) +
           QStringLiteral(" à ") + heure;
}
