#include "reponses_relais.h"

namespace relais {

namespace {

// Une valeur de ligne en texte : null devient vide, un nombre ou un booléen son écriture JSON.
QString valeurTexte(const Json& valeur)
{
    if (valeur.is_null())
        return {};
    if (valeur.is_string())
        return QString::fromStdString(valeur.get<std::string>());
    return QString::fromStdString(valeur.dump());
}

// Une date et une heure ISO 8601, en heure locale ; rien pour un texte qui n'en est pas une,
// une date seule comprise (Qt la lirait comme minuit).
std::optional<QDateTime> dateHeure(const QString& texte)
{
    if (!texte.contains(u'T'))
        return std::nullopt;
    const QDateTime lue = QDateTime::fromString(texte, Qt::ISODate);
    if (!lue.isValid())
        return std::nullopt;
    return lue.toLocalTime();
}

} // namespace

QString texte(const Json& reponse, const char* nom)
{
    const auto it = reponse.find(nom);
    return it != reponse.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                  : QString();
}

bool vrai(const Json& reponse, const char* nom)
{
    const auto it = reponse.find(nom);
    return it != reponse.end() && it->is_boolean() && it->get<bool>();
}

Resultat lignesDe(const Json& objet)
{
    Resultat lignes;
    const auto it = objet.find("lignes");
    if (it == objet.end() || !it->is_array())
        return lignes;
    for (const Json& rangee : *it) {
        Ligne ligne;
        if (rangee.is_object()) {
            for (const auto& [nom, valeur] : rangee.items())
                ligne.ajouter(QString::fromStdString(nom), valeurTexte(valeur));
        }
        lignes.append(ligne);
    }
    return lignes;
}

QList<ReponsePhrase> reponsesDe(const Json& reponse)
{
    QList<ReponsePhrase> resultats;
    const auto it = reponse.find("resultats");
    if (it == reponse.end() || !it->is_array())
        return resultats;
    for (const Json& entree : *it) {
        if (entree.is_object() && vrai(entree, "ok"))
            resultats.append({lignesDe(entree), QString()});
        else
            resultats.append(
                {std::nullopt, entree.is_object() ? texte(entree, "message") : QString()});
    }
    return resultats;
}

std::optional<EtatDistant> etatDe(const Json& reponse)
{
    const auto adresse = reponse.find("adresse_vpn");
    if (adresse == reponse.end() || !adresse->is_string())
        return std::nullopt;
    EtatDistant etat;
    etat.adresseVpn = QString::fromStdString(adresse->get<std::string>());
    etat.enLigne = vrai(reponse, "en_ligne");
    etat.derniereLiaison = dateHeure(texte(reponse, "derniere_liaison"));
    return etat;
}

} // namespace relais
