#include "forfait.h"

#include "formats.h"
#include "scripts.h"

#include <QStringList>

Forfait Forfait::depuisRouteur(const Ligne& profil)
{
    Forfait f;
    f.id = profil.valeur(u".id");
    f.nom = profil.valeur(u"name");
    f.rateLimit = profil.valeur(u"rate-limit");
    const QString partage = profil.valeur(u"shared-users");
    if (!partage.isEmpty())
        f.sharedUsers = partage;
    f.dureeMax = profil.valeur(u"session-timeout");

    // Les métadonnées se lisent par position entre les virgules ; les scripts d'autres outils
    // n'ont pas de volume et leur septième morceau est déjà leur propre code, que `volumeSain`
    // écarte. La validité est rendue telle que l'éditeur l'a reçue, hors de son littéral, et sans
    // les blancs de bord qu'un échappement (« \20 ») y aurait mis : l'éditeur ne les réécrirait
    // pas.
    const QStringList morceaux = profil.valeur(u"on-login").split(u',');
    const auto morceau = [&](qsizetype i) {
        return i < morceaux.size() ? morceaux[i].trimmed() : QString();
    };
    f.expMode = expModeFrom(morceau(1));
    f.prix = morceau(2).toInt();
    f.validite = litteralRouterOs(morceau(3)).trimmed();
    f.verrouMac = morceau(6).toLower() == u"enable";
    f.volumeMax = volumeSain(morceau(7));
    return f;
}

QString Forfait::validiteLisible() const { return dureeLisible(validite); }

QString Forfait::dureeMaxLisible() const { return dureeLisible(dureeMax); }

QString Forfait::volumeMaxLisible() const { return volumeLisible(volumeMax); }
