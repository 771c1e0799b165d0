#include "formats.h"

#include <QStringList>

#include <array>
#include <limits>

namespace {

constexpr qint64 plusGrand = std::numeric_limits<qint64>::max();
constexpr qint64 plusPetit = std::numeric_limits<qint64>::min();

constexpr qint64 secondesParJour = 86400;
constexpr qint64 secondesParHeure = 3600;
constexpr qint64 secondesParMinute = 60;

qint64 sommeSaturee(qint64 a, qint64 b)
{
    qint64 somme = 0;
    if (__builtin_add_overflow(a, b, &somme))
        return a < 0 ? plusPetit : plusGrand;
    return somme;
}

qint64 produitSature(qint64 a, qint64 b)
{
    qint64 produit = 0;
    if (__builtin_mul_overflow(a, b, &produit))
        return (a < 0) != (b < 0) ? plusPetit : plusGrand;
    return produit;
}

// Une suite de chiffres ASCII, bornée au plus grand entier plutôt que de déborder.
qint64 lireChiffres(QStringView chiffres)
{
    qint64 n = 0;
    for (const QChar c : chiffres) {
        const int chiffre = c.unicode() - u'0';
        if (n > (plusGrand - chiffre) / 10)
            return plusGrand;
        n = n * 10 + chiffre;
    }
    return n;
}

bool queDesChiffres(QStringView texte)
{
    if (texte.isEmpty())
        return false;
    for (const QChar c : texte) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Des chiffres ASCII de largeur fixe ; -1 quand ce n'en sont pas.
int nombreFixe(QStringView chiffres)
{
    return queDesChiffres(chiffres) ? int(lireChiffres(chiffres)) : -1;
}

// Un morceau de la forme horloge : un entier décimal signé, blancs autour permis ; 0 sinon.
qint64 morceauHorloge(QStringView morceau)
{
    morceau = morceau.trimmed();
    const bool negatif = morceau.startsWith(u'-');
    if (negatif || morceau.startsWith(u'+'))
        morceau = morceau.sliced(1);
    if (!queDesChiffres(morceau))
        return 0;
    const qint64 n = lireChiffres(morceau);
    return negatif ? -n : n;
}

qint64 valeurUnite(QChar unite)
{
    switch (unite.toLower().unicode()) {
    case u'w':
        return 7 * secondesParJour;
    case u'd':
        return secondesParJour;
    case u'h':
        return secondesParHeure;
    case u'm':
        return secondesParMinute;
    default:
        return 1;
    }
}

struct Parties {
    qint64 jours;
    qint64 heures;
    qint64 minutes;
};

Parties parties(qint64 secondes)
{
    return {secondes / secondesParJour, (secondes % secondesParJour) / secondesParHeure,
            (secondes % secondesParHeure) / secondesParMinute};
}

QString nombreEtMot(qint64 n, const char* unSeul, const char* plusieurs)
{
    return n == 1 ? QString::fromUtf8(unSeul) : QString::number(n) + QString::fromUtf8(plusieurs);
}

// Entre le nombre et l'unité, des espaces seulement : un saut de ligne ou une tabulation
// s'échapperaient dans le script du forfait, qui ne se relirait plus en volume.
const QRegularExpression& formeVolume()
{
    static const QRegularExpression forme(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]+) *([kmgKMG]?)")));
    return forme;
}

qint64 facteurVolume(QStringView unite)
{
    if (unite.isEmpty())
        return 1;
    switch (unite.front().toLower().unicode()) {
    case u'g':
        return 1024 * 1024 * 1024;
    case u'm':
        return 1024 * 1024;
    default:
        return 1024;
    }
}

// « 1d12h » : chaque nombre suivi de son unité, le reste ignoré.
qint64 sommeDesGroupes(QStringView texte)
{
    static const QRegularExpression groupe(QStringLiteral("([0-9]+)\\s*([smhdwSMHDW])"));
    qint64 total = 0;
    for (auto it = groupe.globalMatch(texte); it.hasNext();) {
        const auto m = it.next();
        total = sommeSaturee(total, produitSature(lireChiffres(m.capturedView(1)),
                                                  valeurUnite(m.capturedView(2).front())));
    }
    return total;
}

// Rien, ou seulement des groupes à unité : ce qui peut précéder l'horloge.
const QRegularExpression& formeGroupes()
{
    static const QRegularExpression forme(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\s*[0-9]+\\s*[smhdwSMHDW])*\\s*")));
    return forme;
}

bool estChiffre(QChar c) { return c >= u'0' && c <= u'9'; }

// Le début de l'horloge : le nombre (signé, entouré de blancs) qui précède le premier « : ».
qsizetype debutDeLHorloge(const QString& texte)
{
    qsizetype debut = texte.indexOf(u':');
    while (debut > 0 && (estChiffre(texte.at(debut - 1)) || texte.at(debut - 1).isSpace()))
        --debut;
    if (debut > 0 && (texte.at(debut - 1) == u'-' || texte.at(debut - 1) == u'+'))
        --debut;
    return debut;
}

} // namespace

