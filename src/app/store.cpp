#include "store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {

const QString cleRouteurs = QStringLiteral("routeurs");
const QString cleAnnonces = QStringLiteral("annonce");
const QString cleJeton = QStringLiteral("licence.jeton");

enum class Type { Entier, Booleen, Texte };

struct Definition {
    const char* nom;
    Type type;
    int defaut; // entier ou booléen ; un texte absent n'a pas de valeur
};

Definition definition(Store::Cle cle)
{
    switch (cle) {
    case Store::Cle::Sombre:
        return {"sombre", Type::Booleen, true};
    case Store::Cle::Theme:
        return {"theme", Type::Entier, 0};
    case Store::Cle::TicketsMax:
        return {"reglages.tickets_max", Type::Entier, 600};
    case Store::Cle::Durees:
        return {"reglages.durees", Type::Texte, 0};
    case Store::Cle::Vitesses:
        return {"reglages.vitesses", Type::Texte, 0};
    case Store::Cle::VerrouCode:
        return {"verrou.code", Type::Texte, 0};
    case Store::Cle::VerrouSel:
        return {"verrou.sel", Type::Texte, 0};
    case Store::Cle::VerrouEssais:
        return {"verrou.essais", Type::Entier, 0};
    case Store::Cle::VerrouDelai:
        return {"verrou.delai", Type::Entier, 1};
    case Store::Cle::VerrouBiometrie:
        return {"verrou.biometrie", Type::Booleen, false};
    case Store::Cle::Fenetre:
        return {"fenetre", Type::Texte, 0};
    }
    Q_UNREACHABLE();
}

QString nomDe(Store::Cle cle) { return QString::fromLatin1(definition(cle).nom); }

QString cleDeZone(const char* mot, const QString& zone)
{
    return QString::fromLatin1(mot) + u'.' + zone;
}

// Après un épisode sans coffre, la valeur en clair est la plus récente ; les zones du coffre
// qu'elle ne connaît pas ont été rangées quand le coffre était illisible : on les garde, sauf
// celles que ce lancement a supprimées.
QByteArray fusionner(const QByteArray& clair, const QByteArray& protege,
                     const QSet<QString>& supprimees)
{
    QList<Routeur> liste = routeursDepuisTexte(clair);
    const QList<Routeur> anciens = routeursDepuisTexte(protege);
    QSet<QString> connus = supprimees;
    for (const Routeur& r : liste)
        connus.insert(r.id);
    bool ajout = false;
    for (const Routeur& r : anciens) {
        if (!connus.contains(r.id)) {
            liste.append(r);
            ajout = true;
        }
    }
    return ajout ? texteDesRouteurs(liste) : clair;
}

Annonce annonceDepuisJson(const QJsonObject& objet)
{
    Annonce annonce;
    for (auto it = objet.begin(); it != objet.end(); ++it) {
        if (it->isString())
            annonce.insert(it.key(), it->toString());
    }
    return annonce;
}

} // namespace

Store::Store(QString serviceCoffre, QObject* parent)
    : QObject(parent)
    , m_coffre(std::move(serviceCoffre))
    , m_settings(std::make_unique<QSettings>())
{
}

QCoro::Task<> Store::init()
{
    m_settings->sync();
    const QPointer<Store> garde(this);
    const Coffre::Lecture lecture = co_await m_coffre.lire(cleRouteurs);
    if (!garde)
        co_return;
    const std::optional<QString> clair = texteBrut(cleRouteurs);
    const QByteArray texteClair = clair ? clair->toUtf8() : QByteArray();

    m_routeurs = texteClair;
    accueillirCopieDuCoffre(lecture);
    setRouteursProteges(lecture.etat != Coffre::Etat::Indisponible && !clair);

    const Coffre::Lecture jeton = co_await m_coffre.lire(cleJeton);
    if (!garde)
        co_return;
    const std::optional<QString> jetonClair = texteBrut(cleJeton);
    if (!jetonClair) {
        if (jeton.etat == Coffre::Etat::Trouve)
            m_jeton = QString::fromUtf8(jeton.valeur);
    } else if (jeton.etat == Coffre::Etat::Indisponible) {
        m_jeton = *jetonClair;
    } else {
        // Écrit en clair quand le coffre manquait : c'est le plus récent, il rejoint le coffre.
        co_await rangerJeton(*jetonClair);
    }
}

QCoro::Task<> Store::rangerJeton(QString jeton)
{
    m_jeton = jeton;
    const QPointer<Store> garde(this);
    if (jeton.isEmpty()) {
        co_await m_coffre.effacer(cleJeton);
        if (garde)
            effacerBrut(cleJeton);
        co_return;
    }
    const bool protege = co_await m_coffre.ecrire(cleJeton, jeton.toUtf8());
    if (!garde)
        co_return;
    if (protege)
        effacerBrut(cleJeton);
    else
        ecrireBrut(cleJeton, jeton);
}

QList<Routeur> Store::routeurs() const { return routeursDepuisTexte(m_routeurs); }

