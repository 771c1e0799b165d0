#include "menus_routeros.h"

#include "cles_wireguard.h"
#include "mode_appareil.h"
#include "ordonnanceur.h"
#include "routeros_simule.h"

#include <QHostAddress>
#include <QTimeZone>

namespace {

Propriete texte(const char* nom, const char* defaut = "")
{
    return {QString::fromLatin1(nom), QString::fromLatin1(defaut), GenrePropriete::Texte};
}
Propriete booleen(const char* nom, bool defaut = false)
{
    return {QString::fromLatin1(nom), defaut ? QStringLiteral("true") : QStringLiteral("false"),
            GenrePropriete::Booleen};
}
Propriete duree(const char* nom, const char* defaut = "")
{
    return {QString::fromLatin1(nom), QString::fromLatin1(defaut), GenrePropriete::Duree};
}
Propriete calculee(const char* nom, const char* defaut = "")
{
    return {QString::fromLatin1(nom), QString::fromLatin1(defaut), GenrePropriete::Calculee};
}

DefinitionMenu lectureSeule(const char* chemin, QList<Propriete> proprietes)
{
    DefinitionMenu d;
    d.chemin = QString::fromLatin1(chemin);
    d.proprietes = std::move(proprietes);
    d.elementUnique = true;
    d.ajout = d.modification = d.suppression = false;
    return d;
}

std::optional<QString> cleInvalide(const Element& element, const char* nom)
{
    if (estCleWireguard(element.valeur(QString::fromLatin1(nom))))
        return std::nullopt;
    return QStringLiteral("invalid value for argument ") + QString::fromLatin1(nom);
}

// Une charge qui bouge un peu d'une lecture à l'autre, comme sur un routeur au travail.
int chargeProcesseur(qint64 secondes) { return int(2 + (secondes * 7 / 8) % 9); }

QString decalageHoraire(const QDateTime& instant)
{
    const int secondes = instant.offsetFromUtc();
    const QChar signe = secondes < 0 ? u'-' : u'+';
    const int minutes = std::abs(secondes) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(signe)
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Le prochain déclenchement d'un planificateur, écrit comme la console de RouterOS écrit ses
// dates : l'heure seule pour aujourd'hui, le mois et le jour sans l'année pour plus tard dans
// l'année (« may/19 10:20:30 » avant 7.10, « 05-19 10:20:30 » depuis), la date entière pour une
// autre année. Le script de connexion des forfaits en tire la date d'expiration d'un ticket.
QString prochainDeclenchement(const RouterOsSimule& routeros, const Element& element)
{
    const QDateTime maintenant = routeros.horloge().maintenant();
    const std::optional<QDateTime> prochain = prochainPassage(element, maintenant);
    if (!prochain)
        return {};
    const QString heure = prochain->time().toString(QStringLiteral("HH:mm:ss"));
    if (prochain->date() == maintenant.date())
        return heure;
    if (prochain->date().year() != maintenant.date().year())
        return routeros.version().dateHeure(*prochain);
    return routeros.version().moisJour(prochain->date()) + u' ' + heure;
}

DefinitionMenu identite()
{
    DefinitionMenu d = lectureSeule("/system/identity", {texte("name", "MikroTik")});
    d.modification = true;
    return d;
}

DefinitionMenu ressources()
{
    DefinitionMenu d = lectureSeule(
        "/system/resource",
        {calculee("uptime"), calculee("version"), calculee("build-time"),
         calculee("factory-software"), calculee("free-memory"), calculee("total-memory"),
         calculee("cpu"), calculee("cpu-count"), calculee("cpu-frequency"), calculee("cpu-load"),
         calculee("free-hdd-space"), calculee("total-hdd-space"),
         calculee("write-sect-since-reboot"), calculee("write-sect-total"),
         calculee("bad-blocks", "0"), calculee("architecture-name"), calculee("board-name"),
         calculee("platform", "MikroTik")});
    d.aLaLecture = [](const RouterOsSimule& routeros, Element& element) {
        const qint64 marche = secondesDeMarcheInitiales + routeros.horloge().secondesDeMarche();
        element.definir(QStringLiteral("uptime"), dureeRouterOs(marche));
        element.definir(QStringLiteral("cpu-load"), QString::number(chargeProcesseur(marche)));
        const qint64 total = element.valeur(u"total-memory").toLongLong();
        element.definir(QStringLiteral("free-memory"),
                        QString::number(total * (60 - chargeProcesseur(marche)) / 100));
        element.definir(QStringLiteral("write-sect-since-reboot"),
                        QString::number(1200 + marche / 60));
    };
    return d;
}

DefinitionMenu routerboard()
{
    return lectureSeule("/system/routerboard",
                        {calculee("routerboard", "true"), calculee("board-name"), calculee("model"),
                         calculee("serial-number"), calculee("firmware-type"),
                         calculee("factory-firmware"), calculee("current-firmware"),
                         calculee("upgrade-firmware")});
}

// Le mode d'appareil : le mode et un drapeau par fonction, que seul le routeur pose.
DefinitionMenu modeAppareil()
{
    QList<Propriete> proprietes{calculee("mode", "enterprise"), calculee("flagged", "false")};
    for (const QString& fonction : ModeAppareil::fonctions)
        proprietes.append({fonction, QStringLiteral("true"), GenrePropriete::Calculee});
    proprietes.append(calculee("attempt-count", "0"));
    return lectureSeule("/system/device-mode", std::move(proprietes));
}

DefinitionMenu horloge()
{
    DefinitionMenu d = lectureSeule("/system/clock",
                                    {calculee("time"), calculee("date"),
                                     booleen("time-zone-autodetect", true), texte("time-zone-name"),
                                     calculee("gmt-offset"), calculee("dst-active", "false")});
    d.modification = true;
    d.aLaLecture = [](const RouterOsSimule& routeros, Element& element) {
        const QDateTime maintenant = routeros.horloge().maintenant();
        element.definir(QStringLiteral("time"),
                        maintenant.time().toString(QStringLiteral("HH:mm:ss")));
        element.definir(QStringLiteral("date"), routeros.version().date(maintenant.date()));
        element.definir(QStringLiteral("gmt-offset"), decalageHoraire(maintenant));
        element.definir(QStringLiteral("dst-active"), maintenant.isDaylightTime()
                                                          ? QStringLiteral("true")
                                                          : QStringLiteral("false"));
    };
    return d;
}

DefinitionMenu utilisateursHotspot()
{
    DefinitionMenu d;
    d.chemin = QStringLiteral("/ip/hotspot/user");
    d.proprietes = {texte("server", "all"),
                    texte("name"),
                    texte("password"),
                    texte("address"),
                    texte("mac-address"),
                    texte("profile", "default"),
                    texte("routes"),
                    texte("email"),
                    duree("limit-uptime"),
                    texte("limit-bytes-in"),
                    texte("limit-bytes-out"),
                    texte("limit-bytes-total"),
                    calculee("uptime", "0s"),
                    calculee("bytes-in", "0"),
                    calculee("bytes-out", "0"),
                    calculee("packets-in", "0"),
                    calculee("packets-out", "0"),
                    calculee("dynamic", "false"),
                    booleen("disabled"),
                    texte("comment")};
    d.cle = QStringLiteral("name");
    d.messageDoublon = QStringLiteral("failure: already have user with this name for this server");
    d.obligatoires = {QStringLiteral("name")};
    d.references = {{QStringLiteral("profile"), {QStringLiteral("/ip/hotspot/user/profile")}}};
    d.compteurs = {QStringLiteral("uptime"), QStringLiteral("bytes-in"),
                   QStringLiteral("bytes-out"), QStringLiteral("packets-in"),
                   QStringLiteral("packets-out")};
    return d;
}

// Les serveurs du hotspot : le portail ne sert qu'un serveur, que la configuration d'usine pose.
DefinitionMenu serveursHotspot()
{
    DefinitionMenu d;
    d.chemin = QStringLiteral("/ip/hotspot");
    d.proprietes = {texte("name"),
                    texte("interface"),
                    texte("address-pool", "none"),
                    texte("profile", "default"),
                    duree("idle-timeout", "5m"),
                    duree("keepalive-timeout", "none"),
                    duree("login-timeout", "none"),
                    texte("addresses-per-mac", "2"),
                    booleen("disabled")};
    d.cle = QStringLiteral("name");
    d.messageDoublon = QStringLiteral("failure: already have hotspot server with such name");
    d.obligatoires = {QStringLiteral("interface")};
    d.prefixeNom = QStringLiteral("hotspot");
    return d;
}

// Les profils des serveurs du hotspot : l'adresse et le nom de la page de connexion, et les
// façons de se connecter qu'elle accepte. « http-pap » (le mot de passe en clair dans le lien)
// n'est pas dans celles d'usine.
DefinitionMenu profilsServeurs()
{
    DefinitionMenu d;
    d.chemin = QStringLiteral("/ip/hotspot/profile");
    d.proprietes = {texte("name"),
                    texte("hotspot-address"),
                    texte("dns-name"),
                    texte("html-directory", "hotspot"),
                    texte("rate-limit"),
                    texte("http-proxy", "0.0.0.0:0"),
                    texte("smtp-server", "0.0.0.0"),
                    texte("login-by", "cookie,http-chap"),
                    duree("http-cookie-lifetime", "3d"),
                    booleen("split-user-domain"),
                    booleen("use-radius"),
                    calculee("default", "false")};
    d.cle = QStringLiteral("name");
    d.messageDoublon = QStringLiteral("failure: already have profile with such name");
    d.obligatoires = {QStringLiteral("name")};
    d.verifier = [](const Element& element) -> std::optional<QString> {
        static const QStringList facons = {QStringLiteral("cookie"),   QStringLiteral("http-chap"),
                                           QStringLiteral("http-pap"), QStringLiteral("https"),
                                           QStringLiteral("mac"),      QStringLiteral("mac-cookie"),
                                           QStringLiteral("trial")};
        const QStringList demandees = element.valeur(u"login-by").split(u',', Qt::SkipEmptyParts);
        for (const QString& f : demandees) {
            if (!facons.contains(f))
                return QStringLiteral("invalid value for argument login-by");
        }
        return std::nullopt;
    };
    d.verifierSuppression = [](const Element& element) -> std::optional<QString> {
        if (element.valeur(u"default") == u"true")
            return QStringLiteral("failure: default profile can not be removed");
        return std::nullopt;
    };
    return d;
}

DefinitionMenu profilsHotspot()
{
    DefinitionMenu d;
    d.chemin = QStringLiteral("/ip/hotspot/user/profile");
    d.proprietes = {texte("name"),
                    texte("address-pool", "none"),
                    duree("idle-timeout", "none"),
                    duree("keepalive-timeout", "2m"),
                    duree("status-autorefresh", "1m"),
                    texte("shared-users", "1"),
                    texte("rate-limit"),
                    duree("session-timeout"),
                    booleen("add-mac-cookie", true),
                    duree("mac-cookie-timeout", "3d"),
                    texte("address-list"),
                    booleen("transparent-proxy"),
                    texte("open-status-page", "always"),
                    texte("on-login"),
                    texte("on-logout"),
                    texte("parent-queue", "none"),
                    calculee("default", "false")};
    d.cle = QStringLiteral("name");
    d.messageDoublon = QStringLiteral("failure: already have profile with such name");
    d.obligatoires = {QStringLiteral("name")};
    d.verifierSuppression = [](const Element& element) -> std::optional<QString> {
        if (element.valeur(u"default") == u"true")
            return QStringLiteral("failure: default profile can not be removed");
        return std::nullopt;
    };
    return d;
}

DefinitionMenu sessionsHotspot()
{
    DefinitionMenu d;
    d.chemin = QStringLiteral("/ip/hotspot/active");
    d.proprietes = {texte("server", "hotspot1"),
                    texte("user"),
                    texte("domain"),
                    texte("address"),
                    texte("mac-address"),
                    texte("login-by", "http-chap"),
                    texte("uptime", "0s"),
                    texte("idle-time", "0s"),
                    texte("session-time-left"),
                    texte("idle-timeout"),
                    texte("keepalive-timeout", "2m"),
                    texte("bytes-in", "0"),
                    texte("bytes-out", "0"),
                    texte("packets-in", "0"),
                    texte("packets-out", "0"),
                    texte("radius", "false"),
                    texte("comment")};
    d.ajout = false;
    d.modification = false;
    return d;
}

const char* const politiqueComplete =
    "ftp,reboot,read,write,policy,test,password,sniff,sensitive,romon";

DefinitionMenu scripts()
{
    DefinitionMenu d;
    d.chemin = QStringLiteral("/system/script");
    d.proprietes = {texte("name"),
                    texte("owner"),
                    texte("policy", politiqueComplete),
                    booleen("dont-require-permissions"),
                    calculee("run-count", "0"),
                    texte("source"),
                    calculee("invalid", "false"),
                    texte("comment")};
    d.prefixeNom = QStringLiteral("script");
    return d;
}

DefinitionMenu planificateurs()
{
    DefinitionMenu d;
    d.chemin = QStringLiteral("/system/scheduler");
    d.proprietes = {texte("name"),
                    texte("start-date"),
                    texte("start-time"),
                    duree("interval", "0s"),
                    texte("on-event"),
                    texte("owner"),
                    texte("policy", politiqueComplete),
                    calculee("run-count", "0"),
                    calculee("next-run"),
                    booleen("disabled"),
                    texte("comment")};
    d.prefixeNom = QStringLiteral("schedule");
    // Sans date ni heure de départ, un planificateur part de l'instant où il est ajouté.
    d.deduire = [](const RouterOsSimule& routeros, Element& element) {
        const QDateTime maintenant = routeros.horloge().maintenant();
        if (element.valeur(u"start-date").isEmpty())
            element.definir(QStringLiteral("start-date"),
                            routeros.version().date(maintenant.date()));
        if (element.valeur(u"start-time").isEmpty())
            element.definir(QStringLiteral("start-time"),
                            maintenant.time().toString(QStringLiteral("HH:mm:ss")));
    };
    d.aLaLecture = [](const RouterOsSimule& routeros, Element& element) {
        element.definir(QStringLiteral("next-run"), prochainDeclenchement(routeros, element));
    };
    return d;
}

// Le journal du routeur : le hotspot et les scripts y écrivent, l'API le lit.
DefinitionMenu journal()
{
    DefinitionMenu d;
    d.chemin = QStringLiteral("/log");
    d.proprietes = {calculee("time"), calculee("topics"), calculee("message")};
    d.ajout = d.modification = d.suppression = false;
    return d;
}

DefinitionMenu services(const VersionRouterOs& version)
{
    DefinitionMenu d;
    d.chemin = QStringLiteral("/ip/service");
    d.proprietes = {calculee("name"),     texte("port"),       texte("address"),
                    texte("certificate"), booleen("disabled"), calculee("invalid", "false")};
    if (version.majeur() >= 7)
        d.proprietes += {texte("vrf", "main"), texte("max-sessions", "20")};
    d.cle = QStringLiteral("name");
    d.ajout = false;
    d.suppression = false;
    return d;
}

DefinitionMenu interfaces()
{
    DefinitionMenu d;
    d.chemin = QStringLiteral("/interface");
    d.proprietes = {calculee("name"),
                    calculee("default-name"),
                    calculee("type"),
                    calculee("mtu", "1500"),
                    calculee("actual-mtu", "1500"),
                    calculee("mac-address"),
                    calculee("running", "true"),
                    booleen("disabled"),
                    texte("comment")};
    d.cle = QStringLiteral("name");
    d.ajout = false;
    d.suppression = false;
    return d;
}

DefinitionMenu wireguard()
{
    DefinitionMenu d;
    d.chemin = QStringLiteral("/interface/wireguard");
    d.proprietes = {texte("name"),        texte("mtu", "1420"),   texte("listen-port", "13231"),
                    texte("private-key"), calculee("public-key"), calculee("running", "true"),
                    booleen("disabled"),  texte("comment")};
    d.cle = QStringLiteral("name");
    d.messageDoublon = QStringLiteral("failure: already have interface with such name");
    d.prefixeNom = QStringLiteral("wireguard");
    d.deduire = [](const RouterOsSimule&, Element& element) {
        if (element.valeur(u"private-key").isEmpty())
            element.definir(QStringLiteral("private-key"), nouvelleClePrivee());
        element.definir(QStringLiteral("public-key"),
                        clePublique(element.valeur(u"private-key")).value_or(QString()));
    };
    d.verifier = [](const Element& element) { return cleInvalide(element, "private-key"); };
    return d;
}

DefinitionMenu pairsWireguard()
{
    DefinitionMenu d;
    d.chemin = QStringLiteral("/interface/wireguard/peers");
    d.proprietes = {texte("interface"),
                    texte("public-key"),
                    texte("endpoint-address"),
                    texte("endpoint-port", "0"),
                    calculee("current-endpoint-address"),
                    calculee("current-endpoint-port", "0"),
                    texte("allowed-address"),
                    texte("preshared-key"),
                    duree("persistent-keepalive"),
                    calculee("rx", "0"),
                    calculee("tx", "0"),
                    calculee("last-handshake"),
                    booleen("disabled"),
                    texte("comment")};
    d.obligatoires = {QStringLiteral("interface"), QStringLiteral("public-key")};
    d.references = {{QStringLiteral("interface"), {QStringLiteral("/interface/wireguard")}}};
    d.verifier = [](const Element& element) { return cleInvalide(element, "public-key"); };
    return d;
}

DefinitionMenu adresses()
{
    DefinitionMenu d;
    d.chemin = QStringLiteral("/ip/address");
    d.proprietes = {texte("address"),
                    calculee("network"),
                    texte("interface"),
                    calculee("actual-interface"),
                    calculee("invalid", "false"),
                    calculee("dynamic", "false"),
                    booleen("disabled"),
                    texte("comment")};
    d.obligatoires = {QStringLiteral("address"), QStringLiteral("interface")};
    d.references = {{QStringLiteral("interface"),
                     {QStringLiteral("/interface"), QStringLiteral("/interface/wireguard")}}};
    // Une adresse sans longueur de préfixe est un hôte seul, et le réseau se déduit du préfixe.
    d.deduire = [](const RouterOsSimule&, Element& element) {
        QString adresse = element.valeur(u"address");
        if (!adresse.isEmpty() && !adresse.contains(u'/'))
            adresse += QStringLiteral("/32");
        element.definir(QStringLiteral("address"), adresse);
        const auto [reseau, prefixe] = QHostAddress::parseSubnet(adresse);
        const quint32 masque = prefixe <= 0 ? 0 : ~quint32(0) << (32 - prefixe);
        element.definir(QStringLiteral("network"),
                        reseau.isNull() ? QString()
                                        : QHostAddress(reseau.toIPv4Address() & masque).toString());
        element.definir(QStringLiteral("actual-interface"), element.valeur(u"interface"));
    };
    d.verifier = [](const Element& element) -> std::optional<QString> {
        const auto [reseau, prefixe] = QHostAddress::parseSubnet(element.valeur(u"address"));
        if (reseau.protocol() == QAbstractSocket::IPv4Protocol && prefixe >= 0)
            return std::nullopt;
        return QStringLiteral("invalid value for argument address");
    };
    return d;
}

DefinitionMenu pareFeu()
{
    DefinitionMenu d;
    d.chemin = QStringLiteral("/ip/firewall/filter");
    d.proprietes = {texte("chain"),
                    texte("action", "accept"),
                    texte("protocol"),
                    texte("src-address"),
                    texte("dst-address"),
                    texte("src-port"),
                    texte("dst-port"),
                    texte("in-interface"),
                    texte("out-interface"),
                    texte("in-interface-list"),
                    texte("out-interface-list"),
                    texte("connection-state"),
                    booleen("log"),
                    texte("log-prefix"),
                    calculee("bytes", "0"),
                    calculee("packets", "0"),
                    calculee("invalid", "false"),
                    calculee("dynamic", "false"),
                    booleen("disabled"),
                    texte("comment")};
    d.obligatoires = {QStringLiteral("chain")};
    d.placeAvant = true;
    return d;
}

} // namespace

QList<DefinitionMenu> definitionsMenus(const OptionsRouteur& options)
{
    const VersionRouterOs version(options.version);
    QList<DefinitionMenu> menus = {identite(),        ressources(),      horloge(),
                                   serveursHotspot(), profilsServeurs(), utilisateursHotspot(),
                                   profilsHotspot(),  sessionsHotspot(), scripts(),
                                   planificateurs(),  services(version), interfaces(),
                                   adresses(),        pareFeu(),         journal()};
    if (options.routerboard)
        menus.append(routerboard());
    if (version.auMoins(7, 13))
        menus.append(modeAppareil());
    // WireGuard n'existe qu'à partir de RouterOS 7.
    if (version.majeur() >= 7)
        menus += {wireguard(), pairsWireguard()};
    return menus;
}
