#include "comptes_simules.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;
using Reponse = ComptesSimules::Reponse;

QString qt(const std::string& texte) { return QString::fromStdString(texte); }

// Comme « $d['nom'] ?? '' » : un membre absent ou qui n'est pas un texte vaut "".
QString membre(const Json& corps, const char* nom)
{
    const auto valeur = corps.find(nom);
    return valeur != corps.end() && valeur->is_string() ? qt(valeur->get<std::string>())
                                                        : QString();
}

Reponse refus(const char* message, int statut = 200)
{
    return {statut, Json{{"ok", false}, {"message", message}}};
}

Reponse accord(Json membres = Json::object())
{
    Json corps{{"ok", true}};
    corps.update(membres);
    return {200, corps};
}

Json tableau(const QList<Json>& elements)
{
    Json resultat = Json::array();
    for (const Json& element : elements)
        resultat.push_back(element);
    return resultat;
}

bool adresseValide(const QString& email) { return email.contains(u'@') && email.contains(u'.'); }

QString nouveauCode()
{
    return QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10,
                                    QLatin1Char('0'));
}

QString nouveauJeton()
{
    QByteArray octets(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(octets.data()),
                                          octets.size() / 4);
    return QString::fromLatin1(octets.toHex());
}

// Un code ne sert qu'une fois.
bool consommer(std::optional<QString>& attendu, const QString& recu)
{
    if (!attendu || *attendu != recu)
        return false;
    attendu.reset();
    return true;
}

} // namespace

ComptesSimules::ComptesSimules(QObject* parent)
    : QObject(parent)
    , m_reglages(Json{
          {"tickets_max", 1000},
          {"durees", Json{{"30 minutes", "30m"},
                          {"1 heure", "1h"},
                          {"1 jour", "1d"},
                          {"1 semaine", "7d"},
                          {"1 mois", "30d"}}},
          {"vitesses", Json{{"Lente", "512k/1M"}, {"Normale", "1M/3M"}, {"Sans limite", ""}}},
      })
{
}

ComptesSimules::Reponse ComptesSimules::traiter(const QString& action, const QByteArray& texte)
{
    static const QHash<QString, Action> actions{
        {QStringLiteral("inscription"), &ComptesSimules::inscription},
        {QStringLiteral("verifier"), &ComptesSimules::verifier},
        {QStringLiteral("connexion"), &ComptesSimules::connexion},
        {QStringLiteral("oublie"), &ComptesSimules::oublie},
        {QStringLiteral("reinitialiser"), &ComptesSimules::reinitialiser},
        {QStringLiteral("annonce"), &ComptesSimules::annonce},
    };
    static const QHash<QString, ActionSession> actionsSession{
        {QStringLiteral("zones_lire"), &ComptesSimules::zonesLire},
        {QStringLiteral("zones_ecrire"), &ComptesSimules::zonesEcrire},
        {QStringLiteral("zone_effacer"), &ComptesSimules::zoneEffacer},
        {QStringLiteral("vendeurs_lire"), &ComptesSimules::vendeursLire},
        {QStringLiteral("vendeur_ajouter"), &ComptesSimules::vendeurAjouter},
        {QStringLiteral("vendeur_retirer"), &ComptesSimules::vendeurRetirer},
        {QStringLiteral("partage_liste"), &ComptesSimules::partageListe},
        {QStringLiteral("partage_ajouter"), &ComptesSimules::partageAjouter},
        {QStringLiteral("partage_retirer"), &ComptesSimules::partageRetirer},
        {QStringLiteral("code_pin"), &ComptesSimules::codePin},
        {QStringLiteral("verifier_pin"), &ComptesSimules::verifierPin},
    };

    const Json corps = Json::parse(texte.begin(), texte.end(), nullptr, false);
    if (!corps.is_object())
        return refus("Requête illisible.", 400);
    if (const auto action_ = actions.find(action); action_ != actions.end())
        return (this->*action_.value())(corps);
    const auto actionSession = actionsSession.find(action);
    if (actionSession == actionsSession.end())
        return refus("Action inconnue.", 400);
    const std::optional<QString> email = emailDeSession(membre(corps, "jeton"));
    if (!email)
        return refus("Session expirée. Reconnectez-vous.", 401);
    return (this->*actionSession.value())(m_comptes[*email], corps);
}