QCoro::Task<> Store::enregistrerRouteurs(QList<Routeur> routeurs)
{
    m_routeurs = texteDesRouteurs(routeurs);
    const QPointer<Store> garde(this);
    co_await ecrireRouteurs();
    if (garde)
        incrementerRevision();
}

QCoro::Task<> Store::ajouterOuMettreAJour(Routeur routeur)
{
    QList<Routeur> liste = routeurs();
    const auto existant = std::find_if(liste.begin(), liste.end(),
                                       [&](const Routeur& r) { return r.id == routeur.id; });
    m_zonesSupprimees.remove(routeur.id);
    if (existant != liste.end())
        *existant = std::move(routeur);
    else
        liste.append(std::move(routeur));
    const QPointer<Store> garde(this);
    co_await enregistrerRouteurs(std::move(liste));
    if (garde)
        emit sauvegardeServeurDemandee();
}

QCoro::Task<> Store::supprimerRouteur(QString id)
{
    QList<Routeur> liste = routeurs();
    // Une zone de démonstration n'a jamais quitté cet ordinateur : rien à oublier sur le compte.
    const bool demonstration = std::any_of(liste.cbegin(), liste.cend(), [&](const Routeur& r) {
        return r.id == id && r.demonstration;
    });
    liste.removeIf([&](const Routeur& r) { return r.id == id; });
    m_zonesSupprimees.insert(id);
    setVendeursLocaux(id, {});
    setEnvoiVendeursPropose(id, false);
    const QPointer<Store> garde(this);
    co_await enregistrerRouteurs(std::move(liste));
    if (garde && !demonstration)
        emit effacementServeurDemande(id);
}

QCoro::Task<> Store::majSerie(QString id, QString serie)
{
    QList<Routeur> liste = routeurs();
    const auto zone =
        std::find_if(liste.begin(), liste.end(), [&](const Routeur& r) { return r.id == id; });
    if (zone == liste.end() || zone->serie == serie)
        co_return;
    zone->serie = std::move(serie);
    const QPointer<Store> garde(this);
    co_await enregistrerRouteurs(std::move(liste));
    if (garde)
        emit sauvegardeServeurDemandee();
}

// La liste du coffre rejoint celle de la mémoire, qui est la plus récente, une seule fois par
// lancement : au démarrage, ou au premier enregistrement qui trouve le coffre ouvert quand il ne
// l'était pas au démarrage.
void Store::accueillirCopieDuCoffre(const Coffre::Lecture& lecture)
{
    if (m_coffreLu || lecture.etat == Coffre::Etat::Indisponible)
        return;
    m_coffreLu = true;
    if (lecture.etat == Coffre::Etat::Trouve)
        m_routeurs = fusionner(m_routeurs, lecture.valeur, m_zonesSupprimees);
}

// Les travaux du coffre passent un à un, dans l'ordre où ils sont lancés : la dernière valeur
// écrite est toujours celle du dernier enregistrement. Tant que le coffre n'a pas été lu, l'écrire
// effacerait les zones que lui seul garde : il est lu et fusionné d'abord.
QCoro::Task<> Store::ecrireRouteurs()
{
    // Les travaux du coffre ne sont pas des enfants du Store : leur fin peut arriver après lui
    // (un test qui se termine, le processus qui s'arrête).
    const QPointer<Store> garde(this);
    if (!m_coffreLu) {
        const Coffre::Lecture lecture = co_await m_coffre.lire(cleRouteurs);
        if (!garde)
            co_return;
        accueillirCopieDuCoffre(lecture);
    }
    const QByteArray valeur = m_routeurs;
    const bool protege = co_await m_coffre.ecrire(cleRouteurs, valeur);
    if (!garde)
        co_return;
    if (protege)
        effacerBrut(cleRouteurs);
    else
        ecrireBrut(cleRouteurs, QString::fromUtf8(valeur));
    setRouteursProteges(protege);
}

QList<Annonce> Store::annonces() const
{
    const std::optional<QString> texte = texteBrut(cleAnnonces);
    if (!texte)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(texte->toUtf8());
    if (!document.isArray())
        return {};
    QList<Annonce> annonces;
    for (const QJsonValue& element : document.array()) {
        if (element.isObject())
            annonces.append(annonceDepuisJson(element.toObject()));
    }
    return annonces;
}

void Store::setAnnonces(const QList<Annonce>& annonces)
{
    QJsonArray tableau;
    for (const Annonce& annonce : annonces) {
        if (annonce.value(QStringLiteral("texte")).trimmed().isEmpty())
            continue;
        QJsonObject objet;
        for (auto it = annonce.begin(); it != annonce.end(); ++it)
            objet.insert(it.key(), it.value());
        tableau.append(objet);
    }
    if (tableau.isEmpty())
        effacerBrut(cleAnnonces);
    else
        ecrireBrut(cleAnnonces,
                   QString::fromUtf8(QJsonDocument(tableau).toJson(QJsonDocument::Compact)));
    incrementerRevision();
}

QJsonObject Store::reglages(const QString& cle) const
{
    const std::optional<QString> texte = texteBrut(cleDeZone("reglages", cle));
    if (!texte)
        return {};
    return QJsonDocument::fromJson(texte->toUtf8()).object();
}

