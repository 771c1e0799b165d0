#include "portail.h"

#include <QStringList>

PortailHotspot lirePortail(const Resultat& profils, const Resultat& serveurs)
{
    // Un serveur coupé ne reçoit personne : ses profils ne comptent pas.
    QStringList servis;
    for (const Ligne& s : serveurs) {
        if (s.valeur(u"disabled") != u"true" && !servis.contains(s.valeur(u"profile")))
            servis.append(s.valeur(u"profile"));
    }
    PortailHotspot portail;
    QString adresseIp;
    for (const Ligne& p : profils) {
        const QString nom = p.valeur(u"name");
        if (!servis.isEmpty() && !servis.contains(nom))
            continue;
        if (portail.adresseProposee.isEmpty())
            portail.adresseProposee = p.valeur(u"dns-name").trimmed();
        if (adresseIp.isEmpty())
            adresseIp = p.valeur(u"hotspot-address").trimmed();
        QStringList facons = p.valeur(u"login-by").split(u',', Qt::SkipEmptyParts);
        if (facons.contains(QStringLiteral("http-pap"))) {
            portail.papAccepte = true;
            continue;
        }
        facons.append(QStringLiteral("http-pap"));
        portail.sansPap.append({p.valeur(u".id"), nom, facons.join(u',')});
    }
    if (portail.adresseProposee.isEmpty())
        portail.adresseProposee = adresseIp;
    return portail;
}
