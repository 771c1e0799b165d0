#include "forfaits_controleur.h"

#include "app/argent.h"
#include "app/tache.h"
#include "hotspot/formats.h"

namespace {

QString ouTiret(const QString& texte) { return texte.isEmpty() ? QStringLiteral("-") : texte; }

} // namespace

ForfaitsControleur::ForfaitsControleur(QObject* parent)
    : QObject(parent)
{
}

void ForfaitsControleur::setDonnees(Donnees* donnees)
{
    if (m_donnees == donnees)
        return;
    if (m_donnees)
        disconnect(m_donnees, nullptr, this, nullptr);
    m_donnees = donnees;
    if (donnees)
        connect(donnees, &Donnees::forfaitsChanged, this, &ForfaitsControleur::forfaitsChanged);
    emit donneesChanged();
    emit forfaitsChanged();
}

QList<Forfait> ForfaitsControleur::montres() const
{
    return m_donnees ? m_donnees->forfaitsEnVente() : QList<Forfait>();
}

QVariantList ForfaitsControleur::forfaits() const
{
    QVariantList liste;
    for (const Forfait& f : montres()) {
        QStringList detail;
        const QStringList morceaux{f.validiteLisible(), vitesseLisible(f.rateLimit),
                                   f.dureeMaxLisible(), f.volumeMaxLisible(),
                                   f.aMetadonnees() ? QString() : QStringLiteral("a configurer")};
        for (const QString& m : morceaux) {
            if (!m.isEmpty())
                detail.append(m);
        }
        liste.append(QVariantMap{{QStringLiteral("nom"), f.nom},
                                 {QStringLiteral("prix"), argent(f.prix)},
                                 {QStringLiteral("detail"), detail.join(QStringLiteral("  ·  "))},
                                 {QStringLiteral("forfait"), QVariant::fromValue(f)}});
    }
    return liste;
}

QVariantList ForfaitsControleur::lignes() const
{
    QVariantList liste;
    for (const Forfait& f : montres()) {
        liste.append(
            QVariant(QStringList{f.nom, argent(f.prix) + QStringLiteral(" F"), f.validiteLisible(),
                                 ouTiret(vitesseLisible(f.rateLimit)), ouTiret(f.dureeMaxLisible()),
                                 ouTiret(f.volumeMaxLisible())}));
    }
    return liste;
}

void ForfaitsControleur::rafraichir() { lancerTache(rafraichirTout()); }

QCoro::Task<> ForfaitsControleur::rafraichirTout()
{
    if (!m_donnees || m_enRafraichissement)
        co_return;
    QPointer<ForfaitsControleur> garde(this);
    m_enRafraichissement = true;
    emit rafraichissementChanged();
    co_await m_donnees->rafraichirTout();
    if (!garde)
        co_return;
    m_enRafraichissement = false;
    emit rafraichissementChanged();
}