std::optional<QString> ComptesSimules::emailDeSession(const QString& jeton) const
{
    const auto session = m_sessions.constFind(jeton);
    if (session == m_sessions.constEnd() || !m_comptes.contains(session.value()))
        return std::nullopt;
    return session.value();
}

ComptesSimules::Reponse ComptesSimules::inscription(const Json& corps)
{
    const QString email = membre(corps, "email");
    const QString motDePasse = membre(corps, "mot_de_passe");
    if (!adresseValide(email))
        return refus("Adresse email invalide.", 400);
    if (motDePasse.size() < 6)
        return refus("Le mot de passe doit faire au moins 6 caractères.", 400);
    if (membre(corps, "nom").isEmpty() || membre(corps, "prenom").isEmpty())
        return refus("Nom et prénom obligatoires.", 400);
    if (m_comptes.value(email).actif)
        return refus("Un compte existe déjà avec cette adresse.");
    Compte compte{email, motDePasse, membre(corps, "prenom"), membre(corps, "nom"),
                  membre(corps, "whatsapp")};
    compte.codeInscription = envoyerCode(email, QStringLiteral("Votre code d'activation Vantrel"));
    m_comptes.insert(email, compte);
    return accord({{"message", "Un code d'activation vient d'être envoyé."}});
}

ComptesSimules::Reponse ComptesSimules::verifier(const Json& corps)
{
    const QString email = membre(corps, "email");
    const auto compte = m_comptes.find(email);
    if (compte == m_comptes.end() || compte->actif ||
        !consommer(compte->codeInscription, membre(corps, "code")))
        return refus("Code incorrect ou expiré.");
    compte->actif = true;
    return connecter(*compte, "Compte activé. Bienvenue !");
}

ComptesSimules::Reponse ComptesSimules::connexion(const Json& corps)
{
    const auto compte = m_comptes.constFind(membre(corps, "email"));
    if (compte == m_comptes.constEnd() || compte->motDePasse != membre(corps, "mot_de_passe"))
        return refus("Email ou mot de passe incorrect.");
    if (!compte->actif)
        return refus("Compte non activé : entrez le code reçu par email.");
    return connecter(*compte, "Connexion réussie.");
}

ComptesSimules::Reponse ComptesSimules::connecter(const Compte& compte, const char* message)
{
    const QString jeton = nouveauJeton();
    m_sessions.insert(jeton, compte.email);
    return accord({{"jeton", jeton.toStdString()}, {"message", message}, {"reglages", m_reglages}});
}

// La réponse ne dit pas si le compte existe.
ComptesSimules::Reponse ComptesSimules::oublie(const Json& corps)
{
    const auto compte = m_comptes.find(membre(corps, "email"));
    if (compte != m_comptes.end() && compte->actif)
        compte->codeMotDePasse =
            envoyerCode(compte->email, QStringLiteral("Nouveau mot de passe Vantrel"));
    return accord({{"message", "Si un compte existe pour cette adresse, un code lui a été "
                               "envoyé."}});
}

ComptesSimules::Reponse ComptesSimules::reinitialiser(const Json& corps)
{
    const auto compte = m_comptes.find(membre(corps, "email"));
    const QString motDePasse = membre(corps, "mot_de_passe");
    if (motDePasse.size() < 6)
        return refus("Le mot de passe doit faire au moins 6 caractères.", 400);
    if (compte == m_comptes.end() || !consommer(compte->codeMotDePasse, membre(corps, "code")))
        return refus("Code incorrect ou expiré.");
    compte->motDePasse = motDePasse;
    return accord({{"message", "Mot de passe modifié."}});
}

ComptesSimules::Reponse ComptesSimules::annonce(const Json&)
{
    return accord({{"annonces", m_annonces}});
}

ComptesSimules::Reponse ComptesSimules::zonesLire(Compte& compte, const Json&)
{
    return accord({{"zones", tableau(zonesDe(compte.email))}});
}

