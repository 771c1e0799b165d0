#include "impression_lot.h"

#include "hotspot/formats.h"

#include <cmath>

QString volumeTicket(const QString& octets)
{
    bool lu = false;
    const qint64 b = octets.trimmed().toLongLong(&lu);
    if (!lu || b < 1)
        return {};
    constexpr qint64 mio = 1048576;
    constexpr qint64 gio = 1073741824;
    if (b < gio)
        return QString::number(std::llround(double(b) / double(mio))) + QStringLiteral(" Mo");
    const double g = double(b) / double(gio);
    const QString nombre =
        g == std::floor(g) ? QString::number(b / gio) : QString::number(g, 'f', 1);
    return nombre + QStringLiteral(" Go");
}

TicketImprime versTicket(const Ligne& utilisateur, const QMap<QString, Forfait>& profils,
                         const Routeur& zone)
{
    const QString profil = utilisateur.valeur(u"profile");
    const auto forfait = profils.constFind(profil);
    const bool connu = forfait != profils.cend();
    TicketImprime ticket;
    ticket.code = utilisateur.valeur(u"name");
    ticket.zone = zone.nom.isEmpty() ? zone.hote : zone.nom;
    ticket.forfait = profil;
    ticket.duree = dureeLisible(utilisateur.valeur(u"limit-uptime"));
    ticket.volume = volumeTicket(utilisateur.valeur(u"limit-bytes-total"));
    ticket.validite = connu ? dureeLisible(forfait->validite) : QString();
    ticket.prix = connu ? forfait->prix : 0;
    ticket.telephone = zone.telephone;
    return ticket;
}
