#pragma once

#include "routeros/ligne.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// La lecture des réponses du script d'accès à distance, à part des appels : ce texte vient du
// réseau, et chaque lecture doit tenir devant n'importe quel JSON (un membre d'un autre type
// se lit comme absent, jamais comme une exception).

// L'état du tunnel d'un routeur vu par le service.
struct EtatDistant {
    QString adresseVpn;
    bool enLigne = false;
    std::optional<QDateTime> derniereLiaison;
};

// La réponse du relais pour une phrase d'un envoi groupé : ses lignes, ou, refusée, le message
// du routeur (vide quand le relais n'en donne pas).
struct ReponsePhrase {
    std::optional<Resultat> lignes;
    QString message;
};

namespace relais {

using Json = nlohmann::ordered_json;

// Le membre s'il est un texte, sinon vide.
QString texte(const Json& reponse, const char* nom);
// Vrai seulement pour le vrai de JSON.
bool vrai(const Json& reponse, const char* nom);
// Les rangées de « lignes » : null devient vide, un nombre ou un booléen son écriture JSON ; une
// rangée qui n'est pas un objet est une ligne vide.
Resultat lignesDe(const Json& objet);
// Les entrées de « resultats », dans l'ordre.
QList<ReponsePhrase> reponsesDe(const Json& reponse);
// Rien sans « adresse_vpn » texte ; la dernière liaison, en heure locale, seulement quand c'est
// une date et une heure ISO 8601.
std::optional<EtatDistant> etatDe(const Json& reponse);

} // namespace relais
