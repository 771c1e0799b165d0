#include "hotspot_simule.h"

#include "routeros_simule.h"

#include "hotspot/formats.h"

namespace {

const QString utilisateurs = QStringLiteral("/ip/hotspot/user");
const QString profils = QStringLiteral("/ip/hotspot/user/profile");
const QString actifs = QStringLiteral("/ip/hotspot/active");

qint64 secondes(const QString& duree) { return lireDuree(duree).value_or(0); }
qint64 entier(const Element& e, QStringView nom) { return e.valeur(nom).toLongLong(); }
qint64 aPlafond(qint64 n, qint64 d) { return n <= 0 ? 0 : (n + d - 1) / d; }

// L'élément d'un menu par sa clé (« name »), copié : le menu peut changer ensuite.
std::optional<Element> parNom(const RouterOsSimule& routeros, const QString& chemin,
                              const QString& nom)
{
    const Menu* menu = routeros.menu(chemin);
    const auto id = menu->parCle(nom);
    const Element* element = id ? menu->trouver(*id) : nullptr;
    return element ? std::optional(*element) : std::nullopt;
}

} // namespace

HotspotSimule::HotspotSimule(RouterOsSimule& routeros)
    : m_routeros(routeros)
{
}

ConnexionHotspot HotspotSimule::connecter(const ClientHotspot& client)
{
    const QString mac = client.mac.toUpper();
    const auto refuser = [&](const QString& message) {
        m_routeros.journaliser(QStringLiteral("hotspot,info"),
                               QStringLiteral("%1 (%2): login failed: %3")
                                   .arg(client.utilisateur, client.adresse, message));
        return ConnexionHotspot{message, 0};
    };
    const std::optional<Element> user = parNom(m_routeros, utilisateurs, client.utilisateur);
    // Un ticket désactivé se refuse comme un ticket inconnu.
    if (!user || user->valeur(u"password") != client.motDePasse ||
        user->valeur(u"disabled") == u"true")
        return refuser(QStringLiteral("invalid username or password"));
    const QString nom = user->valeur(u"name");
    const QString verrou = user->valeur(u"mac-address");
    if (!verrou.isEmpty() && verrou.compare(mac, Qt::CaseInsensitive) != 0)
        return refuser(
            QStringLiteral("user %1 is not allowed to log in from this MAC address").arg(nom));
    const qint64 limiteTemps = secondes(user->valeur(u"limit-uptime"));
    if (limiteTemps > 0 && secondes(user->valeur(u"uptime")) >= limiteTemps)
        return refuser(QStringLiteral("user %1 has reached uptime limit").arg(nom));
    const qint64 limiteVolume = volumeEnOctets(user->valeur(u"limit-bytes-total")).toLongLong();
    if (limiteVolume > 0 &&
        entier(*user, u"bytes-in") + entier(*user, u"bytes-out") >= limiteVolume)
        return refuser(QStringLiteral("user %1 has reached traffic limit").arg(nom));
    const std::optional<Element> profil = parNom(m_routeros, profils, user->valeur(u"profile"));
    const QString partages = profil ? profil->valeur(u"shared-users") : QStringLiteral("1");
    const QList<Element> sessions = m_routeros.elements(actifs);
    const auto ouvertes = std::count_if(sessions.cbegin(), sessions.cend(),
                                        [&](const Element& s) { return s.valeur(u"user") == nom; });
    if (partages != u"unlimited" && ouvertes >= partages.toLongLong())
        return refuser(QStringLiteral("no more sessions are allowed for user %1").arg(nom));

    const quint32 session = m_routeros.ajouter(actifs, {{QStringLiteral("user"), nom},
                                                        {QStringLiteral("address"), client.adresse},
                                                        {QStringLiteral("mac-address"), mac}});
    m_debits.insert(session, {client.envoi, client.reception});
    m_routeros.journaliser(QStringLiteral("hotspot,info"),
                           QStringLiteral("%1 (%2): logged in").arg(nom, client.adresse));
    const QString script = profil ? profil->valeur(u"on-login") : QString();
    if (!script.isEmpty()) {
        const VariablesScript variables = {
            {QStringLiteral("user"), ValeurScript::texte(nom)},
            {QStringLiteral("address"), ValeurScript::texte(client.adresse)},
            {QStringLiteral("mac-address"), ValeurScript::texte(mac)},
        };
        m_routeros.executerScript(script, variables, QStringLiteral("on-login (%1)").arg(nom));
    }
    return {std::nullopt, session};
}

