// Le lecteur des ventes que le script de connexion enregistre sur le routeur : le nom d'une
// entrée de « /system/script » (neuf champs séparés par « -|- ») sur la première ligne, son
// « .id » sur la deuxième.

#include "entree.h"
#include "exiger.h"

#include "hotspot/vente.h"

#include <QStringList>

#include <algorithm>

namespace {

// Les champs qu'écrirait le script pour cette vente, dans la forme des dates depuis 7.10.
QStringList champsDe(const Vente& vente)
{
    return {vente.date.jour.toString(QStringLiteral("yyyy-MM-dd")),
            vente.date.heure.toString(QStringLiteral("HH:mm:ss")),
            vente.utilisateur,
            QString::number(vente.prix),
            vente.adresse,
            vente.mac,
            vente.validite,
            vente.forfait,
            vente.commentaire};
}

// Un champ qui commence par « |- » ou finit par « -| » se confond avec le séparateur voisin : la
// forme ne peut pas le distinguer, et la réécriture n'est vérifiée que sans eux.
bool separable(const QStringList& champs)
{
    return std::none_of(champs.begin(), champs.end(), [](const QString& champ) {
        return champ.startsWith(QStringLiteral("|-")) || champ.endsWith(QStringLiteral("-|"));
    });
}

bool ecritureFidele(const HeureMurale& date)
{
    // Une année hors de quatre chiffres ou des millisecondes ne s'écrivent pas dans cette forme.
    return date.jour.isValid() && date.jour.year() >= 1 && date.jour.year() <= 9999 &&
           date.heure.isValid() && date.heure.msec() == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QStringList lignes = fuzz::Entree{donnees, taille}.lignes();
    const Ligne entree{{QStringLiteral(".id"), lignes.value(1)},
                       {QStringLiteral("name"), lignes.value(0)}};
    CalendrierLocal calendrier;
    const std::optional<Vente> vente = Vente::depuisScript(entree, calendrier);
    // Le calendrier partagé ne change rien à la lecture.
    EXIGER(Vente::depuisScript(entree) == vente);
    if (!vente)
        return 0;
    EXIGER(vente->date.jour.isValid());
    EXIGER(vente->id == entree.valeur(u".id"));
    const QStringList champs = champsDe(*vente);
    if (!ecritureFidele(vente->date) || !separable(champs))
        return 0;
    // Réécrite puis relue, la vente est la même.
    const Ligne reecrite{{QStringLiteral(".id"), vente->id},
                         {QStringLiteral("name"), champs.join(QStringLiteral("-|-"))}};
    EXIGER(Vente::depuisScript(reecrite, calendrier) == vente);
    return 0;
}
