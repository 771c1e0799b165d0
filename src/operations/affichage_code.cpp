#include "affichage_code.h"

#include "hotspot/commentaires.h"
#include "hotspot/formats.h"

#include <QStringList>

EtatCode etatCode(const Ligne& utilisateur, const QDateTime& maintenant)
{
    const QString commentaire = utilisateur.valeur(u"comment");
    if (ticketNeuf(commentaire) && dureeNulle(utilisateur.valeur(u"uptime")))
        return {QStringLiteral("Jamais utilisé"), QStringLiteral("#F79009")};
    const std::optional<QDateTime> expiration = expirationDe(commentaire);
    if (expiration && *expiration < maintenant)
        return {QStringLiteral("Expiré"), QStringLiteral("#F63D68")};
    if (!expiration)
        return {QStringLiteral("En service"), QStringLiteral("#12B76A")};
    return {QStringLiteral("Expiré le ") + dateCourte(*expiration), QStringLiteral("#12B76A")};
}

QString detailCode(const Ligne& utilisateur, const QMap<QString, Forfait>& profils)
{
    QStringList morceaux;
    const QString limite = utilisateur.valeur(u"limit-uptime");
    if (const QString duree = dureeLisible(limite); !limite.isEmpty() && !duree.isEmpty())
        morceaux.append(duree);
    const auto forfait = profils.constFind(utilisateur.valeur(u"profile"));
    if (forfait != profils.cend() && forfait->prix > 0)
        morceaux.append(QString::number(forfait->prix) + QStringLiteral(" F"));
    return morceaux.join(QStringLiteral("  ·  "));
}

QString dateCourte(const QDateTime& date)
{
    return deuxChiffres(date.date().day()) + u'/' + deuxChiffres(date.date().month()) +
           QStringLiteral(" a ") + deuxChiffres(date.time().hour()) + u'h' +
           deuxChiffres(date.time().minute());
}
