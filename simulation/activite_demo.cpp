#include "activite_demo.h"

#include "routeros_simule.h"

#include "hotspot/commentaires.h"
#include "hotspot/formats.h"

namespace {

const QString utilisateurs = QStringLiteral("/ip/hotspot/user");
const QString actifs = QStringLiteral("/ip/hotspot/active");

} // namespace

ActiviteDemo::ActiviteDemo(RouterOsSimule& routeros, int acceleration, QObject* parent)
    : QObject(parent)
    , m_routeros(routeros)
    , m_acceleration(acceleration)
{
    m_minuterie.setInterval(1000);
    connect(&m_minuterie, &QTimer::timeout, this, &ActiviteDemo::pas);
}

void ActiviteDemo::pas()
{
    m_routeros.avancer(m_acceleration);
    // Sur cent pas : une quinzaine d'arrivées, quelques retours, une dizaine de départs.
    const int tirage = m_alea.bounded(100);
    if (tirage < 15)
        arrivee();
    else if (tirage < 20)
        retour();
    else if (tirage < 30)
        depart();
}

// Une adresse tirée comme celles des téléphones qui cachent la leur : individuelle et
// administrée localement (bits 0 et 1 du premier octet), jamais celle d'un groupe.
QString ActiviteDemo::tirerMac()
{
    QStringList octets;
    for (int i = 0; i < 6; ++i) {
        const quint32 octet = m_alea.bounded(256);
        octets.append(QStringLiteral("%1").arg(i == 0 ? (octet & 0xFCu) | 0x02u : octet, 2, 16,
                                               QLatin1Char('0')));
    }
    return octets.join(u':').toUpper();
}

// Un téléphone du quartier : une adresse du réseau du hotspot, quelques kilo-octets par seconde
// envoyés, dix fois plus reçus.
ClientHotspot ActiviteDemo::client(const Element& ticket, const QString& mac)
{
    return {ticket.valeur(u"name"),
            ticket.valeur(u"password"),
            mac,
            QStringLiteral("10.5.50.%1").arg(m_alea.bounded(10, 250)),
            m_alea.bounded(2000, 20000),
            m_alea.bounded(20000, 200000)};
}

void ActiviteDemo::arrivee()
{
    QList<Element> neufs;
    for (const Element& u : m_routeros.elements(utilisateurs)) {
        if (u.valeur(u"profile") != u"default" && ticketNeuf(u.valeur(u"comment")))
            neufs.append(u);
    }
    if (neufs.isEmpty())
        return;
    const Element& ticket = neufs[m_alea.bounded(int(neufs.size()))];
    const QString code = ticket.valeur(u"name");
    const QString mac = tirerMac();
    if (!m_routeros.hotspot().connecter(client(ticket, mac)).refus)
        m_appareils.insert(code, mac);
}

void ActiviteDemo::retour()
{
    QSet<QString> connectes;
    for (const Element& s : m_routeros.elements(actifs))
        connectes.insert(s.valeur(u"user"));
    QList<Element> servis;
    for (const Element& u : m_routeros.elements(utilisateurs)) {
        if (expirationDe(u.valeur(u"comment")) && !connectes.contains(u.valeur(u"name")))
            servis.append(u);
    }
    if (servis.isEmpty())
        return;
    const Element& ticket = servis[m_alea.bounded(int(servis.size()))];
    const QString code = ticket.valeur(u"name");
    const QString verrou = ticket.valeur(u"mac-address");
    const QString mac = m_appareils.value(code, verrou.isEmpty() ? tirerMac() : verrou);
    m_routeros.hotspot().connecter(client(ticket, mac));
}

void ActiviteDemo::depart()
{
    const QList<Element> sessions = m_routeros.elements(actifs);
    if (!sessions.isEmpty())
        m_routeros.hotspot().deconnecter(sessions[m_alea.bounded(int(sessions.size()))].id);
}
