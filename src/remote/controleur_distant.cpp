#include "controleur_distant.h"

#include "app/attendre_signal.h"
#include "app/store.h"
#include "sites/donnees.h"

#include <chrono>

ControleurDistant::ControleurDistant(QObject* parent)
    : QObject(parent)
{
}

void ControleurDistant::setDonnees(Donnees* donnees)
{
    if (m_donnees == donnees)
        return;
    m_donnees = donnees;
    emit donneesChanged();
}

void ControleurDistant::repondreReprise(bool reprendre)
{
    m_reprendre = reprendre;
    emit repriseRepondue();
}

QCoro::Task<std::optional<ControleurDistant::Inscription>>
ControleurDistant::enroler(Routeur zone, QString serie, QString clePublique)
{
    QPointer<ControleurDistant> garde(this);
    const QString reference = Distant::referencePour(serie, zone.id);
    const Distant::Json proprietaire = co_await Distant::proprietaire(reference);
    const auto vrai = [&](const char* nom) {
        const auto it = proprietaire.find(nom);
        return it != proprietaire.end() && it->is_boolean() && it->get<bool>();
    };
    bool reprendre = false;
    // Un refus du service n'arrête rien ici : l'enrôlement qui suit le dira.
    if (vrai("ok") && !vrai("libre") && !vrai("a_moi")) {
        if (!garde)
            co_return std::nullopt;
        const auto email = proprietaire.find("email");
        m_reprendre = false;
        questionReprise(true);
        emit repriseDemandee(email != proprietaire.end() && email->is_string()
                                 ? QString::fromStdString(email->get<std::string>())
                                 : QString());
        const bool repondu = co_await attendreSignal(this, &ControleurDistant::repriseRepondue,
                                                     std::chrono::milliseconds(-1));
        if (!repondu || !garde || !m_reprendre)
            co_return std::nullopt;
        questionReprise(false);
        reprendre = true;
    }
    const QString nom = zone.nom.isEmpty() ? zone.hote : zone.nom;
    Enrolement enrolement = co_await Distant::enroler(reference, nom, clePublique, zone.port,
                                                      zone.utilisateur, zone.motDePasse, reprendre);
    co_return Inscription{reference, std::move(enrolement)};
}

QCoro::Task<> ControleurDistant::retenirReference(QString idZone, std::optional<QString> reference)
{
    Store* store = Store::instance();
    if (!store)
        co_return;
    for (Routeur zone : store->routeurs()) {
        if (zone.id != idZone)
            continue;
        zone.distant = std::move(reference);
        co_await store->ajouterOuMettreAJour(std::move(zone));
        co_return;
    }
}
