#include "routeros_commands.h"

#include "erreurs.h"
#include "hotspot/cles_mois.h"

#include <QPointer>

namespace {

using Requete = RouterOsClient::Requete;

QStringList phrase(const QString& commande, const QStringList& proprietes = {})
{
    Requete requete;
    requete.props = proprietes;
    return RouterOsClient::motsRequete(commande, requete);
}

} // namespace

const QStringList RouterOsCommands::proprietesUtilisateur{QStringLiteral(".id"),
                                                          QStringLiteral("name"),
                                                          QStringLiteral("password"),
                                                          QStringLiteral("profile"),
                                                          QStringLiteral("uptime"),
                                                          QStringLiteral("limit-uptime"),
                                                          QStringLiteral("limit-bytes-total"),
                                                          QStringLiteral("bytes-in"),
                                                          QStringLiteral("bytes-out"),
                                                          QStringLiteral("disabled"),
                                                          QStringLiteral("comment")};
const QStringList RouterOsCommands::proprietesActif{
    QStringLiteral(".id"), QStringLiteral("user"), QStringLiteral("address"),
    QStringLiteral("mac-address"), QStringLiteral("uptime")};
const QStringList RouterOsCommands::proprietesScript{QStringLiteral(".id"), QStringLiteral("name"),
                                                     QStringLiteral("owner"),
                                                     QStringLiteral("source")};
const QStringList RouterOsCommands::proprietesPlanificateur{
    QStringLiteral(".id"), QStringLiteral("name"), QStringLiteral("comment")};

QStringList RouterOsCommands::phraseVentes(const QStringList& proprietaires)
{
    Requete requete;
    requete.props = proprietesScript;
    requete.whereRaw = whereVentes(proprietaires);
    return RouterOsClient::motsRequete(QStringLiteral("/system/script/print"), requete);
}

QCoro::Task<Ligne> RouterOsCommands::systemResource(RouterOsClient* client)
{
    const Resultat lignes = co_await client->query(QStringLiteral("/system/resource/print"));
    co_return lignes.isEmpty() ? Ligne() : lignes.first();
}

QCoro::Task<QString> RouterOsCommands::identity(RouterOsClient* client)
{
    const Resultat lignes = co_await client->query(QStringLiteral("/system/identity/print"));
    co_return lignes.isEmpty() ? QString() : lignes.first().valeur(u"name");
}

QCoro::Task<Ligne> RouterOsCommands::modeAppareil(RouterOsClient* client)
{
    const Resultat lignes = co_await client->query(QStringLiteral("/system/device-mode/print"));
    co_return lignes.isEmpty() ? Ligne() : lignes.first();
}

QCoro::Task<Resultat> RouterOsCommands::hotspotUsers(RouterOsClient* client)
{
    co_return co_await client->talk(
        phrase(QStringLiteral("/ip/hotspot/user/print"), proprietesUtilisateur));
}

QCoro::Task<Resultat> RouterOsCommands::hotspotProfilesRaw(RouterOsClient* client)
{
    co_return co_await client->query(QStringLiteral("/ip/hotspot/user/profile/print"));
}

QCoro::Task<Resultat> RouterOsCommands::hotspotActive(RouterOsClient* client)
{
    co_return co_await client->talk(
        phrase(QStringLiteral("/ip/hotspot/active/print"), proprietesActif));
}

QCoro::Task<Resultat> RouterOsCommands::schedulers(RouterOsClient* client)
{
    co_return co_await client->talk(
        phrase(QStringLiteral("/system/scheduler/print"), proprietesPlanificateur));
}

QCoro::Task<Resultat> RouterOsCommands::salesScripts(RouterOsClient* client,
                                                     QStringList proprietaires)
{
    co_return co_await client->talk(phraseVentes(proprietaires));
}

QCoro::Task<Resultat> RouterOsCommands::removeById(RouterOsClient* client, QString menu, QString id)
{
    Requete requete;
    requete.attrs = {{QStringLiteral(".id"), id}};
    co_return co_await client->query(menu + QStringLiteral("/remove"), requete);
}

QCoro::Task<Resultat> RouterOsCommands::setById(RouterOsClient* client, QString menu, QString id,
                                                Attributs attributs)
{
    Requete requete;
    requete.attrs = {{QStringLiteral(".id"), id}};
    requete.attrs.append(attributs);
    co_return co_await client->query(menu + QStringLiteral("/set"), requete);
}

