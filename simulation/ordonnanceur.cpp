#include "ordonnanceur.h"

#include "mode_appareil.h"
#include "routeros_simule.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

const QString planificateurs = QStringLiteral("/system/scheduler");

QDateTime alaSeconde(const QDateTime& instant)
{
    return QDateTime::fromSecsSinceEpoch(instant.toSecsSinceEpoch());
}

} // namespace

std::optional<QDateTime> prochainPassage(const Element& planificateur, const QDateTime& apres)
{
    if (planificateur.valeur(u"disabled") == u"true")
        return std::nullopt;
    const auto jour = VersionRouterOs::lireDate(planificateur.valeur(u"start-date"));
    const QTime heure =
        QTime::fromString(planificateur.valeur(u"start-time"), QStringLiteral("HH:mm:ss"));
    if (!jour || !heure.isValid())
        return std::nullopt;
    const QDateTime depart(*jour, heure);
    if (depart > apres)
        return depart;
    const qint64 intervalle = lireDuree(planificateur.valeur(u"interval")).value_or(0);
    if (intervalle <= 0)
        return std::nullopt;
    return depart.addSecs((depart.secsTo(apres) / intervalle + 1) * intervalle);
}

Ordonnanceur::Ordonnanceur(RouterOsSimule& routeros)
    : m_routeros(routeros)
{
}

void Ordonnanceur::avancer(qint64 secondes)
{
    derouler(m_routeros.horloge().maintenant().addSecs(std::max<qint64>(0, secondes)));
}

void Ordonnanceur::rattraper() { derouler(m_routeros.horloge().maintenant()); }

void Ordonnanceur::prevoir(qint64 dans, std::function<void()> action)
{
    const QDateTime instant = alaSeconde(m_routeros.horloge().maintenant().addSecs(dans));
    const auto place =
        std::upper_bound(m_prevus.begin(), m_prevus.end(), instant,
                         [](const QDateTime& a, const Prevu& prevu) { return a < prevu.instant; });
    m_prevus.insert(place, {instant, std::move(action)});
}

void Ordonnanceur::derouler(const QDateTime& cible)
{
    const Horloge& horloge = m_routeros.horloge();
    // Une heure réglée (ou revenue en arrière) repart de là : le temps sauté ne compte pas.
    if (horloge.reglages() != m_reglages || !m_passe.isValid() || horloge.maintenant() < m_passe) {
        m_reglages = horloge.reglages();
        m_passe = alaSeconde(horloge.maintenant());
    }
    for (;;) {
        const QDateTime depuis = m_passe;
        // Le premier passage à venir, et tous les planificateurs qui tombent à cet instant. Un
        // mode d'appareil qui coupe le planificateur n'en fait passer aucun : le temps ne fait
        // plus que compter les sessions.
        std::optional<QDateTime> passage;
        QList<quint32> dus;
        const QList<Element> elements = ModeAppareil::permet(m_routeros, u"scheduler")
                                            ? m_routeros.elements(planificateurs)
                                            : QList<Element>();
        for (const Element& p : elements) {
            const auto suivant = prochainPassage(p, depuis);
            if (!suivant || (passage && *suivant > *passage))
                continue;
            if (!passage || *suivant < *passage)
                dus.clear();
            passage = suivant;
            dus.append(p.id);
        }
        std::optional<QDateTime> instant = passage;
        if (const auto fin = m_routeros.hotspot().avantProchaineFin()) {
            if (!instant || depuis.addSecs(*fin) < *instant)
                instant = depuis.addSecs(*fin);
        }
        if (!m_prevus.isEmpty() && (!instant || m_prevus.first().instant < *instant))
            instant = std::max(m_prevus.first().instant, depuis);
        if (!instant || *instant > cible)
            break;
        allerA(*instant);
        // Ce qui était prévu passe avant les planificateurs du même instant.
        while (!m_prevus.isEmpty() && m_prevus.first().instant <= *instant)
            m_prevus.takeFirst().action();
        if (passage == instant) {
            for (const quint32 id : std::as_const(dus))
                lancer(id);
        }
    }
    allerA(cible);
}

void Ordonnanceur::allerA(const QDateTime& instant)
{
    Horloge& horloge = m_routeros.horloge();
    const QDateTime maintenant = horloge.maintenant();
    if (maintenant < instant)
        horloge.avancer(maintenant.secsTo(instant));
    const QDateTime arrivee = alaSeconde(instant);
    const qint64 ecoule = std::max<qint64>(0, m_passe.secsTo(arrivee));
    if (arrivee > m_passe)
        m_passe = arrivee;
    m_routeros.hotspot().compter(ecoule);
}

void Ordonnanceur::lancer(quint32 id)
{
    const std::optional<Element> planificateur = m_routeros.lu(planificateurs, id);
    if (!planificateur || planificateur->valeur(u"disabled") == u"true" || m_enCours.contains(id))
        return;
    m_routeros.modifier(planificateurs, id,
                        {{QStringLiteral("run-count"),
                          QString::number(planificateur->valeur(u"run-count").toLongLong() + 1)}});
    m_enCours.insert(id);
    const auto fin = qScopeGuard([this, id] { m_enCours.remove(id); });
    m_routeros.executerScript(planificateur->valeur(u"on-event"), {},
                              QStringLiteral("scheduler (%1)").arg(planificateur->valeur(u"name")));
}
