#include "cles_mois.h"

#include <QSet>

#include <algorithm>

namespace {

// Le nom d'une vente datée par un routeur récent commence par « 2024-05- » pour mai 2024.
QString debutNomIso(QDate mois)
{
    return mois.toString(QStringLiteral("yyyy-MM-"));
}

// « ?#| » répété : n valeurs de la pile réunies en une.
QString reunir(qsizetype n, QChar operation)
{
    return QStringLiteral("?#") + QString(std::max<qsizetype>(0, n - 1), operation);
}

} // namespace

QString cleMoisVente(QDate date)
{
    return QString::number(date.month()).rightJustified(2, u'0') + QString::number(date.year());
}

QString cleMoisAncienne(QDate date)
{
    static const QStringList mois{"jan", "feb", "mar", "apr", "may", "jun",
                                  "jul", "aug", "sep", "oct", "nov", "dec"};
    return mois[date.month() - 1] + QString::number(date.year());
}

std::optional<QDate> moisDeCle(const QString& cle)
{
    if (cle.size() != 6)
        return std::nullopt;
    bool moisLu = false;
    bool anLu = false;
    const int mois = cle.left(2).toInt(&moisLu);
    const int an = cle.mid(2).toInt(&anLu);
    const QDate premier(an, mois, 1);
    if (!moisLu || !anLu || !premier.isValid())
        return std::nullopt;
    return premier;
}

QStringList clesMoisRecents(int n, QDate aujourdhui)
{
    const QDate premier(aujourdhui.year(), aujourdhui.month(), 1);
    QStringList cles;
    for (int i = 0; i < n; ++i)
        cles.append(cleMoisVente(premier.addMonths(-i)));
    return cles;
}

QStringList whereVentes(const QStringList& cles)
{
    // Pile de requête de RouterOS : le commentaire, puis chaque « owner » possible, réunis par
    // « ou », le tout joint au commentaire par « et ».
    QStringList mots{QStringLiteral("?comment=mikhmon")};
    if (cles.isEmpty())
        return mots;
    QList<QDate> mois;
    QSet<QString> decennies;
    for (const QString& cle : cles) {
        mots.append(QStringLiteral("?owner=") + cle);
        if (const std::optional<QDate> m = moisDeCle(cle)) {
            mots.append(QStringLiteral("?owner=") + cleMoisAncienne(*m));
            mois.append(*m);
            decennies.insert(QString::number(m->year()).left(3));
        }
    }
    qsizetype valeurs = mots.size() - 1;
    if (!mois.isEmpty()) {
        // L'« owner » tronqué ne dit que le jour : il désigne ce jour de tous les mois de la
        // décennie. Le nom, qui commence par la date ISO, borne alors la lecture aux mois voulus,
        // sans relire à chaque rafraîchissement toutes les ventes qu'ont faites ces outils.
        const auto [premier, dernier] = std::minmax_element(mois.cbegin(), mois.cend());
        QStringList prefixes(decennies.cbegin(), decennies.cend());
        prefixes.sort();
        qsizetype tronques = 0;
        for (const QString& prefixe : prefixes) {
            for (int jour = 1; jour <= 31; ++jour) {
                mots.append(QStringLiteral("?owner=") + prefixe + u'-' +
                            QString::number(jour).rightJustified(2, u'0'));
                ++tronques;
            }
        }
        mots.append(reunir(tronques, u'|'));
        // « ~ » vient après les chiffres et « -| » : tout nom du dernier mois est avant.
        mots.append(QStringLiteral("?>name=") + debutNomIso(*premier));
        mots.append(QStringLiteral("?<name=") + debutNomIso(*dernier) + u'~');
        mots.append(QStringLiteral("?#&&"));
        ++valeurs;
    }
    if (valeurs > 1)
        mots.append(reunir(valeurs, u'|'));
    mots.append(QStringLiteral("?#&"));
    return mots;
}
