#include "code_oublie_controleur.h"

#include "app/tache.h"
#include "gestion_compte.h"
#include "lock/verrou.h"
#include "refus_compte.h"

#include <QPointer>

CodeOublieControleur::CodeOublieControleur(QObject* parent)
    : QObject(parent)
{
}

void CodeOublieControleur::setCode(const QString& code)
{
    if (code == m_code)
        return;
    m_code = code;
    emit codeChanged();
}

void CodeOublieControleur::demander() { lancerTache(demanderCode()); }

void CodeOublieControleur::valider() { lancerTache(validerCode()); }

void CodeOublieControleur::finir(bool occupe, const QString& erreur)
{
    m_occupe = occupe;
    m_erreur = erreur;
    emit etatChanged();
}

QCoro::Task<> CodeOublieControleur::demanderCode()
{
    GestionCompte* compte = GestionCompte::instance();
    if (m_occupe || !compte)
        co_return;
    QPointer<CodeOublieControleur> garde(this);
    finir(true, QString());
    const GestionCompte::Json reponse = co_await compte->demanderCodePin();
    if (!garde)
        co_return;
    if (!estAccepte(reponse)) {
        finir(false, messageOu(reponse, QStringLiteral("Envoi impossible.")));
        co_return;
    }
    m_codeEnvoye = true;
    m_information = QStringLiteral("Code envoyé à ") +
                    compte->email().value_or(QStringLiteral("votre email")) + u'.';
    finir(false, QString());
}

QCoro::Task<> CodeOublieControleur::validerCode()
{
    GestionCompte* compte = GestionCompte::instance();
    if (m_occupe || !compte)
        co_return;
    const QString code = m_code.trimmed();
    if (code.size() != 6) {
        finir(false, QStringLiteral("Le code contient 6 chiffres."));
        co_return;
    }
    QPointer<CodeOublieControleur> garde(this);
    finir(true, QString());
    const GestionCompte::Json reponse = co_await compte->validerCodePin(code);
    if (!garde)
        co_return;
    if (!estAccepte(reponse)) {
        finir(false, messageOu(reponse, QStringLiteral("Code incorrect.")));
        co_return;
    }
    // Le code, son sel et l'empreinte digitale partent, et l'application n'est plus verrouillée.
    if (Verrou* verrou = Verrou::instance())
        verrou->retirerCode();
    // Toujours occupé : l'écran est fermé par qui l'a ouvert, le bouton ne doit plus repartir.
    emit efface();
}
