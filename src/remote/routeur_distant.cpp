#include "routeur_distant.h"

#include "routeros_client.h"
#include "routeros_commands.h"
#include "script_distant.h"

#include <QPointer>

const QString RouteurDistant::nomInterface = QStringLiteral("vantrel");
const QString RouteurDistant::commentaire = QStringLiteral("Vantrel - acces a distance");
const QString RouteurDistant::portEcoute = QStringLiteral("13231");

namespace {

const QString menuInterface = QStringLiteral("/interface/wireguard");
const QString menuPairs = QStringLiteral("/interface/wireguard/peers");
const QString menuAdresses = QStringLiteral("/ip/address");
const QString menuFiltre = QStringLiteral("/ip/firewall/filter");

// Le client d'une zone ouverte par le relais disparaît quand on quitte la zone, pendant une
// requête au service : chaque étape le reprend par exigerClient, jamais par un pointeur gardé.
using Client = QPointer<RouterOsClient>;

// Les « .id » d'un menu qui répondent au filtre.
QCoro::Task<Resultat> identifiants(Client client, QString menu, QString nom, QString valeur)
{
    RouterOsClient::Requete requete;
    requete.props = QStringList{QStringLiteral(".id")};
    requete.where = {{nom, valeur}};
    co_return co_await exigerClient(client)->query(menu + QStringLiteral("/print"), requete);
}

QCoro::Task<> vider(Client client, QString menu, QString nom, QString valeur)
{
    const Resultat lignes = co_await identifiants(client, menu, nom, valeur);
    for (const Ligne& ligne : lignes)
        co_await RouterOsCommands::removeById(exigerClient(client), menu, ligne.valeur(u".id"));
}

QCoro::Task<> ajouter(Client client, QString menu, Attributs attributs)
{
    RouterOsClient::Requete requete;
    requete.attrs = std::move(attributs);
    co_await exigerClient(client)->query(menu + QStringLiteral("/add"), requete);
}

QCoro::Task<> interfaceTunnel(Client client, QString clePrivee)
{
    const Resultat existantes = co_await identifiants(client, menuInterface, QStringLiteral("name"),
                                                      RouteurDistant::nomInterface);
    if (existantes.isEmpty()) {
        Attributs attributs{{QStringLiteral("name"), RouteurDistant::nomInterface},
                            {QStringLiteral("private-key"), clePrivee},
                            {QStringLiteral("listen-port"), RouteurDistant::portEcoute},
                            {QStringLiteral("comment"), RouteurDistant::commentaire}};
        co_await ajouter(client, menuInterface, std::move(attributs));
        co_return;
    }
    // Le port d'écoute d'une interface existante reste celui qu'elle a.
    Attributs attributs{{QStringLiteral("private-key"), clePrivee},
                        {QStringLiteral("comment"), RouteurDistant::commentaire}};
    co_await RouterOsCommands::setById(exigerClient(client), menuInterface,
                                       existantes.first().valeur(u".id"), std::move(attributs));
}

QCoro::Task<> reglePareFeu(Client client, QString serveur)
{
    co_await vider(client, menuFiltre, QStringLiteral("comment"), RouteurDistant::commentaire);
    Attributs attributs{{QStringLiteral("chain"), QStringLiteral("input")},
                        {QStringLiteral("action"), QStringLiteral("accept")},
                        {QStringLiteral("src-address"), serveur},
                        {QStringLiteral("in-interface"), RouteurDistant::nomInterface},
                        {QStringLiteral("comment"), RouteurDistant::commentaire},
                        {QStringLiteral("place-before"), QStringLiteral("0")}};
    co_await ajouter(client, menuFiltre, std::move(attributs));
}

} // namespace

QCoro::Task<InfosRouteur> RouteurDistant::lireInfos(RouterOsClient* client)
{
    co_return co_await ::lireInfos(client);
}

bool RouteurDistant::versionCompatible(const QString& version)
{
    const QString texte = version.trimmed();
    qsizetype fin = 0;
    while (fin < texte.size() && texte.at(fin) >= u'0' && texte.at(fin) <= u'9')
        ++fin;
    if (fin == 0)
        return false;
    // Une suite de chiffres trop longue pour un entier reste un nombre plus grand que 7.
    bool ok = false;
    const qulonglong majeur = texte.left(fin).toULongLong(&ok);
    return !ok || majeur >= 7;
}

QCoro::Task<bool> RouteurDistant::dejaInstalle(RouterOsClient* client)
{
    RouterOsClient::Requete requete;
    requete.where = {{QStringLiteral("name"), nomInterface}};
    const Resultat lignes =
        co_await client->query(menuInterface + QStringLiteral("/print"), requete);
    co_return !lignes.isEmpty();
}

QCoro::Task<bool> RouteurDistant::apiActive(RouterOsClient* client)
{
    const Client garde(client);
    RouterOsClient::Requete requete;
    requete.props = QStringList{QStringLiteral(".id"), QStringLiteral("name"),
                                QStringLiteral("port"), QStringLiteral("disabled")};
    const Resultat services = co_await client->query(QStringLiteral("/ip/service/print"), requete);
    for (const Ligne& service : services) {
        if (service.valeur(u"name") != u"api")
            continue;
        if (service.valeur(u"disabled") == u"true") {
            Attributs attributs{{QStringLiteral("disabled"), QStringLiteral("no")}};
            co_await RouterOsCommands::setById(exigerClient(garde), QStringLiteral("/ip/service"),
                                               service.valeur(u".id"), std::move(attributs));
        }
        co_return true;
    }
    co_return false;
}

QCoro::Task<> RouteurDistant::installer(RouterOsClient* client, PaireWireguard cles,
                                        Enrolement enrolement)
{
    const Client garde(client);
    co_await interfaceTunnel(garde, cles.privee);

    co_await vider(garde, menuAdresses, QStringLiteral("interface"), nomInterface);
    Attributs adresse{{QStringLiteral("address"), enrolement.adresseVpn + QStringLiteral("/16")},
                      {QStringLiteral("interface"), nomInterface},
                      {QStringLiteral("comment"), commentaire}};
    co_await ajouter(garde, menuAdresses, std::move(adresse));

    co_await vider(garde, menuPairs, QStringLiteral("interface"), nomInterface);
    const std::pair<QString, QString> relais = decouperEndpoint(enrolement.endpoint);
    Attributs pair{{QStringLiteral("interface"), nomInterface},
                   {QStringLiteral("public-key"), enrolement.cleServeur},
                   {QStringLiteral("endpoint-address"), relais.first},
                   {QStringLiteral("endpoint-port"), relais.second},
                   {QStringLiteral("allowed-address"), enrolement.serveur + QStringLiteral("/32")},
                   {QStringLiteral("persistent-keepalive"), QStringLiteral("25s")},
                   {QStringLiteral("comment"), commentaire}};
    co_await ajouter(garde, menuPairs, std::move(pair));

    co_await reglePareFeu(garde, enrolement.serveur);
}

QCoro::Task<> RouteurDistant::desinstaller(RouterOsClient* client)
{
    const Client garde(client);
    co_await vider(garde, menuFiltre, QStringLiteral("comment"), commentaire);
    co_await vider(garde, menuPairs, QStringLiteral("interface"), nomInterface);
    co_await vider(garde, menuAdresses, QStringLiteral("interface"), nomInterface);
    co_await vider(garde, menuInterface, QStringLiteral("name"), nomInterface);
}
