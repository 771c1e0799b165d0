#include "cles_mois.h"

QString cleMoisVente(QDate date)
{
    return QString::number(date.month()).rightJustified(2, u'0') + QString::number(date.year());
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
    // Pile de requête de RouterOS : le commentaire, puis chaque mois, réunis par « ou », le
    // tout joint au commentaire par « et ».
    QStringList mots{QStringLiteral("?comment=mikhmon")};
    if (cles.isEmpty())
        return mots;
    for (const QString& cle : cles)
        mots.append(QStringLiteral("?owner=") + cle);
    for (qsizetype i = 1; i < cles.size(); ++i)
        mots.append(QStringLiteral("?#|"));
    mots.append(QStringLiteral("?#&"));
    return mots;
}
