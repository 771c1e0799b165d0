#include "ventes.h"

#include "hotspot/formats.h"

#include <array>
#include <cmath>

namespace {

const std::array<const char*, 7> joursCourts = {"Dim", "Lun", "Mar", "Mer", "Jeu", "Ven", "Sam"};
const std::array<const char*, 12> initialesMois = {"J", "F", "M", "A", "M", "J",
                                                   "J", "A", "S", "O", "N", "D"};

bool memeMois(const QDate& a, const QDate& b)
{
    return a.year() == b.year() && a.month() == b.month();
}

// La règle de chaque période, « aujourd'hui » pris une fois par l'appelant.
struct Regle {
    Periode periode;
    QDate aujourdhui;
    // « 7 jours » : strictement après minuit d'il y a six jours du calendrier.
    qint64 debutSemaine;

    Regle(Periode p, const QDate& jour)
        : periode(p)
        , aujourdhui(jour)
        , debutSemaine(HeureMurale(jour.addDays(-6), QTime(0, 0)).cle())
    {
    }

    bool garde(const Vente& v) const
    {
        const QDate jour = v.date.jour;
        switch (periode) {
        case Periode::jour:
            return jour == aujourdhui;
        case Periode::semaine:
            return v.date.cle() > debutSemaine;
        case Periode::mois:
            return memeMois(jour, aujourdhui);
        case Periode::annee:
            return jour.year() == aujourdhui.year();
        }
        return false;
    }
};

} // namespace

QList<Vente> ventesDeLaPeriode(const QList<Vente>& ventes, Periode periode,
                               const QDateTime& maintenant)
{
    const Regle regle(periode, maintenant.date());
    QList<Vente> gardees;
    for (const Vente& v : ventes) {
        if (regle.garde(v))
            gardees.append(v);
    }
    return gardees;
}

QList<Barre> calculerBarres(const QList<Vente>& ventes, Periode periode,
                            const QDateTime& maintenant)
{
    const QDate aujourdhui = maintenant.date();
    QList<Barre> barres;
    switch (periode) {
    case Periode::jour:
        for (int i = 0; i < 8; ++i)
            barres.append({QString::number(3 * i) + u'h', 0});
        break;
    case Periode::semaine:
        for (int i = 0; i < 7; ++i) {
            // dayOfWeek : 1 pour lundi, 7 pour dimanche.
            const int jour = aujourdhui.addDays(i - 6).dayOfWeek() % 7;
            barres.append({QString::fromLatin1(joursCourts[size_t(jour)]), 0});
        }
        break;
    case Periode::mois:
        for (int i = 0; i < (aujourdhui.daysInMonth() + 4) / 5; ++i)
            barres.append({QString::number(5 * i + 1), 0});
        break;
    case Periode::annee:
        for (const char* initiale : initialesMois)
            barres.append({QString::fromLatin1(initiale), 0});
        break;
    }
    for (const Vente& v : ventes) {
        const QDate jour = v.date.jour;
        qsizetype indice = -1;
        switch (periode) {
        case Periode::jour:
            if (jour == aujourdhui)
                indice = v.date.heure.hour() / 3;
            break;
        case Periode::semaine: {
            const qint64 ecart = jour.daysTo(aujourdhui);
            if (ecart >= 0 && ecart < 7)
                indice = 6 - ecart;
            break;
        }
        case Periode::mois:
            if (memeMois(jour, aujourdhui))
                indice = (jour.day() - 1) / 5;
            break;
        case Periode::annee:
            if (jour.year() == aujourdhui.year())
                indice = jour.month() - 1;
            break;
        }
        if (indice >= 0 && indice < barres.size())
            barres[indice].valeur += v.prix;
    }
    return barres;
}

ChiffresVentes chiffresVentes(const QList<Vente>& ventes)
{
    ChiffresVentes c;
    for (const Vente& v : ventes)
        c.encaisse += v.prix;
    c.nombre = int(ventes.size());
    if (c.nombre > 0)
        c.moyenne = qint64(std::llround(double(c.encaisse) / c.nombre));
    return c;
}

QList<Vente> chercherVentes(const QList<Vente>& ventes, const QString& normalise)
{
    QList<Vente> trouvees;
    if (normalise.isEmpty())
        return trouvees;
    // Sans copie en minuscules de chaque champ : 100 000 ventes se parcourent à chaque touche.
    const auto contient = [&normalise](const QString& champ) {
        return champ.contains(normalise, Qt::CaseInsensitive);
    };
    for (const Vente& v : ventes) {
        if (contient(v.utilisateur) || contient(v.forfait) || contient(v.mac) ||
            contient(v.adresse) || contient(v.commentaire))
            trouvees.append(v);
    }
    return trouvees;
}

QString quand(const HeureMurale& date)
{
    const QDate j = date.jour;
    const QTime h = date.heure;
    return deuxChiffres(j.day()) + u'/' + deuxChiffres(j.month()) + QStringLiteral("  ") +
           deuxChiffres(h.hour()) + u'h' + deuxChiffres(h.minute());
}

QString quandLong(const HeureMurale& date)
{
    const QDate j = date.jour;
    const QTime h = date.heure;
    return deuxChiffres(j.day()) + u'/' + deuxChiffres(j.month()) + u'/' +
           QString::number(j.year()) + QStringLiteral(" a ") + deuxChiffres(h.hour()) + u'h' +
           deuxChiffres(h.minute());
}

QDateTime limiteTroisMois(const QDateTime& maintenant)
{
    const QDate jour = maintenant.date();
    // Le premier du mois visé, puis les jours comptés depuis lui : le 31 « février » tombe en
    // mars, comme le veut la règle du débordement.
    const QDate premier = QDate(jour.year(), jour.month(), 1).addMonths(-3);
    return QDateTime(premier.addDays(jour.day() - 1), QTime(0, 0));
}

QList<Vente> ventesANettoyer(const QList<Vente>& ventes, Nettoyage choix,
                             const QDateTime& maintenant)
{
    const QDate aujourdhui = maintenant.date();
    const QDateTime limite = limiteTroisMois(maintenant);
    const qint64 avant = HeureMurale(limite.date(), limite.time()).cle();
    QList<Vente> choisies;
    for (const Vente& v : ventes) {
        // Une vente sans « .id » n'est plus que dans l'archive : le routeur n'a rien à effacer.
        if (v.id.isEmpty())
            continue;
        const QDate jour = v.date.jour;
        bool efface = false;
        switch (choix) {
        case Nettoyage::aujourdhui:
            efface = jour == aujourdhui;
            break;
        case Nettoyage::mois:
            efface = memeMois(jour, aujourdhui);
            break;
        case Nettoyage::plusDeTroisMois:
            efface = v.date.cle() < avant;
            break;
        case Nettoyage::tout:
            efface = true;
            break;
        }
        if (efface)
            choisies.append(v);
    }
    return choisies;
}

QString libelleNettoyage(Nettoyage choix)
{
    switch (choix) {
    case Nettoyage::aujourdhui:
        return QStringLiteral("les ventes d'aujourd'hui");
    case Nettoyage::mois:
        return QStringLiteral("les ventes de ce mois");
    case Nettoyage::plusDeTroisMois:
        return QStringLiteral("les ventes de plus de 3 mois");
    case Nettoyage::tout:
        return QStringLiteral("tout l'historique");
    }
    return {};
}
