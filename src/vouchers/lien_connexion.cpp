/*
 * Checks a hotspot portal address and builds the login links that tickets carry as QR codes. The
 * address check returns an error message or nothing, and the link builder runs it again, so a
 * refused address yields an empty link instead of a malformed one. The batch step applies the
 * builder to each ticket.
 */
#include "lien_connexion.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Des étiquettes de lettres, chiffres et tirets, séparées par des points, sans tiret au bord.
bool nomHoteValide(const QString& nom)
{
    static const QRegularExpression motif(
        QStringLiteral("^(?=.{1,253}$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\.?$"));
    return motif.match(nom).hasMatch();
}

bool portValide(const QString& texte)
{
    bool nombre = false;
    const int port = texte.toInt(&nombre);
    // toInt accepts a leading plus sign, hence the separate test; an empty port, as in
    // "wifi.local:", fails the conversion.
    return nombre && !texte.startsWith(u'+') && port >= 1 && port <= 65535;
}

} // namespace

std::optional<QString> erreurAdressePortail(const QString& adresse)
{
    const QString a = adresse.trimmed();
    if (a.isEmpty())
        return std::nullopt;
    if (a.contains(QStringLiteral("://")))
        return QStringLiteral("Écrivez l'adresse seule, sans « http:// ».");
    const QString attendu =
        QStringLiteral("Un nom ou une adresse IP, avec au besoin « :port » (10.5.50.1, "
                       "wifi.local ou wifi.local:8080).");
    QString hote = a;
    QString port;
    if (a.startsWith(u'[')) {
        // IPv6 : les deux-points sont dans les crochets, le port après eux.
        const qsizetype fin = a.indexOf(u']');
        if (fin < 0)
            return attendu;
        hote = a.mid(1, fin - 1);
        const QString reste = a.mid(fin + 1);
        if (!reste.isEmpty() && !reste.startsWith(u':'))
            return attendu;
        // "[::1]:8080" gives host "::1" and port "8080".
        port = reste.mid(1);
        QHostAddress ip;
        if (!ip.setAddress(hote) || ip.protocol() != QAbstractSocket::IPv6Protocol ||
            !ip.scopeId().isEmpty() || (!reste.isEmpty() && !portValide(port)))
            return attendu;
        return std::nullopt;
    }
    // An IPv6 address without brackets is refused here: "fe80::1" splits into "fe80" and port
    // ":1".
    if (const qsizetype deuxPoints = a.indexOf(u':'); deuxPoints >= 0) {
        hote = a.left(deuxPoints);
        port = a.mid(deuxPoints + 1);
        if (!portValide(port))
            return attendu;
    }
    if (!nomHoteValide(hote))
        return attendu;
    return std::nullopt;
}

QString lienConnexion(const QString& adresse, const QString& code)
{
    const QString a = adresse.trimmed();
    if (a.isEmpty() || erreurAdressePortail(a))
        return {};
    // Encoding keeps a code inside its parameter: "a&b" becomes "a%26b".
    const QString c = QString::fromLatin1(QUrl::toPercentEncoding(code));
    return QStringLiteral("http://%1/login?username=%2&password=%2").arg(a, c);
}

QList<TicketImprime> avecLiensConnexion(QList<TicketImprime> tickets, const OptionsTicket& options)
{
    if (!options.codeQr)
        return tickets;
    for (TicketImprime& t : tickets)
        t.lienConnexion = lienConnexion(options.adressePortail, t.code);
    return tickets;
}
