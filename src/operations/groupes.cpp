#include "groupes.h"

#include "hotspot/commentaires.h"
#include "hotspot/formats.h"
#include "lot.h"

#include <QHash>

#include <algorithm>

namespace {

int rang(GenreLot genre) { return static_cast<int>(genre); }

// Un commentaire vide ne dit rien de l'usage du ticket : jamais vendu. Un ticket neuf qui a déjà
// servi (temps d'usage non nul) l'est, même si le script n'a pas encore réécrit son commentaire.
bool vendu(const Ligne& utilisateur)
{
    const QString commentaire = utilisateur.valeur(u"comment");
    if (commentaire.isEmpty())
        return false;
    return !ticketNeuf(commentaire) || !dureeNulle(utilisateur.valeur(u"uptime"));
}

bool correspond(const Ligne& utilisateur, const QString& recherche)
{
    for (const QStringView attribut : {u"name", u"profile", u"comment"}) {
        if (utilisateur.valeur(attribut).contains(recherche, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString groupeDe(const Ligne& utilisateur, const QDateTime& maintenant)
{
    const QString profil = utilisateur.valeur(u"profile");
    if (profil == u"default")
        return nomAdministrateurs;
    const QString commentaire = utilisateur.valeur(u"comment");
    if (QString lot = lotDe(commentaire); !lot.isEmpty())
        return lot;
    if (ticketNeuf(commentaire)) {
        const QString nom = profil.trimmed();
        return nom.isEmpty() ? QStringLiteral("Sans lot") : nom;
    }
    // Un texte libre, sans date lisible, compte comme un ticket en service.
    const std::optional<QDateTime> expiration = expirationDe(commentaire);
    return expiration && *expiration < maintenant ? nomExpires : nomEnCours;
}

} // namespace

GenreLot genreDe(const QString& nomGroupe)
{
    if (nomGroupe == nomEnCours)
        return GenreLot::enCours;
    if (nomGroupe == nomExpires)
        return GenreLot::expires;
    if (nomGroupe == nomAdministrateurs)
        return GenreLot::administrateurs;
    return GenreLot::lot;
}

QString couleurGenre(GenreLot genre)
{
    switch (genre) {
    case GenreLot::lot:
        return QStringLiteral("#F79009");
    case GenreLot::enCours:
        return QStringLiteral("#12B76A");
    case GenreLot::expires:
        return QStringLiteral("#F63D68");
    case GenreLot::administrateurs:
        break;
    }
    return QStringLiteral("#667085");
}

QString iconeGenre(GenreLot genre)
{
    switch (genre) {
    case GenreLot::lot:
        return QStringLiteral("inventory_2");
    case GenreLot::enCours:
        return QStringLiteral("play_circle");
    case GenreLot::expires:
        return QStringLiteral("timer_off");
    case GenreLot::administrateurs:
        break;
    }
    return QStringLiteral("admin_panel_settings");
}

QString texteGenre(GenreLot genre)
{
    switch (genre) {
    case GenreLot::lot:
        return QStringLiteral("lot");
    case GenreLot::enCours:
        return QStringLiteral("enCours");
    case GenreLot::expires:
        return QStringLiteral("expires");
    case GenreLot::administrateurs:
        break;
    }
    return QStringLiteral("administrateurs");
}

QString rechercheNormalisee(const QString& texte) { return texte.trimmed().toLower(); }

QList<Groupe> grouper(const Resultat& utilisateurs, const QMap<QString, Forfait>& profils,
                      const QString& recherche, const QDateTime& maintenant)
{
    QList<Groupe> groupes;
    QHash<QString, qsizetype> places;
    for (const Ligne& utilisateur : utilisateurs) {
        if (!recherche.isEmpty() && !correspond(utilisateur, recherche))
            continue;
        const QString nom = groupeDe(utilisateur, maintenant);
        auto place = places.constFind(nom);
        if (place == places.cend()) {
            place = places.insert(nom, groupes.size());
            groupes.append({nom, genreDe(nom), {}});
        }
        StatsLot& stats = groupes[*place].stats;
        stats.utilisateurs.append(utilisateur);
        const auto forfait = profils.constFind(utilisateur.valeur(u"profile"));
        const qint64 prix = forfait == profils.cend() ? 0 : forfait->prix;
        stats.total += prix;
        if (vendu(utilisateur)) {
            ++stats.vendus;
            stats.valeurVendue += prix;
        }
    }
    std::sort(groupes.begin(), groupes.end(), [](const Groupe& a, const Groupe& b) {
        if (a.genre != b.genre)
            return rang(a.genre) < rang(b.genre);
        return QString::compare(a.nom, b.nom) > 0;
    });
    return groupes;
}

Resultat ticketsExpires(const Resultat& utilisateurs, const QDateTime& maintenant)
{
    Resultat expires;
    for (const Ligne& utilisateur : utilisateurs) {
        if (groupeDe(utilisateur, maintenant) == nomExpires)
            expires.append(utilisateur);
    }
    return expires;
}