void HotspotSimule::deconnecter(quint32 session)
{
    if (const auto s = m_routeros.lu(actifs, session))
        fermer(*s, QStringLiteral("user request"));
}

void HotspotSimule::fermer(const Element& session, const QString& raison)
{
    m_routeros.retirer(actifs, session.id);
    m_debits.remove(session.id);
    m_routeros.journaliser(QStringLiteral("hotspot,info"),
                           QStringLiteral("%1 (%2): logged out: %3")
                               .arg(session.valeur(u"user"), session.valeur(u"address"), raison));
}

void HotspotSimule::compter(qint64 ecoule)
{
    if (ecoule > 0) {
        const QList<Element> sessions = m_routeros.elements(actifs);
        for (const Element& session : sessions) {
            const Debit debit = m_debits.value(session.id);
            const auto ajouts = [&](const Element& e) -> Valeurs {
                return {{QStringLiteral("uptime"),
                         dureeRouterOs(secondes(e.valeur(u"uptime")) + ecoule)},
                        {QStringLiteral("bytes-in"),
                         QString::number(entier(e, u"bytes-in") + ecoule * debit.envoi)},
                        {QStringLiteral("bytes-out"),
                         QString::number(entier(e, u"bytes-out") + ecoule * debit.reception)}};
            };
            m_routeros.modifier(actifs, session.id, ajouts(session));
            if (const auto user = parNom(m_routeros, utilisateurs, session.valeur(u"user")))
                m_routeros.modifier(utilisateurs, user->id, ajouts(*user));
        }
    }
    fermerSessionsEchues();
}

std::optional<HotspotSimule::Fin> HotspotSimule::finDe(const Element& session,
                                                       const QList<Element>& sessions) const
{
    const QString nom = session.valeur(u"user");
    const std::optional<Element> user = parNom(m_routeros, utilisateurs, nom);
    if (!user)
        return Fin{0, QStringLiteral("user removed")};
    // Le temps et le volume d'un ticket s'usent à plusieurs quand il a plusieurs sessions.
    qint64 memeTicket = 0;
    qint64 debit = 0;
    for (const Element& s : sessions) {
        if (s.valeur(u"user") != nom)
            continue;
        ++memeTicket;
        debit += m_debits.value(s.id).envoi + m_debits.value(s.id).reception;
    }
    std::optional<Fin> fin;
    const auto retenir = [&](qint64 dans, const char* raison) {
        if (!fin || dans < fin->dans)
            fin = Fin{std::max<qint64>(0, dans), QString::fromLatin1(raison)};
    };
    if (const qint64 limite = secondes(user->valeur(u"limit-uptime")); limite > 0)
        retenir(aPlafond(limite - secondes(user->valeur(u"uptime")), memeTicket),
                "uptime limit reached");
    const std::optional<Element> profil = parNom(m_routeros, profils, user->valeur(u"profile"));
    if (const qint64 duree = profil ? secondes(profil->valeur(u"session-timeout")) : 0; duree > 0)
        retenir(duree - secondes(session.valeur(u"uptime")), "session timeout");
    if (const qint64 limite = volumeEnOctets(user->valeur(u"limit-bytes-total")).toLongLong();
        limite > 0) {
        const qint64 reste = limite - entier(*user, u"bytes-in") - entier(*user, u"bytes-out");
        if (reste <= 0)
            retenir(0, "traffic limit reached");
        else if (debit > 0)
            retenir(aPlafond(reste, debit), "traffic limit reached");
    }
    return fin;
}

std::optional<qint64> HotspotSimule::avantProchaineFin() const
{
    const QList<Element> sessions = m_routeros.elements(actifs);
    std::optional<qint64> premiere;
    for (const Element& s : sessions) {
        if (const auto fin = finDe(s, sessions); fin && (!premiere || fin->dans < *premiere))
            premiere = fin->dans;
    }
    return premiere;
}

void HotspotSimule::fermerSessionsEchues()
{
    const QList<Element> sessions = m_routeros.elements(actifs);
    QSet<quint32> ouvertes;
    for (const Element& s : sessions) {
        const auto fin = finDe(s, sessions);
        if (!fin || fin->dans > 0) {
            ouvertes.insert(s.id);
            continue;
        }
        fermer(s, fin->raison);
    }
    // Les sessions fermées ailleurs (« /ip/hotspot/active/remove ») oublient leur débit.
    for (auto it = m_debits.begin(); it != m_debits.end();)
        it = ouvertes.contains(it.key()) ? std::next(it) : m_debits.erase(it);
}