// Une zone nouvelle appartient à qui l'envoie ; une zone connue est remplacée par qui y a
// accès, et laissée telle quelle sinon.
ComptesSimules::Reponse ComptesSimules::zonesEcrire(Compte& compte, const Json& corps)
{
    const auto zones = corps.find("zones");
    if (zones == corps.end() || !zones->is_array())
        return refus("Zones illisibles.", 400);
    for (const Json& objet : *zones) {
        if (!objet.is_object() || membre(objet, "reference").isEmpty())
            return refus("Zones illisibles.", 400);
    }
    for (const Json& objet : *zones) {
        const QString reference = membre(objet, "reference");
        Zone* existante = zone(reference);
        if (!existante)
            m_zones.append({reference, compte.email, objet, {}, {}});
        else if (existante->proprietaire == compte.email ||
                 existante->partages.contains(compte.email))
            existante->objet = objet;
    }
    return accord();
}

// Le propriétaire efface la zone ; un invité ne fait que la quitter.
ComptesSimules::Reponse ComptesSimules::zoneEffacer(Compte& compte, const Json& corps)
{
    const QString reference = membre(corps, "reference");
    Zone* trouvee = zone(reference);
    if (trouvee && trouvee->proprietaire == compte.email)
        m_zones.removeIf([&](const Zone& z) { return z.reference == reference; });
    else if (trouvee)
        trouvee->partages.removeAll(compte.email);
    return accord();
}

ComptesSimules::Reponse ComptesSimules::vendeursLire(Compte& compte, const Json& corps)
{
    const Zone* trouvee = zoneAccessible(compte, corps);
    if (!trouvee)
        return refus("Zone introuvable.", 404);
    return accord({{"vendeurs", tableau(trouvee->vendeurs)}});
}

ComptesSimules::Reponse ComptesSimules::vendeurAjouter(Compte& compte, const Json& corps)
{
    Zone* trouvee = zoneAccessible(compte, corps);
    if (!trouvee)
        return refus("Zone introuvable.", 404);
    const QString nom = membre(corps, "nom").trimmed();
    if (nom.isEmpty())
        return refus("Le nom du vendeur est obligatoire.", 400);
    if (vendeursDe(trouvee->reference).contains(nom))
        return refus("Ce vendeur existe déjà.");
    trouvee->vendeurs.append(
        Json{{"nom", nom.toStdString()}, {"telephone", membre(corps, "telephone").toStdString()}});
    return accord();
}

ComptesSimules::Reponse ComptesSimules::vendeurRetirer(Compte& compte, const Json& corps)
{
    Zone* trouvee = zoneAccessible(compte, corps);
    if (!trouvee)
        return refus("Zone introuvable.", 404);
    const std::string nom = membre(corps, "nom").toStdString();
    trouvee->vendeurs.removeIf([&](const Json& vendeur) { return vendeur.at("nom") == nom; });
    return accord();
}

ComptesSimules::Reponse ComptesSimules::partageListe(Compte& compte, const Json& corps)
{
    const Zone* trouvee = zoneAccessible(compte, corps);
    if (!trouvee)
        return refus("Zone introuvable.", 404);
    Json partages = Json::array();
    for (const QString& email : trouvee->partages)
        partages.push_back(Json{{"email", email.toStdString()}, {"inscrit", estInscrit(email)}});
    return accord(
        {{"proprietaire", trouvee->proprietaire == compte.email}, {"partages", partages}});
}

ComptesSimules::Reponse ComptesSimules::partageAjouter(Compte& compte, const Json& corps)
{
    Zone* trouvee = zoneAccessible(compte, corps);
    if (!trouvee)
        return refus("Zone introuvable.", 404);
    if (trouvee->proprietaire != compte.email)
        return refus("Seul le propriétaire peut partager cette zone.", 403);
    const QString email = membre(corps, "email");
    if (!adresseValide(email))
        return refus("Adresse email invalide.", 400);
    if (email == compte.email)
        return refus("C'est l'adresse de votre propre compte.");
    if (trouvee->partages.contains(email))
        return refus("Cette personne a déjà accès à la zone.");
    trouvee->partages.append(email);
    m_courriers.append({email, QStringLiteral("Une zone Vantrel vous est partagée"), {}});
    emit courrierEnvoye(m_courriers.last());
    if (estInscrit(email))
        return accord({{"message", "Accès accordé."}});
    return accord({{"message", "Invitation envoyée : l'accès sera actif dès son inscription."}});
}