qint64 dureeEnSecondes(const QString& texte)
{
    const QString t = texte.trimmed();
    if (t.isEmpty())
        return 0;

    if (t.contains(u':')) {
        // RouterOS 6 écrit « 6w6d18:33:07 » : des groupes à unité, puis l'horloge des heures.
        const qsizetype debutHorloge = debutDeLHorloge(t);
        const QStringView avant = QStringView(t).first(debutHorloge);
        const QList<QStringView> morceaux = QStringView(t).sliced(debutHorloge).split(u':');
        if (formeGroupes().match(avant).hasMatch()) {
            const qint64 groupes = avant.isEmpty() ? 0 : sommeDesGroupes(avant);
            if (morceaux.size() == 3) {
                return sommeSaturee(
                    groupes,
                    sommeSaturee(
                        sommeSaturee(produitSature(morceauHorloge(morceaux[0]), secondesParHeure),
                                     produitSature(morceauHorloge(morceaux[1]), secondesParMinute)),
                        morceauHorloge(morceaux[2])));
            }
            if (morceaux.size() == 2) {
                return sommeSaturee(groupes, sommeSaturee(produitSature(morceauHorloge(morceaux[0]),
                                                                        secondesParMinute),
                                                          morceauHorloge(morceaux[1])));
            }
        }
    }
    return sommeDesGroupes(t);
}

bool dureeNulle(const QString& texte) { return dureeEnSecondes(texte) <= 0; }

QString dureeLisible(const QString& texte)
{
    const qint64 s = dureeEnSecondes(texte);
    if (s < 1)
        return {};
    const auto [jours, heures, minutes] = parties(s);
    if (jours >= 7 && jours % 7 == 0 && heures == 0 && minutes == 0)
        return nombreEtMot(jours / 7, "1 semaine", " semaines");
    if (jours >= 1) {
        const QString j = nombreEtMot(jours, "1 jour", " jours");
        return heures >= 1 ? j + u' ' + QString::number(heures) + QStringLiteral(" h") : j;
    }
    if (heures >= 1 && minutes >= 1)
        return QString::number(heures) + QStringLiteral(" h ") + QString::number(minutes);
    if (heures >= 1)
        return nombreEtMot(heures, "1 heure", " heures");
    if (minutes >= 1)
        return nombreEtMot(minutes, "1 minute", " minutes");
    return nombreEtMot(s, "1 seconde", " secondes");
}

QString secondesEnDuree(qint64 secondes)
{
    if (secondes < 1)
        return {};
    const auto [jours, heures, minutes] = parties(secondes);
    QString texte;
    if (jours)
        texte += QString::number(jours) + u'd';
    if (heures)
        texte += QString::number(heures) + u'h';
    if (minutes)
        texte += QString::number(minutes) + u'm';
    return texte.isEmpty() ? QString::number(secondes) + u's' : texte;
}

QString validiteCourte(const QString& texte)
{
    const qint64 s = dureeEnSecondes(texte);
    if (s < 1)
        return {};
    const auto [jours, heures, minutes] = parties(s);
    QString court;
    if (jours >= 1)
        court += QString::number(jours) + u'j';
    if (heures >= 1)
        court += QString::number(heures) + u'h';
    if (jours == 0 && heures == 0 && minutes >= 1)
        court += QString::number(minutes) + u'm';
    return court;
}

QString volumeEnOctets(const QString& texte)
{
    const QString t = texte.trimmed();
    if (t.isEmpty())
        return {};
    const auto m = formeVolume().match(t);
    if (!m.hasMatch())
        return t;
    return QString::number(
        produitSature(lireChiffres(m.capturedView(1)), facteurVolume(m.capturedView(2))));
}

QString volumeLisible(const QString& texte)
{
    if (texte.isEmpty())
        return {};
    const auto m = formeVolume().match(texte.trimmed());
    if (!m.hasMatch())
        return texte;
    const QStringView unite = m.capturedView(2);
    // Le singulier pour un seul octet, même écrit « 01 » : les chiffres restent tels quels.
    const char* mot = lireChiffres(m.capturedView(1)) == 1 ? " octet" : " octets";
    if (!unite.isEmpty()) {
        const char16_t u = unite.front().toLower().unicode();
        mot = u == u'g' ? " Go" : u == u'm' ? " Mo" : " Ko";
    }
    return m.captured(1) + QString::fromLatin1(mot);
}

