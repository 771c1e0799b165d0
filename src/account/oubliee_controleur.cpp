#include "oubliee_controleur.h"

#include "app/tache.h"
#include "gestion_compte.h"
#include "refus_compte.h"

#include <QPointer>

OublieeControleur::OublieeControleur(QObject* parent)
    : OublieeControleur(*GestionCompte::instance(), parent)
{
}

OublieeControleur::OublieeControleur(GestionCompte& compte, QObject* parent)
    : ControleurCompte(compte, parent)
{
}

void OublieeControleur::demander(const QString& email)
{
    if (!occupe())
        lancerTache(demanderCode(email));
}

void OublieeControleur::changer(const QString& code, const QString& motDePasse)
{
    if (!occupe())
        lancerTache(changerMotDePasse(code, motDePasse));
}

// L'étape 2 vient quelle que soit la réponse : le service ne dit pas si le compte existe, et un
// refus (hors ligne) s'y lit comme information.
QCoro::Task<> OublieeControleur::demanderCode(QString email)
{
    const QPointer<OublieeControleur> garde(this);
    setOccupe(true);
    setErreur({});
    const nlohmann::ordered_json reponse = co_await m_compte.motDePasseOublie(email);
    if (!garde)
        co_return;
    m_email = email;
    m_etape = 2;
    setOccupe(false);
    setInformation(
        messageOu(reponse, QStringLiteral("Si ce compte existe, un code vient d'être envoyé.")));
    emit etatChanged();
}

QCoro::Task<> OublieeControleur::changerMotDePasse(QString code, QString motDePasse)
{
    if (code.trimmed().size() != 6) {
        setErreur(QStringLiteral("Le code contient 6 chiffres."));
        co_return;
    }
    if (motDePasse.size() < 6) {
        setErreur(QStringLiteral("Le mot de passe doit faire au moins 6 caractères."));
        co_return;
    }
    const QPointer<OublieeControleur> garde(this);
    setOccupe(true);
    setErreur({});
    const nlohmann::ordered_json reponse =
        co_await m_compte.reinitialiserMotDePasse(m_email, std::move(code), std::move(motDePasse));
    if (!garde)
        co_return;
    if (!estAccepte(reponse)) {
        setOccupe(false);
        setErreur(messageOu(reponse, QStringLiteral("Code incorrect.")));
        co_return;
    }
    emit change();
}
