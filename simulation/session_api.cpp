#include "session_api.h"

#include "routeur_simule.h"

#include "routeros/protocole.h"

#include <QRandomGenerator>

namespace {

QString attributDe(const QStringList& mots, QStringView nom)
{
    for (const QString& mot : mots) {
        const auto attribut = protocole::attribut(mot);
        if (attribut && attribut->first == nom)
            return attribut->second;
    }
    return {};
}

bool contientAttribut(const QStringList& mots, QStringView nom)
{
    return std::any_of(mots.cbegin(), mots.cend(), [&](const QString& mot) {
        const auto attribut = protocole::attribut(mot);
        return attribut && attribut->first == nom;
    });
}

} // namespace

SessionApi::SessionApi(RouteurSimule& routeur)
    : m_routeur(routeur)
{
}

Reponse SessionApi::traiter(const QStringList& phrase)
{
    const QString& commande = phrase.first();
    QString etiquette;
    QStringList mots;
    for (qsizetype i = 1; i < phrase.size(); ++i) {
        if (phrase[i].startsWith(u".tag="))
            etiquette = phrase[i].mid(5);
        else
            mots.append(phrase[i]);
    }

    Reponse reponse = [&] {
        if (commande == u"/quit")
            return Reponse::fatale(QStringLiteral("session terminated on request"));
        if (commande == u"/login")
            return identifier(mots);
        if (!m_identifiee)
            return Reponse::refus({QStringLiteral("not logged in")});
        const auto refusee = m_routeur.pannes().commandesRefusees.constFind(commande);
        if (refusee != m_routeur.pannes().commandesRefusees.cend())
            return Reponse::refus({*refusee});
        if (commande == u"/cancel")
            return Reponse::faite();
        return m_routeur.routeros().executer(commande, mots, m_utilisateur);
    }();
    reponse.etiqueter(etiquette);
    return reponse;
}

Reponse SessionApi::identifier(const QStringList& mots)
{
    const OptionsRouteur& options = m_routeur.options();
    const QString nom = attributDe(mots, u"name");
    bool accepte = false;
    if (options.connexion == ModeConnexion::Defi) {
        // Un routeur d'avant 6.43 ignore le mot de passe en clair et lance son défi.
        if (!contientAttribut(mots, u"response")) {
            quint32 octets[4];
            QRandomGenerator::global()->fillRange(octets);
            m_defi = QString::fromLatin1(
                QByteArray(reinterpret_cast<const char*>(octets), sizeof octets).toHex());
            return Reponse::faite({QStringLiteral("=ret=") + m_defi});
        }
        accepte = !m_defi.isEmpty() && attributDe(mots, u"response") ==
                                           protocole::reponseDefi(m_defi, options.motDePasse);
        m_defi.clear();
    } else {
        accepte = attributDe(mots, u"password") == options.motDePasse;
    }
    if (!accepte || nom != options.utilisateur || m_routeur.pannes().refuserConnexions)
        return refusIdentification();
    m_identifiee = true;
    m_utilisateur = nom;
    m_routeur.noterIdentification();
    return Reponse::faite();
}

Reponse SessionApi::refusIdentification() const
{
    const bool moderne = m_routeur.options().connexion == ModeConnexion::Simple &&
                         m_routeur.routeros().version().connexionModerne();
    return Reponse::refus({moderne ? QStringLiteral("invalid user name or password (6)")
                                   : QStringLiteral("cannot log in")});
}
