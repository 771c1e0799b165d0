// Les lecteurs des réponses du service de comptes et du relais : un corps JSON tel que le
// service l'enverrait (ou un serveur cassé, ou un intermédiaire qui ment). Aucun lecteur ne doit
// lever, quel que soit le JSON ; une zone lue se réécrit et se relit à l'identique.

#include "exiger.h"

#include "account/lecture_reponses.h"
#include "account/refus_compte.h"
#include "account/zone_serveur.h"
#include "remote/reponses_relais.h"

#include <cstddef>
#include <cstdint>

namespace {

using Json = nlohmann::ordered_json;

void zones(const Json& reponse)
{
    const std::optional<Json> tableau = compte::tableauDe(reponse, "zones");
    if (!tableau)
        return;
    for (const Json& objet : *tableau) {
        const std::optional<ZoneServeur> lue = depuisServeur(objet);
        if (!lue)
            continue;
        EXIGER(lue->zone.port >= 1 && lue->zone.port <= 65535);
        const std::optional<ZoneServeur> relue =
            depuisServeur(versServeur(lue->zone, lue->reglages.value_or(QString())));
        EXIGER(relue && relue->zone == lue->zone);
        EXIGER(relue->reglages == lue->reglages.value_or(QString()));
    }
}

void fiches(const Json& reponse)
{
    for (const char* membre : {"annonces", "vendeurs"}) {
        if (const std::optional<Json> tableau = compte::tableauDe(reponse, membre))
            compte::fichesDeTextes(*tableau);
    }
}

void reglagesDuCompte(const Json& reponse)
{
    const auto reglages = reponse.find("reglages");
    if (reglages == reponse.end() || !reglages->is_object())
        return;
    if (const auto max = reglages->find("tickets_max"); max != reglages->end()) {
        if (const std::optional<int> plafond = compte::plafondLu(*max))
            EXIGER(*plafond >= 0);
    }
    // Les préréglages sont rangés tels quels, puis relus à chaque écran.
    for (const char* membre : {"durees", "vitesses"}) {
        const auto table = reglages->find(membre);
        if (table != reglages->end() && table->is_object())
            EXIGER(compte::tableChoixDe(table->dump()).has_value());
    }
}

void reponsesDuRelais(const Json& reponse)
{
    relais::lignesDe(reponse);
    relais::reponsesDe(reponse);
    if (const std::optional<EtatDistant> etat = relais::etatDe(reponse)) {
        if (etat->derniereLiaison)
            EXIGER(etat->derniereLiaison->isValid());
    }
    relais::texte(reponse, "message");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const char* debut = reinterpret_cast<const char*>(donnees);
    // Comme l'appel au service : un corps qui n'est pas du JSON est un refus, sans exception.
    const Json reponse = Json::parse(debut, debut + taille, nullptr, false);
    if (reponse.is_discarded())
        return 0;
    messageOu(reponse, QStringLiteral("Refusé."));
    zones(reponse);
    fiches(reponse);
    reglagesDuCompte(reponse);
    compte::partagesDe(reponse);
    reponsesDuRelais(reponse);
    return 0;
}
