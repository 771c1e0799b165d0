#include "gestion_compte.h"

#include "lecture_reponses.h"

#include <QPointer>

namespace {

using Json = nlohmann::ordered_json;

const QString scriptComptes = QStringLiteral("compte.php");

QString emailNormalise(const QString& email) { return email.trimmed().toLower(); }

std::string utf8(const QString& texte) { return texte.toStdString(); }
QString qt(const std::string& texte) { return QString::fromStdString(texte); }

} // namespace

GestionCompte::GestionCompte(Store& store, AccesService acces, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_acces(std::move(acces))
{
}

QCoro::Task<> GestionCompte::effacer()
{
    m_email.reset();
    QPointer<GestionCompte> garde(this);
    co_await m_store.rangerJeton(QString());
    if (garde)
        incrementerRevision();
}

const TableChoix& GestionCompte::dureesIntegrees()
{
    static const TableChoix table{
        {QStringLiteral("1 heure"), QStringLiteral("1h")},
        {QStringLiteral("2 heures"), QStringLiteral("2h")},
        {QStringLiteral("3 heures"), QStringLiteral("3h")},
        {QStringLiteral("6 heures"), QStringLiteral("6h")},
        {QStringLiteral("12 heures"), QStringLiteral("12h")},
        {QStringLiteral("1 jour"), QStringLiteral("1d")},
        {QStringLiteral("2 jours"), QStringLiteral("2d")},
        {QStringLiteral("3 jours"), QStringLiteral("3d")},
        {QStringLiteral("5 jours"), QStringLiteral("5d")},
        {QStringLiteral("1 semaine"), QStringLiteral("7d")},
        {QStringLiteral("15 jours"), QStringLiteral("15d")},
        {QStringLiteral("1 mois"), QStringLiteral("30d")},
    };
    return table;
}

const TableChoix& GestionCompte::vitessesIntegrees()
{
    static const TableChoix table{
        {QStringLiteral("Lente"), QStringLiteral("512k/1M")},
        {QStringLiteral("Normale"), QStringLiteral("1M/3M")},
        {QStringLiteral("Rapide"), QStringLiteral("2M/10M")},
        {QStringLiteral("Très rapide"), QStringLiteral("5M/20M")},
        {QStringLiteral("Sans limite"), QString()},
    };
    return table;
}

TableChoix GestionCompte::durees() const { return choix(Store::Cle::Durees, dureesIntegrees()); }

TableChoix GestionCompte::vitesses() const
{
    return choix(Store::Cle::Vitesses, vitessesIntegrees());
}

int GestionCompte::ticketsMax() const { return m_store.entier(Store::Cle::TicketsMax); }

TableChoix GestionCompte::choix(Store::Cle cle, const TableChoix& integree) const
{
    const std::optional<QString> texte = m_store.texte(cle);
    if (!texte)
        return integree;
    return compte::tableChoixDe(texte->toStdString()).value_or(integree);
}

QCoro::Task<Json> GestionCompte::appelCompte(QString action, Json corps)
{
    co_return co_await appelService(m_acces, scriptComptes, std::move(action), std::move(corps));
}

Json GestionCompte::corpsAvecJeton() const { return Json{{"jeton", utf8(jeton())}}; }

QCoro::Task<bool> GestionCompte::appelAccepte(QString action, Json corps)
{
    const Json reponse = co_await appelCompte(std::move(action), std::move(corps));
    co_return estAccepte(reponse);
}

QCoro::Task<> GestionCompte::accueillir(Json reponse, QString email)
{
    const auto reglages = reponse.find("reglages");
    if (reglages != reponse.end() && reglages->is_object()) {
        const auto max = reglages->find("tickets_max");
        if (max != reglages->end()) {
            if (const std::optional<int> plafond = compte::plafondLu(*max))
                m_store.ecrireEntier(Store::Cle::TicketsMax, *plafond);
        }
        const auto durees = reglages->find("durees");
        if (durees != reglages->end() && durees->is_object())
            m_store.ecrireTexte(Store::Cle::Durees, qt(durees->dump()));
        const auto vitesses = reglages->find("vitesses");
        if (vitesses != reglages->end() && vitesses->is_object())
            m_store.ecrireTexte(Store::Cle::Vitesses, qt(vitesses->dump()));
    }
    const auto jeton = reponse.find("jeton");
    if (!estAccepte(reponse) || jeton == reponse.end() || !jeton->is_string())
        co_return;
    m_email = emailNormalise(email);
    QPointer<GestionCompte> garde(this);
    co_await m_store.rangerJeton(qt(jeton->get<std::string>()));
    if (garde)
        incrementerRevision();
}

QCoro::Task<Json> GestionCompte::appelAccueilli(QString action, Json corps, QString email)
{
    QPointer<GestionCompte> garde(this);
    Json reponse = co_await appelCompte(std::move(action), std::move(corps));
    if (garde)
        co_await accueillir(reponse, std::move(email));
    co_return reponse;
}

QCoro::Task<Json> GestionCompte::connexion(QString email, QString motDePasse)
{
    Json corps;
    corps["email"] = utf8(emailNormalise(email));
    corps["mot_de_passe"] = utf8(motDePasse);
    co_return co_await appelAccueilli(QStringLiteral("connexion"), std::move(corps),
                                      std::move(email));
}

QCoro::Task<Json> GestionCompte::inscrire(QString email, QString motDePasse, QString nom,
                                          QString prenom, QString whatsapp)
{
    Json corps;
    corps["email"] = utf8(emailNormalise(email));
    corps["mot_de_passe"] = utf8(motDePasse);
    corps["nom"] = utf8(nom.trimmed());
    corps["prenom"] = utf8(prenom.trimmed());
    corps["whatsapp"] = utf8(whatsapp.trimmed());
    co_return co_await appelCompte(QStringLiteral("inscription"), std::move(corps));
}

QCoro::Task<Json> GestionCompte::validerInscription(QString email, QString code)
{
    Json corps;
    corps["email"] = utf8(emailNormalise(email));
    corps["code"] = utf8(code.trimmed());
    co_return co_await appelAccueilli(QStringLiteral("verifier"), std::move(corps),
                                      std::move(email));
}

QCoro::Task<Json> GestionCompte::motDePasseOublie(QString email)
{
    Json corps;
    corps["email"] = utf8(emailNormalise(email));
    co_return co_await appelCompte(QStringLiteral("oublie"), std::move(corps));
}

QCoro::Task<Json> GestionCompte::reinitialiserMotDePasse(QString email, QString code,
                                                         QString motDePasse)
{
    Json corps;
    corps["email"] = utf8(emailNormalise(email));
    corps["code"] = utf8(code.trimmed());
    corps["mot_de_passe"] = utf8(motDePasse);
    co_return co_await appelCompte(QStringLiteral("reinitialiser"), std::move(corps));
}

QCoro::Task<std::optional<QList<Json>>> GestionCompte::zonesDuServeur()
{
    const Json reponse = co_await appelCompte(QStringLiteral("zones_lire"), corpsAvecJeton());
    if (!estAccepte(reponse))
        co_return std::nullopt;
    // Des « zones » qui ne sont pas un tableau ne se lisent pas : comme un refus.
    const std::optional<Json> zones = compte::tableauDe(reponse, "zones");
    if (!zones)
        co_return std::nullopt;
    co_return QList<Json>(zones->begin(), zones->end());
}

QCoro::Task<bool> GestionCompte::envoyerZones(Json zones)
{
    Json corps = corpsAvecJeton();
    corps["zones"] = std::move(zones);
    co_return co_await appelAccepte(QStringLiteral("zones_ecrire"), std::move(corps));
}

QCoro::Task<> GestionCompte::effacerZoneServeur(QString reference)
{
    Json corps = corpsAvecJeton();
    corps["reference"] = utf8(reference);
    co_await appelCompte(QStringLiteral("zone_effacer"), std::move(corps));
}

QCoro::Task<std::optional<QList<Annonce>>> GestionCompte::annonces()
{
    const Json reponse = co_await appelCompte(QStringLiteral("annonce"), Json::object());
    if (!estAccepte(reponse))
        co_return std::nullopt;
    const std::optional<Json> tableau = compte::tableauDe(reponse, "annonces");
    if (!tableau)
        co_return std::nullopt;
    co_return compte::fichesDeTextes(*tableau);
}

QCoro::Task<QList<Vendeur>> GestionCompte::vendeurs(QString reference)
{
    if (!configure()) {
        QList<Vendeur> locaux;
        for (const QString& nom : m_store.vendeursLocaux(reference))
            locaux.append(Vendeur{{QStringLiteral("nom"), nom}});
        co_return locaux;
    }
    const std::optional<QList<Vendeur>> liste = co_await vendeursDuCompte(reference);
    co_return liste.value_or(QList<Vendeur>());
}

QCoro::Task<std::optional<QList<Vendeur>>> GestionCompte::vendeursDuCompte(QString reference)
{
    Json corps = corpsAvecJeton();
    corps["reference"] = utf8(reference);
    const Json reponse = co_await appelCompte(QStringLiteral("vendeurs_lire"), std::move(corps));
    if (!estAccepte(reponse))
        co_return std::nullopt;
    const std::optional<Json> tableau = compte::tableauDe(reponse, "vendeurs");
    if (!tableau)
        co_return std::nullopt;
    co_return compte::fichesDeTextes(*tableau);
}

QCoro::Task<bool> GestionCompte::ajouterVendeur(QString reference, QString nom)
{
    if (!configure()) {
        QStringList noms = m_store.vendeursLocaux(reference);
        if (noms.contains(nom, Qt::CaseInsensitive))
            co_return false;
        noms.append(nom);
        m_store.setVendeursLocaux(reference, noms);
        co_return true;
    }
    Json corps = corpsAvecJeton();
    corps["reference"] = utf8(reference);
    corps["nom"] = utf8(nom);
    corps["telephone"] = "";
    co_return co_await appelAccepte(QStringLiteral("vendeur_ajouter"), std::move(corps));
}

QCoro::Task<bool> GestionCompte::retirerVendeur(QString reference, QString nom)
{
    if (!configure()) {
        QStringList noms = m_store.vendeursLocaux(reference);
        const qsizetype retires = noms.removeIf(
            [&](const QString& n) { return n.compare(nom, Qt::CaseInsensitive) == 0; });
        m_store.setVendeursLocaux(reference, noms);
        co_return retires > 0;
    }
    Json corps = corpsAvecJeton();
    corps["reference"] = utf8(reference);
    corps["nom"] = utf8(nom);
    co_return co_await appelAccepte(QStringLiteral("vendeur_retirer"), std::move(corps));
}

QStringList GestionCompte::vendeursLocauxAProposer(const QString& reference) const
{
    if (!configure() || !sessionOuverte() || m_store.envoiVendeursPropose(reference))
        return {};
    return m_store.vendeursLocaux(reference);
}

void GestionCompte::retenirPropositionVendeurs(const QString& reference)
{
    m_store.setEnvoiVendeursPropose(reference, true);
}

QCoro::Task<bool> GestionCompte::envoyerVendeursLocaux(QString reference)
{
    if (!configure() || !sessionOuverte())
        co_return false;
    // Lue d'abord : un nom déjà au compte serait refusé comme doublon, et l'envoi passerait pour
    // un échec.
    const std::optional<QList<Vendeur>> duCompte = co_await vendeursDuCompte(reference);
    if (!duCompte)
        co_return false;
    QStringList presents;
    for (const Vendeur& v : *duCompte)
        presents.append(v.value(QStringLiteral("nom")));
    // Avec un service configuré, la liste locale ne change plus : aucun écran ne l'écrit.
    const QStringList locaux = m_store.vendeursLocaux(reference);
    for (const QString& nom : locaux) {
        if (presents.contains(nom, Qt::CaseInsensitive))
            continue;
        const bool ajoute = co_await ajouterVendeur(reference, nom);
        if (!ajoute)
            co_return false;
        presents.append(nom);
    }
    m_store.setVendeursLocaux(reference, {});
    co_return true;
}

QCoro::Task<Json> GestionCompte::partagesDeZone(QString reference)
{
    Json corps = corpsAvecJeton();
    corps["reference"] = utf8(reference);
    co_return co_await appelCompte(QStringLiteral("partage_liste"), std::move(corps));
}

QCoro::Task<Json> GestionCompte::partagerZone(QString reference, QString email)
{
    Json corps = corpsAvecJeton();
    corps["reference"] = utf8(reference);
    corps["email"] = utf8(emailNormalise(email));
    co_return co_await appelCompte(QStringLiteral("partage_ajouter"), std::move(corps));
}

QCoro::Task<Json> GestionCompte::retirerPartage(QString reference, QString email)
{
    Json corps = corpsAvecJeton();
    corps["reference"] = utf8(reference);
    corps["email"] = utf8(emailNormalise(email));
    co_return co_await appelCompte(QStringLiteral("partage_retirer"), std::move(corps));
}

QCoro::Task<Json> GestionCompte::demanderCodePin()
{
    co_return co_await appelCompte(QStringLiteral("code_pin"), corpsAvecJeton());
}

QCoro::Task<Json> GestionCompte::validerCodePin(QString code)
{
    Json corps = corpsAvecJeton();
    corps["code"] = utf8(code.trimmed());
    co_return co_await appelCompte(QStringLiteral("verifier_pin"), std::move(corps));
}

void GestionCompte::incrementerRevision()
{
    ++m_revision;
    emit revisionChanged();
}
