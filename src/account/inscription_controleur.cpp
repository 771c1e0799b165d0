#include "inscription_controleur.h"

#include "app/tache.h"
#include "formulaire_inscription.h"
#include "gestion_compte.h"
#include "refus_compte.h"

#include <QPointer>

InscriptionControleur::InscriptionControleur(QObject* parent)
    : InscriptionControleur(*GestionCompte::instance(), parent)
{
}

InscriptionControleur::InscriptionControleur(GestionCompte& compte, QObject* parent)
    : ControleurCompte(compte, parent)
{
}

void InscriptionControleur::creer(const QString& prenom, const QString& nom,
                                  const QString& whatsapp, const QString& email,
                                  const QString& motDePasse)
{
    if (!occupe())
        lancerTache(creerCompte(prenom, nom, whatsapp, email, motDePasse));
}

void InscriptionControleur::valider(const QString& code)
{
    if (!occupe())
        lancerTache(validerCode(code));
}

void InscriptionControleur::corriger()
{
    if (occupe())
        return;
    m_etape = 1;
    setErreur({});
    emit etatChanged();
}

QCoro::Task<> InscriptionControleur::creerCompte(QString prenom, QString nom, QString whatsapp,
                                                 QString email, QString motDePasse)
{
    const QString refus = controler(prenom, nom, whatsapp, email, motDePasse);
    if (!refus.isEmpty()) {
        setErreur(refus);
        co_return;
    }
    const QPointer<InscriptionControleur> garde(this);
    setOccupe(true);
    setErreur({});
    setInformation({});
    const nlohmann::ordered_json reponse = co_await m_compte.inscrire(
        email, std::move(motDePasse), std::move(nom), std::move(prenom), numeroComplet(whatsapp));
    if (!garde)
        co_return;
    setOccupe(false);
    if (!estAccepte(reponse)) {
        setErreur(messageOu(reponse, QStringLiteral("Échec de l'inscription.")));
        co_return;
    }
    m_email = email;
    m_etape = 2;
    setInformation(QStringLiteral("Code envoyé à ") + email.trimmed() +
                   QStringLiteral(". Regardez aussi vos courriers indésirables."));
    emit etatChanged();
}

QCoro::Task<> InscriptionControleur::validerCode(QString code)
{
    // Un code incomplet ne part pas : le service le refuserait de toute façon.
    if (code.trimmed().size() != 6) {
        setErreur(QStringLiteral("Le code contient 6 chiffres."));
        co_return;
    }
    const QPointer<InscriptionControleur> garde(this);
    setOccupe(true);
    setErreur({});
    const nlohmann::ordered_json reponse =
        co_await m_compte.validerInscription(m_email, std::move(code));
    if (!garde)
        co_return;
    if (!estAccepte(reponse) || !m_compte.sessionOuverte()) {
        setOccupe(false);
        setErreur(messageOu(reponse, QStringLiteral("Code refusé.")));
        co_return;
    }
    // Un compte neuf n'a pas de zones : rien à restaurer.
    emit inscrit();
}
