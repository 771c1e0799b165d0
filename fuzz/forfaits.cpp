// Le lecteur d'un profil du hotspot en forfait : les attributs que le routeur donne, un par ligne
// (nom, débit, partage, temps de connexion, puis le script de connexion, qui porte les
// métadonnées et s'étend jusqu'à la fin de l'entrée).

#include "entree.h"
#include "exiger.h"

#include "hotspot/forfait.h"
#include "hotspot/scripts.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QStringList lignes = fuzz::Entree{donnees, taille}.lignes();
    const Ligne profil{{QStringLiteral(".id"), QStringLiteral("*1")},
                       {QStringLiteral("name"), lignes.value(0)},
                       {QStringLiteral("rate-limit"), lignes.value(1)},
                       {QStringLiteral("shared-users"), lignes.value(2)},
                       {QStringLiteral("session-timeout"), lignes.value(3)},
                       {QStringLiteral("on-login"), lignes.mid(4).join(u'\n')}};
    const Forfait lu = Forfait::depuisRouteur(profil);
    lu.validiteLisible();
    lu.dureeMaxLisible();
    lu.volumeMaxLisible();

    // Le script que l'éditeur réécrirait pour ce forfait rend les mêmes métadonnées.
    const QString script = scriptOnLogin(lu.expMode, lu.nom, lu.prix, lu.prix, lu.validite,
                                         lu.verrouMac, lu.volumeMax);
    if (script.isEmpty())
        return 0;
    Ligne reecrit;
    for (const auto& [nom, valeur] : profil.attributs())
        reecrit.ajouter(nom, nom == u"on-login" ? script : valeur);
    const Forfait relu = Forfait::depuisRouteur(reecrit);
    EXIGER(relu.expMode == lu.expMode);
    EXIGER(relu.prix == lu.prix);
    EXIGER(relu.validite == lu.validite);
    EXIGER(relu.verrouMac == lu.verrouMac);
    EXIGER(relu.volumeMax == lu.volumeMax);
    if (lu.expMode != ExpMode::aucun)
        scriptSurveillance(lu.expMode, lu.nom);
    return 0;
}
