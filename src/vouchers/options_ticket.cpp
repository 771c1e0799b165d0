#include "options_ticket.h"

#include "app/lecture_json.h"

#include <algorithm>

std::optional<OptionsTicket> OptionsTicket::fromJson(const nlohmann::json& objet)
{
    if (!objet.is_object())
        return std::nullopt;
    OptionsTicket o;
    int modele = static_cast<int>(ModeleTicket::elegant);
    const bool lisible =
        lireEntier(objet, "modele", modele) && lireBooleen(objet, "zone", o.afficherZone) &&
        lireBooleen(objet, "forfait", o.afficherForfait) &&
        lireBooleen(objet, "duree", o.afficherDuree) &&
        lireBooleen(objet, "validite", o.afficherValidite) &&
        lireBooleen(objet, "prix", o.afficherPrix) &&
        lireBooleen(objet, "tel", o.afficherTelephone) && lireTexte(objet, "pied", o.piedDePage) &&
        lireEntier(objet, "couleur", o.couleurIndex) &&
        lireBooleen(objet, "logo", o.afficherLogo) &&
        lireBooleen(objet, "coul", o.impressionCouleur) && lireBooleen(objet, "qr", o.codeQr) &&
        lireTexte(objet, "portail", o.adressePortail);
    if (!lisible)
        return std::nullopt;
    o.modele = modeleDepuisIndex(modele);
    return o;
}

nlohmann::ordered_json OptionsTicket::toJson() const
{
    nlohmann::ordered_json objet;
    objet["modele"] = static_cast<int>(modele);
    objet["zone"] = afficherZone;
    objet["forfait"] = afficherForfait;
    objet["duree"] = afficherDuree;
    objet["validite"] = afficherValidite;
    objet["prix"] = afficherPrix;
    objet["tel"] = afficherTelephone;
    objet["pied"] = texteJson(piedDePage);
    objet["couleur"] = couleurIndex;
    objet["logo"] = afficherLogo;
    objet["coul"] = impressionCouleur;
    if (codeQr)
        objet["qr"] = true;
    if (!adressePortail.isEmpty())
        objet["portail"] = texteJson(adressePortail);
    return objet;
}

OptionsTicket OptionsTicket::copie(const ChangementsOptions& c) const
{
    OptionsTicket o = *this;
    o.modele = c.modele.value_or(modele);
    o.afficherZone = c.afficherZone.value_or(afficherZone);
    o.afficherForfait = c.afficherForfait.value_or(afficherForfait);
    o.afficherDuree = c.afficherDuree.value_or(afficherDuree);
    o.afficherValidite = c.afficherValidite.value_or(afficherValidite);
    o.afficherPrix = c.afficherPrix.value_or(afficherPrix);
    o.afficherTelephone = c.afficherTelephone.value_or(afficherTelephone);
    o.piedDePage = c.piedDePage.value_or(piedDePage);
    o.couleurIndex = c.couleurIndex.value_or(couleurIndex);
    o.afficherLogo = c.afficherLogo.value_or(afficherLogo);
    o.impressionCouleur = c.impressionCouleur.value_or(impressionCouleur);
    o.codeQr = c.codeQr.value_or(codeQr);
    o.adressePortail = c.adressePortail.value_or(adressePortail);
    return o;
}

QRgb OptionsTicket::couleurAccent() const
{
    if (!impressionCouleur)
        return 0xFF000000;
    const int indice = std::clamp(couleurIndex, 0, static_cast<int>(paletteTicket.size()) - 1);
    return paletteTicket[static_cast<std::size_t>(indice)];
}