void Store::setReglages(const QString& cle, const QJsonObject& reglages)
{
    ecrireBrut(cleDeZone("reglages", cle),
               QString::fromUtf8(QJsonDocument(reglages).toJson(QJsonDocument::Compact)));
}

OptionsTicket Store::optionsTicket(const QString& zone) const
{
    const std::optional<QString> texte = texteBrut(cleDeZone("ticket", zone));
    if (!texte)
        return {};
    const std::string octets = texte->toStdString();
    return OptionsTicket::fromJson(nlohmann::json::parse(octets, nullptr, false))
        .value_or(OptionsTicket());
}

void Store::setOptionsTicket(const QString& zone, const OptionsTicket& options)
{
    ecrireBrut(cleDeZone("ticket", zone), QString::fromStdString(options.toJson().dump()));
}

std::optional<QString> Store::empreinteCertificat(const QString& poste) const
{
    return texteBrut(cleDeZone("certificat", poste));
}

void Store::setEmpreinteCertificat(const QString& poste, const QString& empreinte)
{
    ecrireBrut(cleDeZone("certificat", poste), empreinte);
}

std::optional<QString> Store::logoTicket(const QString& zone) const
{
    return texteBrut(cleDeZone("logo", zone));
}

void Store::setLogoTicket(const QString& zone, const std::optional<QString>& logo)
{
    if (logo)
        ecrireBrut(cleDeZone("logo", zone), *logo);
    else
        effacerBrut(cleDeZone("logo", zone));
}

QStringList Store::vendeursLocaux(const QString& zone) const
{
    const std::optional<QString> texte = texteBrut(cleDeZone("vendeurs", zone));
    if (!texte)
        return {};
    QStringList noms;
    for (const QJsonValue& nom : QJsonDocument::fromJson(texte->toUtf8()).array())
        if (nom.isString())
            noms.append(nom.toString());
    return noms;
}

void Store::setVendeursLocaux(const QString& zone, const QStringList& noms)
{
    if (noms.isEmpty()) {
        effacerBrut(cleDeZone("vendeurs", zone));
        return;
    }
    ecrireBrut(cleDeZone("vendeurs", zone),
               QString::fromUtf8(
                   QJsonDocument(QJsonArray::fromStringList(noms)).toJson(QJsonDocument::Compact)));
}

bool Store::envoiVendeursPropose(const QString& zone) const
{
    return texteBrut(cleDeZone("vendeursProposes", zone)).has_value();
}

void Store::setEnvoiVendeursPropose(const QString& zone, bool propose)
{
    if (propose)
        ecrireBrut(cleDeZone("vendeursProposes", zone), true);
    else
        effacerBrut(cleDeZone("vendeursProposes", zone));
}

int Store::entier(Cle cle) const
{
    const Definition d = definition(cle);
    Q_ASSERT(d.type == Type::Entier);
    bool ok = false;
    const int valeur = m_settings->value(QString::fromLatin1(d.nom)).toInt(&ok);
    return ok ? valeur : d.defaut;
}

bool Store::booleen(Cle cle) const
{
    const Definition d = definition(cle);
    Q_ASSERT(d.type == Type::Booleen);
    const QVariant valeur = m_settings->value(QString::fromLatin1(d.nom));
    if (valeur.typeId() == QMetaType::Bool)
        return valeur.toBool();
    const QString texte = valeur.toString();
    if (texte == u"true")
        return true;
    if (texte == u"false")
        return false;
    return d.defaut != 0;
}

std::optional<QString> Store::texte(Cle cle) const
{
    Q_ASSERT(definition(cle).type == Type::Texte);
    return texteBrut(nomDe(cle));
}

void Store::ecrireEntier(Cle cle, int valeur)
{
    Q_ASSERT(definition(cle).type == Type::Entier);
    ecrireBrut(nomDe(cle), valeur);
}

void Store::ecrireBooleen(Cle cle, bool valeur)
{
    Q_ASSERT(definition(cle).type == Type::Booleen);
    ecrireBrut(nomDe(cle), valeur);
}

void Store::ecrireTexte(Cle cle, const QString& valeur)
{
    Q_ASSERT(definition(cle).type == Type::Texte);
    ecrireBrut(nomDe(cle), valeur);
}

void Store::effacer(Cle cle) { effacerBrut(nomDe(cle)); }

std::optional<QString> Store::texteBrut(const QString& cle) const
{
    if (!m_settings->contains(cle))
        return std::nullopt;
    return m_settings->value(cle).toString();
}

// Chaque écriture va jusqu'au disque avant de rendre la main.
void Store::ecrireBrut(const QString& cle, const QVariant& valeur)
{
    m_settings->setValue(cle, valeur);
    m_settings->sync();
}

void Store::effacerBrut(const QString& cle)
{
    m_settings->remove(cle);
    m_settings->sync();
}

void Store::incrementerRevision()
{
    ++m_revision;
    emit revisionChanged();
}

void Store::setRouteursProteges(bool proteges)
{
    if (proteges == m_routeursProteges)
        return;
    m_routeursProteges = proteges;
    emit routeursProtegesChanged();
}
