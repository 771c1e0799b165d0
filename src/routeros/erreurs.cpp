#include "erreurs.h"

RouterOsException::RouterOsException(QString message)
    : m_message(std::move(message))
    , m_quoi(texte().toUtf8())
{
}

QString RouterOsException::texte() const { return QStringLiteral("RouterOS: ") + m_message; }

ErreurTransport::ErreurTransport(QString message)
    : m_message(std::move(message))
    , m_quoi(m_message.toUtf8())
{
}

const QString CertificatChange::empreinteAnonyme = QStringLiteral("anonyme");

CertificatChange::CertificatChange(QString cle, QString empreinte)
    : ErreurTransport(QStringLiteral("Le certificat du routeur a changé depuis la dernière "
                                     "connexion : identification annulée."))
    , m_cle(std::move(cle))
    , m_empreinte(std::move(empreinte))
{
}

QString texteErreur(const std::exception& erreur)
{
    if (const auto* refus = dynamic_cast<const RouterOsException*>(&erreur))
        return refus->texte();
    if (const auto* transport = dynamic_cast<const ErreurTransport*>(&erreur))
        return transport->message();
    return QString::fromUtf8(erreur.what());
}

QString lisible(const std::exception& erreur) { return lisible(texteErreur(erreur)); }

QString lisible(const QString& texte)
{
    struct Cas {
        const char* contient;
        const char* affiche;
    };
    static constexpr Cas cas[] = {
        {"cannot log in", "Identifiant ou mot de passe incorrect."},
        // Le même refus, écrit autrement par les routeurs depuis la 6.43 : sans cette ligne,
        // l'opérateur le lirait en anglais.
        {"invalid user name or password", "Identifiant ou mot de passe incorrect."},
        {"refused", "Connexion refusée : le service API est-il actif sur le routeur ?"},
        {"timed out", "Le routeur ne répond pas. Vérifiez l'adresse et le réseau."},
        {"timeout", "Le routeur ne répond pas. Vérifiez l'adresse et le réseau."},
        {"abort", "Connexion perdue. Revenez en arrière et reconnectez-vous."},
        {"closed", "Connexion perdue. Revenez en arrière et reconnectez-vous."},
        {"Pas de connexion", "Connexion perdue. Revenez en arrière et reconnectez-vous."},
        // Les fautes de protocole que le client relève lui-même ; il a fermé la connexion.
        {"reply too large", "Le routeur envoie une réponse démesurée : connexion fermée."},
        {"Protocol error", "Le routeur a envoyé une réponse illisible : connexion fermée."},
    };
    for (const Cas& c : cas) {
        if (texte.contains(QString::fromUtf8(c.contient)))
            return QString::fromUtf8(c.affiche);
    }
    QString reste = texte;
    const qsizetype prefixe = reste.indexOf(QStringLiteral("RouterOS: "));
    if (prefixe >= 0)
        reste.remove(prefixe, 10);
    return reste;
}