QString volumeSain(const QString& texte)
{
    const QString t = texte.trimmed();
    return formeVolume().match(t).hasMatch() ? t : QString();
}

QString debitLisible(const QString& texte)
{
    if (texte.isEmpty())
        return QStringLiteral("Sans limite de débit");
    QStringList sens = texte.split(u'/');
    if (sens.size() != 2)
        return texte;
    for (QString& s : sens)
        s.replace(u'k', QStringLiteral(" Kb/s")).replace(u'M', QStringLiteral(" Mb/s"));
    return sens[1] + QStringLiteral(" en réception, ") + sens[0] + QStringLiteral(" en envoi");
}

QString vitesseLisible(const QString& texte)
{
    if (texte.isEmpty())
        return {};
    return texte.section(u' ', 0, 0).replace(u'/', QStringLiteral(" / "));
}

std::optional<QDateTime> expirationDe(const QString& texte)
{
    const QString t = texte.trimmed();
    if (t.size() < 19)
        return std::nullopt;

    if (t[4] == u'-' && t[7] == u'-')
        return lireDateIso(QStringView(t).first(10), QStringView(t).sliced(11, 8));

    const auto m = formatRouterOs().match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const int mois = numeroMois(m.capturedView(1));
    if (mois == 0)
        return std::nullopt;
    return dateHeureLocale(
        QDate(m.capturedView(3).toInt(), mois, m.capturedView(2).toInt()),
        QTime(m.capturedView(4).toInt(), m.capturedView(5).toInt(), m.capturedView(6).toInt()));
}

std::optional<QDateTime> dateHeureLocale(QDate jour, QTime heure)
{
    if (!jour.isValid() || !heure.isValid())
        return std::nullopt;
    const QDateTime d(jour, heure);
    if (d.isValid())
        return d;
    return jour.startOfDay().addMSecs(heure.msecsSinceStartOfDay());
}

std::optional<QDateTime> lireDateIso(QStringView date, QStringView heure)
{
    if (const auto champs = champsDateIso(date, heure)) {
        if (auto d = dateHeureLocale(champs->jour, champs->heure))
            return d;
    }
    const QDateTime d =
        QDateTime::fromString(date.toString() + u'T' + heure.toString(), Qt::ISODate);
    if (d.isValid())
        return d.toLocalTime();
    return dateHeureLocale(QDate::fromString(date.toString(), Qt::ISODate),
                           QTime::fromString(heure.toString(), Qt::ISODate));
}

std::optional<HeureMurale> champsDateIso(QStringView date, QStringView heure)
{
    // Lue sans l'analyseur général : c'est la forme de toutes les ventes, et une zone en garde
    // des dizaines de milliers.
    if (date.size() != 10 || heure.size() != 8 || date[4] != u'-' || date[7] != u'-' ||
        heure[2] != u':' || heure[5] != u':')
        return std::nullopt;
    const int annee = nombreFixe(date.first(4));
    const int mois = nombreFixe(date.sliced(5, 2));
    const int jour = nombreFixe(date.sliced(8, 2));
    const int h = nombreFixe(heure.first(2));
    const int m = nombreFixe(heure.sliced(3, 2));
    const int s = nombreFixe(heure.sliced(6, 2));
    if (annee < 0 || mois < 0 || jour < 0 || h < 0 || m < 0 || s < 0)
        return std::nullopt;
    return HeureMurale(QDate(annee, mois, jour), QTime(h, m, s));
}

int numeroMois(QStringView abreviation)
{
    static constexpr std::array<QStringView, 12> mois = {
        u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
        u"jul", u"aug", u"sep", u"oct", u"nov", u"dec",
    };
    const QString minuscule = abreviation.toString().toLower();
    for (qsizetype i = 0; i < qsizetype(mois.size()); ++i) {
        if (mois[i] == minuscule)
            return int(i) + 1;
    }
    return 0;
}

const QRegularExpression& formatRouterOs()
{
    static const QRegularExpression forme(
        QStringLiteral("^([a-z]{3})/([0-9]{2})/([0-9]{4}) ([0-9]{2}):([0-9]{2}):([0-9]{2})"),
        QRegularExpression::CaseInsensitiveOption);
    return forme;
}

QString deuxChiffres(int n) { return QString::number(n).rightJustified(2, u'0'); }
