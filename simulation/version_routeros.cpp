#include "version_routeros.h"

#include <QRegularExpression>

namespace {

const std::pair<qint64, char> unites[] = {
    {604800, 'w'}, {86400, 'd'}, {3600, 'h'}, {60, 'm'}, {1, 's'}};

// Les mois de l'ancienne forme des dates, trois lettres chacun.
const QString abreviationsMois = QStringLiteral("janfebmaraprmayjunjulaugsepoctnovdec");

} // namespace

VersionRouterOs::VersionRouterOs(QString texte)
    : m_texte(std::move(texte))
{
    static const QRegularExpression nombres(QStringLiteral("^(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = nombres.match(m_texte);
    m_majeur = m.captured(1).toInt();
    m_mineur = m.captured(2).toInt();
}

QString VersionRouterOs::affichee() const
{
    if (m_texte.contains(u' '))
        return m_texte;
    return m_texte + (m_majeur >= 7 ? QStringLiteral(" (stable)") : QStringLiteral(" (long-term)"));
}

bool VersionRouterOs::auMoins(int majeur, int mineur) const
{
    return m_majeur > majeur || (m_majeur == majeur && m_mineur >= mineur);
}

QString VersionRouterOs::date(QDate jour) const
{
    if (datesIso())
        return jour.toString(Qt::ISODate);
    return QStringLiteral("%1/%2/%3")
        .arg(abreviationsMois.mid((jour.month() - 1) * 3, 3))
        .arg(jour.day(), 2, 10, QLatin1Char('0'))
        .arg(jour.year(), 4, 10, QLatin1Char('0'));
}

QString VersionRouterOs::moisJour(QDate jour) const
{
    if (datesIso())
        return jour.toString(QStringLiteral("MM-dd"));
    return date(jour).left(6);
}

QString VersionRouterOs::dateHeure(const QDateTime& instant) const
{
    return date(instant.date()) + u' ' + instant.time().toString(QStringLiteral("HH:mm:ss"));
}

std::optional<QDate> VersionRouterOs::lireDate(const QString& texte)
{
    const QDate iso = QDate::fromString(texte, Qt::ISODate);
    if (iso.isValid())
        return iso;
    static const QRegularExpression ancienne(QStringLiteral("^([a-z]{3})/(\\d{2})/(\\d{4})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = ancienne.match(texte);
    if (!m.hasMatch())
        return std::nullopt;
    const qsizetype rang = abreviationsMois.indexOf(m.captured(1).toLower());
    if (rang < 0 || rang % 3 != 0)
        return std::nullopt;
    const QDate jour(m.captured(3).toInt(), int(rang / 3) + 1, m.captured(2).toInt());
    return jour.isValid() ? std::optional(jour) : std::nullopt;
}

QString dureeRouterOs(qint64 secondes)
{
    if (secondes <= 0)
        return QStringLiteral("0s");
    QString texte;
    for (const auto& [taille, lettre] : unites) {
        if (secondes >= taille) {
            texte += QString::number(secondes / taille) + QLatin1Char(lettre);
            secondes %= taille;
        }
    }
    return texte;
}

std::optional<qint64> lireDuree(const QString& texte)
{
    // La forme de « :put » : des semaines et des jours devant l'heure (« 1w2d03:04:05 »).
    static const QRegularExpression horloge(
        QStringLiteral("^(?:(\\d+)w)?(?:(\\d+)d)?(\\d+):(\\d{1,2}):(\\d{1,2})$"));
    static const QRegularExpression groupes(QStringLiteral("^(?:\\d+[wdhms])+$"));
    static const QRegularExpression groupe(QStringLiteral("(\\d+)([wdhms])"));
    const QString t = texte.trimmed().toLower();
    if (const QRegularExpressionMatch m = horloge.match(t); m.hasMatch())
        return m.captured(1).toLongLong() * 604800 + m.captured(2).toLongLong() * 86400 +
               m.captured(3).toLongLong() * 3600 + m.captured(4).toLongLong() * 60 +
               m.captured(5).toLongLong();
    if (!groupes.match(t).hasMatch())
        return std::nullopt;
    qint64 secondes = 0;
    for (const QRegularExpressionMatch& m : groupe.globalMatch(t)) {
        const QChar lettre = m.captured(2)[0];
        for (const auto& [taille, unite] : unites) {
            if (lettre == QLatin1Char(unite))
                secondes += m.captured(1).toLongLong() * taille;
        }
    }
    return secondes;
}
