// Les valeurs que le routeur écrit et que l'application relit : durées, volumes, débits, dates
// (les deux formes de RouterOS), commentaires des tickets, noms de lots et des vendeurs, littéraux
// des scripts. Le premier octet choisit le lecteur ; le reste est le texte lu.

#include "entree.h"
#include "exiger.h"

#include "hotspot/calendrier_local.h"
#include "hotspot/commentaires.h"
#include "hotspot/formats.h"
#include "hotspot/scripts.h"
#include "hotspot/vente.h"
#include "operations/lot.h"
#include "sellers/fiches_vendeurs.h"

#include <QLocale>
#include <QRandomGenerator>

namespace {

bool queDesChiffres(const QString& texte)
{
    return !texte.isEmpty() &&
           std::all_of(texte.begin(), texte.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// La forme de RouterOS 6 : « 6w6d18:33:07 », semaines et jours puis l'horloge.
QString formeAncienne(qint64 secondes)
{
    QString texte;
    if (const qint64 semaines = secondes / 604800)
        texte += QString::number(semaines) + u'w';
    if (const qint64 jours = secondes % 604800 / 86400)
        texte += QString::number(jours) + u'd';
    return texte + QStringLiteral("%1:%2:%3")
                       .arg(secondes % 86400 / 3600, 2, 10, QLatin1Char('0'))
                       .arg(secondes % 3600 / 60, 2, 10, QLatin1Char('0'))
                       .arg(secondes % 60, 2, 10, QLatin1Char('0'));
}

void durees(const QString& texte)
{
    const qint64 secondes = dureeEnSecondes(texte);
    const QString ecrite = secondesEnDuree(secondes);
    EXIGER(ecrite.isEmpty() == (secondes < 1));
    // Relue, la durée écrite redonne la même, à la minute près dès qu'il y en a une.
    if (secondes >= 1)
        EXIGER(dureeEnSecondes(ecrite) == (secondes >= 60 ? secondes - secondes % 60 : secondes));
    EXIGER(dureeLisible(texte).isEmpty() == (secondes < 1));
    validiteCourte(texte);
    // Les deux formes de RouterOS disent la même durée.
    if (secondes >= 0 && secondes < (qint64(1) << 50))
        EXIGER(dureeEnSecondes(formeAncienne(secondes)) == secondes);
}

void volumes(const QString& texte)
{
    const QString sain = volumeSain(texte);
    volumeLisible(texte);
    if (sain.isEmpty())
        return;
    EXIGER(sain == texte.trimmed());
    // Un volume se convertit en octets, qui sont eux-mêmes un volume, le même.
    const QString octets = volumeEnOctets(sain);
    EXIGER(queDesChiffres(octets));
    EXIGER(volumeEnOctets(octets) == octets);
    EXIGER(volumeSain(octets) == octets);
}

void debits(const QString& texte)
{
    debitLisible(texte);
    vitesseLisible(texte);
}

// Une date lue se réécrit dans chacune des deux formes du routeur et se relit à l'identique.
void expirations(const QString& texte)
{
    const std::optional<QDateTime> lue = expirationDe(texte);
    if (!lue)
        return;
    EXIGER(lue->isValid());
    // À la seconde : l'analyseur général de Qt, dernier recours, lit aussi une fraction
    // (« 02:59,08 », des minutes décimales), que les deux formes n'écrivent pas.
    const QDateTime seconde = lue->addMSecs(-lue->time().msec());
    const QString iso = lue->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXIGER(expirationDe(iso) == seconde);
    const QString ancienne =
        QLocale::c().toString(*lue, QStringLiteral("MMM/dd/yyyy HH:mm:ss")).toLower();
    EXIGER(expirationDe(ancienne) == seconde);
    // Ce qui suit la date (le nom du lot) n'y change rien.
    EXIGER(expirationDe(iso + QStringLiteral("|Lot A")) == seconde);
}

void datesIso(const QStringList& lignes)
{
    const QString date = lignes.value(0);
    const QString heure = lignes.value(1);
    lireDateIso(date, heure);
    const std::optional<HeureMurale> champs = champsDateIso(date, heure);
    if (!champs || !champs->jour.isValid() || !champs->heure.isValid())
        return;
    EXIGER(champsDateIso(champs->jour.toString(QStringLiteral("yyyy-MM-dd")),
                         champs->heure.toString(QStringLiteral("HH:mm:ss"))) == champs);
}

void datesAnciennes(const QStringList& lignes)
{
    CalendrierLocal calendrier;
    const std::optional<HeureMurale> lue =
        dateAncienne(lignes.value(0), lignes.value(1), calendrier);
    if (!lue)
        return;
    EXIGER(lue->jour.isValid() && lue->heure.isValid());
    // À la minute : c'est la précision de cette forme.
    const QString date = QLocale::c().toString(lue->jour, QStringLiteral("MMM/dd/yyyy"));
    const QString heure = lue->heure.toString(QStringLiteral("HH:mm"));
    EXIGER(dateAncienne(date, heure, calendrier) == lue);
}

void commentaires(const QString& texte)
{
    ticketNeuf(texte);
    const QString lot = lotDe(texte);
    EXIGER(lot == lot.trimmed());
    // Le commentaire qu'écrit le générateur rend son lot, réduit aux caractères gardés.
    QRandomGenerator aleas(7);
    const QString neuf = commentaireNeuf(texte, aleas, QDate(2024, 5, 17));
    EXIGER(ticketNeuf(neuf));
    const QString garde = lotDe(neuf);
    EXIGER(!garde.contains(u'-') && !garde.contains(u'|'));
    EXIGER(lotDe(QStringLiteral("2024-05-24 10:20:30|") + garde) == garde);
}

// Le lot sur la première ligne, les vendeurs sur les suivantes.
void vendeurs(const QStringList& lignes)
{
    const QString lot = lignes.value(0);
    const QStringList noms = lignes.mid(1);
    const std::optional<LotDecoupe> decoupe = decouperLot(lot, noms);
    if (!decoupe)
        return;
    EXIGER(!decoupe->vendeur.isEmpty());
    EXIGER(lot.trimmed().toUpper().startsWith(decoupe->vendeur));
    if (decoupe->montant)
        EXIGER(decoupe->montant->endsWith(u'F'));
}

void litteraux(const QString& texte)
{
    const QString echappe = echapperRouterOs(texte);
    EXIGER(litteralRouterOs(echappe) == texte);
    // Rien dans un littéral échappé ne ferme la chaîne ni ne coupe la commande.
    for (qsizetype i = 0; i < echappe.size(); ++i) {
        EXIGER(echappe[i].unicode() >= 0x20);
        if (echappe[i] == u'"' || echappe[i] == u'$')
            EXIGER(i > 0 && echappe[i - 1] == u'\\');
    }
    litteralRouterOs(texte);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const fuzz::Entree entree{donnees, taille};
    switch (entree.choix() % 9) {
    case 0:
        durees(entree.texte());
        break;
    case 1:
        volumes(entree.texte());
        break;
    case 2:
        debits(entree.texte());
        break;
    case 3:
        expirations(entree.texte());
        break;
    case 4:
        datesIso(entree.lignes());
        break;
    case 5:
        datesAnciennes(entree.lignes());
        break;
    case 6:
        commentaires(entree.texte());
        break;
    case 7:
        vendeurs(entree.lignes());
        break;
    default:
        litteraux(entree.texte());
        break;
    }
    return 0;
}