QCoro::Task<> RouterOsCommands::addHotspotUser(RouterOsClient* client, QString nom,
                                               QString motDePasse)
{
    Requete requete;
    requete.attrs = {{QStringLiteral("name"), nom},
                     {QStringLiteral("password"), motDePasse},
                     {QStringLiteral("profile"), QStringLiteral("default")}};
    co_await client->query(QStringLiteral("/ip/hotspot/user/add"), requete);
}

QCoro::Task<int> RouterOsCommands::executerLot(RouterOsClient* client, QList<QStringList> phrases,
                                               std::function<void(int)> progres)
{
    QPointer<RouterOsClient> garde(client);
    if (phrases.isEmpty())
        co_return 0;
    const int total = static_cast<int>(phrases.size());

    if (client->relaisLot()) {
        const RouterOsClient::FonctionLot lot = client->relaisLot();
        for (int debut = 0; debut < total; debut += taillePaquetRelais) {
            const int fin = std::min(total, debut + taillePaquetRelais);
            const std::optional<RouterOsClient::RefusPaquet> refus =
                co_await lot(phrases.mid(debut, fin - debut));
            // Comme en direct : le lot s'arrête sur le refus, avec son message, et ce qui le
            // précède est fait. Le relais a pourtant passé la fin du paquet : l'appelant relit
            // le routeur après toute erreur.
            if (refus) {
                if (refus->indice > 0 && progres)
                    progres(debut + refus->indice);
                throw RouterOsException(refus->message);
            }
            if (progres)
                progres(fin);
        }
        co_return total;
    }

    int faites = 0;
    for (QStringList& mots : phrases) {
        co_await exigerClient(garde)->talk(std::move(mots));
        ++faites;
        if (progres)
            progres(faites);
    }
    co_return faites;
}

QCoro::Task<QList<std::optional<Resultat>>> RouterOsCommands::lireGroupe(RouterOsClient* client,
                                                                         QList<QStringList> phrases)
{
    QPointer<RouterOsClient> garde(client);
    if (client->relaisGroupe())
        co_return co_await client->relaisGroupe()(std::move(phrases));

    QList<std::optional<Resultat>> entrees;
    entrees.reserve(phrases.size());
    for (QStringList& mots : phrases) {
        std::optional<Resultat> entree;
        try {
            if (garde)
                entree = co_await client->talk(std::move(mots));
        } catch (const std::exception&) {
            entree.reset();
        }
        entrees.append(std::move(entree));
    }
    co_return entrees;
}

QCoro::Task<InfosOuverture> RouterOsCommands::ouvertureZone(RouterOsClient* client,
                                                            QStringList proprietaires,
                                                            bool avecModeAppareil)
{
    QList<QStringList> phrases{
        phrase(QStringLiteral("/system/resource/print")),
        phrase(QStringLiteral("/system/routerboard/print")),
        phrase(QStringLiteral("/ip/hotspot/active/print"), proprietesActif),
        phrase(QStringLiteral("/ip/hotspot/user/profile/print")),
        phrase(QStringLiteral("/ip/hotspot/user/print"), proprietesUtilisateur),
        phraseVentes(proprietaires),
    };
    if (avecModeAppareil)
        phrases.append(phrase(QStringLiteral("/system/device-mode/print")));
    QList<std::optional<Resultat>> entrees = co_await lireGroupe(client, std::move(phrases));
    entrees.resize(7);

    const std::pair<int, const char*> requises[] = {{0, "Materiel indisponible"},
                                                    {2, "Connectes indisponibles"},
                                                    {3, "Forfaits indisponibles"},
                                                    {4, "Tickets indisponibles"},
                                                    {5, "Ventes indisponibles"}};
    for (const auto& [indice, message] : requises) {
        if (!entrees[indice])
            throw RouterOsException(QString::fromUtf8(message));
    }

    InfosOuverture infos;
    infos.ressource = entrees[0]->isEmpty() ? Ligne() : entrees[0]->first();
    infos.serie = entrees[1] && !entrees[1]->isEmpty()
                      ? entrees[1]->first().valeur(u"serial-number")
                      : QString();
    infos.actifs = std::move(*entrees[2]);
    infos.profils = std::move(*entrees[3]);
    infos.utilisateurs = std::move(*entrees[4]);
    infos.ventes = std::move(*entrees[5]);
    if (entrees[6])
        infos.modeAppareil = entrees[6]->isEmpty() ? Ligne() : entrees[6]->first();
    co_return infos;
}
