#include "configuration_usine.h"

#include "mode_appareil.h"
#include "routeros_simule.h"

#include <QTimeZone>

namespace {

void materiel(RouterOsSimule& routeros)
{
    const OptionsRouteur& options = routeros.options();
    const VersionRouterOs& version = routeros.version();
    const QString construction =
        version.dateHeure(QDateTime(QDate(2024, 11, 27), QTime(13, 19, 4)));
    const QString modele = options.routerboard ? QStringLiteral("hAP ac^2") : QStringLiteral("CHR");
    Valeurs ressources = {{QStringLiteral("version"), version.affichee()},
                          {QStringLiteral("build-time"), construction},
                          {QStringLiteral("board-name"), modele},
                          {QStringLiteral("write-sect-total"), QStringLiteral("48213")}};
    // Chaque valeur sur un hAP ac², puis sur une machine virtuelle.
    const std::tuple<const char*, const char*, const char*> materiels[] = {
        {"factory-software", "6.45.9", "7.1"},
        {"total-memory", "134217728", "1073741824"},
        {"cpu", "ARMv7", "QEMU Virtual CPU"},
        {"cpu-count", "4", "2"},
        {"cpu-frequency", "716", "2400"},
        {"free-hdd-space", "1236992", "89128960"},
        {"total-hdd-space", "16777216", "134217728"},
        {"architecture-name", "arm", "x86_64"},
    };
    for (const auto& [nom, routerboard, virtuelle] : materiels)
        ressources.append({QString::fromLatin1(nom),
                           QString::fromLatin1(options.routerboard ? routerboard : virtuelle)});
    routeros.ajouter(QStringLiteral("/system/resource"), ressources);
    if (options.routerboard)
        routeros.ajouter(QStringLiteral("/system/routerboard"),
                         {{QStringLiteral("board-name"), modele},
                          {QStringLiteral("model"), QStringLiteral("RBD52G-5HacD2HnD")},
                          {QStringLiteral("serial-number"), options.numeroSerie},
                          {QStringLiteral("firmware-type"), QStringLiteral("ipq4000L")},
                          {QStringLiteral("factory-firmware"), QStringLiteral("6.45.9")},
                          {QStringLiteral("current-firmware"), version.texte()},
                          {QStringLiteral("upgrade-firmware"), version.texte()}});
    routeros.ajouter(QStringLiteral("/system/identity"),
                     {{QStringLiteral("name"), options.identite}});
    routeros.ajouter(
        QStringLiteral("/system/clock"),
        {{QStringLiteral("time-zone-name"), QString::fromLatin1(QTimeZone::systemTimeZoneId())}});
}

void services(RouterOsSimule& routeros)
{
    const std::pair<const char*, const char*> liste[] = {
        {"telnet", "23"},   {"ftp", "21"},   {"www", "80"},      {"ssh", "22"},
        {"www-ssl", "443"}, {"api", "8728"}, {"winbox", "8291"}, {"api-ssl", "8729"}};
    for (const auto& [nom, port] : liste) {
        const QString n = QString::fromLatin1(nom);
        routeros.ajouter(QStringLiteral("/ip/service"),
                         {{QStringLiteral("name"), n},
                          {QStringLiteral("port"), QString::fromLatin1(port)},
                          {QStringLiteral("disabled"),
                           n == u"www-ssl" ? QStringLiteral("true") : QStringLiteral("false")}});
    }
}

void reseau(RouterOsSimule& routeros)
{
    const std::pair<const char*, const char*> liste[] = {
        {"ether1", "ether"}, {"ether2", "ether"}, {"ether3", "ether"}, {"ether4", "ether"},
        {"ether5", "ether"}, {"wlan1", "wlan"},   {"bridge", "bridge"}};
    int numero = 0;
    for (const auto& [nom, type] : liste) {
        const QString n = QString::fromLatin1(nom);
        routeros.ajouter(
            QStringLiteral("/interface"),
            {{QStringLiteral("name"), n},
             {QStringLiteral("default-name"), type == std::string_view("bridge") ? QString() : n},
             {QStringLiteral("type"), QString::fromLatin1(type)},
             {QStringLiteral("mac-address"), QStringLiteral("48:8F:5A:3C:71:%1")
                                                 .arg(0xA0 + numero++, 2, 16, QLatin1Char('0'))
                                                 .toUpper()}});
    }
    routeros.ajouter(QStringLiteral("/ip/address"),
                     {{QStringLiteral("address"), QStringLiteral("192.168.88.1/24")},
                      {QStringLiteral("interface"), QStringLiteral("bridge")},
                      {QStringLiteral("comment"), QStringLiteral("defconf")}});
    routeros.ajouter(QStringLiteral("/ip/address"),
                     {{QStringLiteral("address"), QStringLiteral("10.5.50.1/24")},
                      {QStringLiteral("interface"), QStringLiteral("wlan1")},
                      {QStringLiteral("comment"), QStringLiteral("hotspot network")}});
}

void pareFeu(RouterOsSimule& routeros)
{
    struct Regle {
        const char* chaine;
        const char* action;
        const char* etat;
        const char* protocole;
        const char* listeEntree;
        const char* commentaire;
    };
    const Regle regles[] = {
        {"input", "accept", "established,related,untracked", "", "",
         "defconf: accept established,related,untracked"},
        {"input", "drop", "invalid", "", "", "defconf: drop invalid"},
        {"input", "accept", "", "icmp", "", "defconf: accept ICMP"},
        {"input", "drop", "", "", "!LAN", "defconf: drop all not coming from LAN"},
        {"forward", "accept", "established,related,untracked", "", "",
         "defconf: accept established,related, untracked"},
        {"forward", "drop", "invalid", "", "", "defconf: drop invalid"},
    };
    for (const Regle& r : regles)
        routeros.ajouter(QStringLiteral("/ip/firewall/filter"),
                         {{QStringLiteral("chain"), QString::fromLatin1(r.chaine)},
                          {QStringLiteral("action"), QString::fromLatin1(r.action)},
                          {QStringLiteral("protocol"), QString::fromLatin1(r.protocole)},
                          {QStringLiteral("in-interface-list"), QString::fromLatin1(r.listeEntree)},
                          {QStringLiteral("connection-state"), QString::fromLatin1(r.etat)},
                          {QStringLiteral("comment"), QString::fromLatin1(r.commentaire)}});
}

// Avant 7.13, le menu n'existe pas et ne reçoit rien.
void modeAppareil(RouterOsSimule& routeros)
{
    const QString mode = routeros.options().modeAppareil;
    const QSet<QString> coupees = ModeAppareil::fonctionsCoupees(mode).value_or(QSet<QString>());
    Valeurs valeurs{{QStringLiteral("mode"), mode}};
    for (const QString& fonction : ModeAppareil::fonctions)
        valeurs.append({fonction, coupees.contains(fonction) ? QStringLiteral("false")
                                                             : QStringLiteral("true")});
    routeros.ajouter(QStringLiteral("/system/device-mode"), valeurs);
}

} // namespace