// Le propriétaire retire qui il veut ; un invité ne peut retirer que lui-même.
ComptesSimules::Reponse ComptesSimules::partageRetirer(Compte& compte, const Json& corps)
{
    Zone* trouvee = zoneAccessible(compte, corps);
    if (!trouvee)
        return refus("Zone introuvable.", 404);
    const QString email = membre(corps, "email");
    if (trouvee->proprietaire != compte.email && email != compte.email)
        return refus("Seul le propriétaire peut retirer un accès.", 403);
    trouvee->partages.removeAll(email);
    return accord();
}

ComptesSimules::Reponse ComptesSimules::codePin(Compte& compte, const Json&)
{
    compte.codePin = envoyerCode(compte.email, QStringLiteral("Effacer le code d'ouverture"));
    return accord({{"message", "Code envoyé."}});
}

ComptesSimules::Reponse ComptesSimules::verifierPin(Compte& compte, const Json& corps)
{
    if (!consommer(compte.codePin, membre(corps, "code")))
        return refus("Code incorrect ou expiré.");
    return accord();
}

void ComptesSimules::creerCompte(const QString& email, const QString& motDePasse,
                                 const QString& prenom, const QString& nom)
{
    Compte compte{email, motDePasse, prenom, nom, QStringLiteral("+22790000000")};
    compte.actif = true;
    m_comptes.insert(email, compte);
}

void ComptesSimules::ajouterZone(const QString& proprietaire, const Json& objet)
{
    m_zones.append({membre(objet, "reference"), proprietaire, objet, {}, {}});
}

void ComptesSimules::partager(const QString& reference, const QString& email)
{
    if (Zone* trouvee = zone(reference))
        trouvee->partages.append(email);
}

QList<Json> ComptesSimules::zonesDe(const QString& email) const
{
    QList<Json> zones;
    for (const Zone& z : m_zones) {
        if (z.proprietaire == email || z.partages.contains(email))
            zones.append(z.objet);
    }
    return zones;
}

QStringList ComptesSimules::vendeursDe(const QString& reference) const
{
    QStringList noms;
    for (const Zone& z : m_zones) {
        if (z.reference != reference)
            continue;
        for (const Json& vendeur : z.vendeurs)
            noms.append(membre(vendeur, "nom"));
    }
    return noms;
}

std::optional<QString> ComptesSimules::dernierCode(const QString& email) const
{
    for (auto courrier = m_courriers.crbegin(); courrier != m_courriers.crend(); ++courrier) {
        if (courrier->destinataire == email && !courrier->code.isEmpty())
            return courrier->code;
    }
    return std::nullopt;
}

QString ComptesSimules::envoyerCode(const QString& email, const QString& objet)
{
    const QString code = nouveauCode();
    m_courriers.append({email, objet, code});
    emit courrierEnvoye(m_courriers.last());
    return code;
}

ComptesSimules::Zone* ComptesSimules::zone(const QString& reference)
{
    const auto trouvee = std::find_if(m_zones.begin(), m_zones.end(),
                                      [&](const Zone& z) { return z.reference == reference; });
    return trouvee == m_zones.end() ? nullptr : &*trouvee;
}

ComptesSimules::Zone* ComptesSimules::zoneAccessible(const Compte& compte, const Json& corps)
{
    Zone* trouvee = zone(membre(corps, "reference"));
    if (!trouvee ||
        (trouvee->proprietaire != compte.email && !trouvee->partages.contains(compte.email)))
        return nullptr;
    return trouvee;
}

bool ComptesSimules::estInscrit(const QString& email) const { return m_comptes.value(email).actif; }
