#include "actifs_controleur.h"

#include "app/tache.h"

namespace {

QString ou(const QString& texte, const QString& remplacement)
{
    return texte.isEmpty() ? remplacement : texte;
}

const QList<QByteArray> rolesVisibles = {"cle", "utilisateur", "adresse",
                                         "mac", "duree",       "cellules"};

} // namespace

ActifsControleur::ActifsControleur(QObject* parent)
    : QObject(parent)
    , m_modele(rolesVisibles, this)
{
}

void ActifsControleur::setDonnees(Donnees* donnees)
{
    if (m_donnees == donnees)
        return;
    if (m_donnees)
        disconnect(m_donnees, nullptr, this, nullptr);
    m_donnees = donnees;
    if (donnees)
        connect(donnees, &Donnees::actifsChanged, this, &ActifsControleur::reconstruire);
    emit donneesChanged();
    reconstruire();
}

void ActifsControleur::setRecherche(const QString& recherche)
{
    if (m_recherche == recherche)
        return;
    m_recherche = recherche;
    emit rechercheChanged();
    reconstruire();
}

Resultat ActifsControleur::filtrer(const Resultat& sessions, const QString& recherche)
{
    const QString cherche = recherche.trimmed().toLower();
    if (cherche.isEmpty())
        return sessions;
    Resultat trouvees;
    for (const Ligne& s : sessions) {
        if (s.valeur(u"user").toLower().contains(cherche) ||
            s.valeur(u"address").toLower().contains(cherche) ||
            s.valeur(u"mac-address").toLower().contains(cherche))
            trouvees.append(s);
    }
    return trouvees;
}

QVariantMap ActifsControleur::versCarte(const Ligne& session)
{
    QVariantMap carte;
    for (const auto& [nom, valeur] : session.attributs())
        carte.insert(nom, valeur);
    return carte;
}

void ActifsControleur::reconstruire()
{
    m_visibles = filtrer(m_donnees ? m_donnees->actifs() : Resultat(), m_recherche);
    QList<ModeleLignes::Rangee> rangees;
    rangees.reserve(m_visibles.size());
    for (const Ligne& s : std::as_const(m_visibles)) {
        const QStringList cellules{ou(s.valeur(u"user"), QStringLiteral("?")),
                                   ou(s.valeur(u"address"), QStringLiteral("-")),
                                   ou(s.valeur(u"mac-address"), QStringLiteral("-")),
                                   s.valeur(u"uptime")};
        const QString cle = s.valeur(u".id");
        rangees.append({cle, {cle, cellules[0], cellules[1], cellules[2], cellules[3], cellules}});
    }
    m_modele.remplacer(std::move(rangees));
    emit visiblesChanged();
}

QString ActifsControleur::messageVide() const
{
    const QString cherche = m_recherche.trimmed();
    if (cherche.isEmpty())
        return QStringLiteral("Personne connecté pour le moment");
    return QStringLiteral("Aucun résultat pour \"%1\"").arg(cherche);
}

QVariantMap ActifsControleur::session(int indice) const
{
    if (indice < 0 || indice >= m_visibles.size())
        return {};
    return versCarte(m_visibles.at(indice));
}

void ActifsControleur::rafraichir() { lancerTache(rafraichirLeger()); }

QCoro::Task<> ActifsControleur::rafraichirLeger()
{
    if (!m_donnees || m_enRafraichissement)
        co_return;
    QPointer<ActifsControleur> garde(this);
    m_enRafraichissement = true;
    emit rafraichissementChanged();
    co_await m_donnees->rafraichirLeger();
    if (!garde)
        co_return;
    m_enRafraichissement = false;
    emit rafraichissementChanged();
}
