// Les lecteurs des préférences rangées sur cette machine : la liste des zones, les options de
// tickets d'une zone, les préréglages reçus du compte, les options retenues du générateur. Un
// fichier de préférences abîmé (écrit à la main, coupé par une coupure de courant) doit se lire
// sans faute, et ce qui se lit doit se réécrire puis se relire à l'identique. Le premier octet
// choisit le lecteur.

#include "entree.h"
#include "exiger.h"

#include "account/lecture_reponses.h"
#include "sites/routeur.h"
#include "vouchers/options_ticket.h"
#include "vouchers/reglages_generation.h"

#include <QJsonDocument>

namespace {

void listeDesZones(const QByteArray& texte)
{
    const QList<Routeur> zones = routeursDepuisTexte(texte);
    EXIGER(routeursDepuisTexte(texteDesRouteurs(zones)) == zones);
}

void optionsTicket(const QByteArray& texte)
{
    const std::optional<OptionsTicket> options =
        OptionsTicket::fromJson(nlohmann::json::parse(texte.begin(), texte.end(), nullptr, false));
    if (!options)
        return;
    options->couleurAccent();
    EXIGER(OptionsTicket::fromJson(nlohmann::json(options->toJson())) == options);
}

void preReglages(const QByteArray& texte)
{
    const std::optional<TableChoix> table = compte::tableChoixDe(texte.toStdString());
    if (!table)
        return;
    nlohmann::ordered_json objet = nlohmann::ordered_json::object();
    for (const auto& [libelle, valeur] : *table)
        objet[libelle.toStdString()] = valeur.toStdString();
    EXIGER(compte::tableChoixDe(objet.dump()) == table);
}

// Lues comme le fait le magasin des préférences : un texte qui n'est pas un objet n'en donne
// aucun.
void reglagesGeneration(const QByteArray& texte)
{
    const ReglagesGeneration reglages =
        ReglagesGeneration::depuisJson(QJsonDocument::fromJson(texte).object());
    EXIGER(reglages.longueur >= ReglagesGeneration::longueurMin &&
           reglages.longueur <= ReglagesGeneration::longueurMax);
    EXIGER(reglages.type >= 0 && reglages.type <= ReglagesGeneration::typeMax);
    EXIGER(reglages.prefixe == reglages.prefixe.trimmed());
    const QByteArray relu = QJsonDocument(reglages.versJson()).toJson(QJsonDocument::Compact);
    EXIGER(ReglagesGeneration::depuisJson(QJsonDocument::fromJson(relu).object()) == reglages);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const fuzz::Entree entree{donnees, taille};
    switch (entree.choix() % 4) {
    case 0:
        listeDesZones(entree.reste());
        break;
    case 1:
        optionsTicket(entree.reste());
        break;
    case 2:
        preReglages(entree.reste());
        break;
    default:
        reglagesGeneration(entree.reste());
        break;
    }
    return 0;
}
