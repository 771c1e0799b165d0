#include "vente.h"

#include "formats.h"

#include <QRegularExpression>
#include <QVarLengthArray>

namespace {

std::optional<HeureMurale> dateDeLaVente(QStringView date, QStringView heure,
                                         CalendrierLocal& calendrier)
{
    if (const auto champs = champsDateIso(date, heure)) {
        if (auto d = calendrier.heureMurale(champs->jour, champs->heure))
            return d;
    }
    // L'ancienne forme avant les lectures générales, qu'elle ferait toutes échouer une à une :
    // c'est celle de toutes les ventes d'un routeur d'avant 7.10.
    if (auto d = dateAncienne(date, heure, calendrier))
        return d;
    if (const auto d = lireDateIso(date, heure))
        return HeureMurale(*d);
    const QDateTime seule = QDateTime::fromString(date.toString(), Qt::ISODate);
    if (seule.isValid())
        return HeureMurale(seule);
    // Un jour dont minuit tombe dans un passage à l'heure d'été commence un peu plus tard.
    const QDate jour = QDate::fromString(date.toString(), Qt::ISODate);
    if (jour.isValid())
        return HeureMurale(jour.startOfDay());
    return std::nullopt;
}

// Les champs du nom, en vues sur lui : seuls ceux que l'on garde deviendront des textes, et une
// zone lit des dizaines de milliers de ventes à chaque rafraîchissement.
QVarLengthArray<QStringView, 10> champsDuNom(QStringView nom)
{
    static constexpr QStringView separateur = u"-|-";
    QVarLengthArray<QStringView, 10> champs;
    qsizetype debut = 0;
    for (qsizetype fin = nom.indexOf(separateur); fin >= 0;
         debut = fin + separateur.size(), fin = nom.indexOf(separateur, debut))
        champs.append(nom.sliced(debut, fin - debut));
    champs.append(nom.sliced(debut));
    return champs;
}

} // namespace

std::optional<Vente> Vente::depuisScript(const Ligne& entree)
{
    CalendrierLocal calendrier;
    return depuisScript(entree, calendrier);
}

std::optional<Vente> Vente::depuisScript(const Ligne& entree, CalendrierLocal& calendrier)
{
    const QString nom = entree.valeur(u"name");
    const auto champs = champsDuNom(nom);
    if (champs.size() < 8)
        return std::nullopt;
    const auto date = dateDeLaVente(champs[0], champs[1], calendrier);
    if (!date)
        return std::nullopt;
    Vente v;
    v.date = *date;
    v.utilisateur = champs[2].toString();
    v.prix = champs[3].toInt();
    v.adresse = champs[4].toString();
    v.mac = champs[5].toString();
    v.validite = champs[6].toString();
    v.forfait = champs[7].toString();
    if (champs.size() >= 9)
        v.commentaire = champs[8].toString();
    v.id = entree.valeur(u".id");
    return v;
}

std::optional<HeureMurale> dateAncienne(QStringView date, QStringView heure,
                                        CalendrierLocal& calendrier)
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
    const QList<QStringView> morceaux = heure.split(u':');
    const int h = morceaux[0].toInt();
    const int minute = morceaux.size() > 1 ? morceaux[1].toInt() : 0;
    return calendrier.heureMurale(QDate(m.capturedView(3).toInt(), mois, m.capturedView(2).toInt()),
                                  QTime(h, minute));
}
