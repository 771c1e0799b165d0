#include "script_distant_controleur.h"

#include "app/tache.h"
#include "routeros/erreurs.h"
#include "script_distant.h"
#include "sites/donnees.h"

#include <QClipboard>
#include <QGuiApplication>

ScriptDistantControleur::ScriptDistantControleur(QObject* parent)
    : ControleurDistant(parent)
{
}

void ScriptDistantControleur::componentComplete() { generer(); }

void ScriptDistantControleur::generer() { lancerTache(preparer()); }

void ScriptDistantControleur::copier() const { QGuiApplication::clipboard()->setText(m_script); }

void ScriptDistantControleur::questionReprise(bool posee)
{
    m_chargement = !posee;
    emit etatChanged();
}

// Va jusqu'au bout même quand l'écran est quitté : le routeur enrôlé garde sa référence dans la
// zone, sans quoi un second passage l'enrôlerait sous une clé que plus rien ne porte. Seules les
// mises à jour de l'écran sont sautées.
QCoro::Task<> ScriptDistantControleur::preparer()
{
    if (!donnees() || m_enCours)
        co_return;
    QPointer<ScriptDistantControleur> garde(this);
    const Routeur zone = donnees()->zone();
    m_enCours = true;
    m_chargement = true;
    m_erreur.clear();
    m_script.clear();
    emit etatChanged();
    try {
        const PaireWireguard cles = Distant::genererClesWireguard();
        const std::optional<Inscription> inscription =
            co_await enroler(zone, m_serie, cles.publique);
        if (!inscription) {
            // Reprise refusée, ou écran parti pendant la question : rien n'a changé nulle part.
            if (garde) {
                m_enCours = false;
                emit ferme();
            }
            co_return;
        }
        co_await retenirReference(zone.id, inscription->reference);
        if (!garde)
            co_return;
        m_script = construireScript(cles, inscription->enrolement);
    } catch (const std::exception& e) {
        if (!garde)
            co_return;
        m_erreur = lisible(e);
    }
    m_enCours = false;
    m_chargement = false;
    emit etatChanged();
}
