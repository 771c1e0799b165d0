#include "vente.h"

#include "formats.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

std::optional<QDateTime> dateDeLaVente(const QString& date, const QString& heure)
{
    if (const auto d = lireDateIso(date, heure))
        return d;
    const QDateTime seule = QDateTime::fromString(date, Qt::ISODate);
    if (seule.isValid())
        return seule.toLocalTime();
    // Un jour dont minuit tombe dans un passage à l'heure d'été commence un peu plus tard.
    const QDate jour = QDate::fromString(date, Qt::ISODate);
    if (jour.isValid())
        return jour.startOfDay();
    return dateAncienne(date, heure);
}

} // namespace

std::optional<Vente> Vente::depuisScript(const Ligne& entree)
{
    const QStringList champs = entree.valeur(u"name").split(QStringLiteral("-|-"));
    if (champs.size() < 8)
        return std::nullopt;
    const auto date = dateDeLaVente(champs[0], champs[1]);
    if (!date)
        return std::nullopt;
    Vente v;
    v.date = *date;
    v.utilisateur = champs[2];
    v.prix = champs[3].toInt();
    v.adresse = champs[4];
    v.mac = champs[5];
    v.validite = champs[6];
    v.forfait = champs[7];
    if (champs.size() >= 9)
        v.commentaire = champs[8];
    v.id = entree.valeur(u".id");
    return v;
}

std::optional<QDateTime> dateAncienne(const QString& date, const QString& heure)
{
    static const QRegularExpression forme(
        QRegularExpression::anchoredPattern(QStringLiteral("([a-z]{3})/([0-9]{2})/([0-9]{4})")),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = forme.match(date.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int mois = numeroMois(m.capturedView(1));
    if (mois == 0)
        return std::nullopt;
    const QList<QStringView> morceaux = QStringView(heure).split(u':');
    const int h = morceaux[0].toInt();
    const int minute = morceaux.size() > 1 ? morceaux[1].toInt() : 0;
    return dateHeureLocale(QDate(m.capturedView(3).toInt(), mois, m.capturedView(2).toInt()),
                           QTime(h, minute));
}