void configurerUsine(RouterOsSimule& routeros)
{
    materiel(routeros);
    modeAppareil(routeros);
    routeros.ajouter(QStringLiteral("/ip/hotspot/user/profile"),
                     {{QStringLiteral("name"), QStringLiteral("default")},
                      {QStringLiteral("default"), QStringLiteral("true")}});
    services(routeros);
    reseau(routeros);
    // Ce que l'assistant d'installation du hotspot pose : le profil « hsprof1 » de son serveur,
    // avec le nom que les clients voient dans leur navigateur.
    routeros.ajouter(QStringLiteral("/ip/hotspot/profile"),
                     {{QStringLiteral("name"), QStringLiteral("default")},
                      {QStringLiteral("default"), QStringLiteral("true")}});
    routeros.ajouter(QStringLiteral("/ip/hotspot/profile"),
                     {{QStringLiteral("name"), QStringLiteral("hsprof1")},
                      {QStringLiteral("hotspot-address"), QStringLiteral("10.5.50.1")},
                      {QStringLiteral("dns-name"), QStringLiteral("login.wifi")}});
    routeros.ajouter(QStringLiteral("/ip/hotspot"),
                     {{QStringLiteral("name"), QStringLiteral("hotspot1")},
                      {QStringLiteral("interface"), QStringLiteral("wlan1")},
                      {QStringLiteral("address-pool"), QStringLiteral("hs-pool-1")},
                      {QStringLiteral("profile"), QStringLiteral("hsprof1")}});
    pareFeu(routeros);
}
