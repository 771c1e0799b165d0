#include "grosse_zone.h"

#include "hotspot/scripts.h"
#include "simulation/routeros_simule.h"

void GrosseZone::remplir(RouterOsSimule& ros)
{
    const QString menu = QStringLiteral("/ip/hotspot/user");
    const QString forfait = QStringLiteral("500F-1d");
    ros.ajouter(QStringLiteral("/ip/hotspot/user/profile"),
                {{QStringLiteral("name"), forfait},
                 {QStringLiteral("on-login"), scriptOnLogin(ExpMode::supprimer, forfait, 500, 0,
                                                            QStringLiteral("1d"), false, {})}});
    int numero = 0;
    for (int l = 0; l < lots; ++l) {
        const QString lot = QStringLiteral("Lot %1").arg(l + 1, 2, 10, QLatin1Char('0'));
        for (int i = 0; i < parLot; ++i) {
            const QString code = QStringLiteral("%1").arg(++numero, 6, 10, QLatin1Char('0'));
            // Un ticket sur cinq a servi : le script a écrit sa date devant le nom du lot.
            const QString commentaire = i % 5 == 0 ? QStringLiteral("2024-05-25 10:20:30|") + lot
                                                   : QStringLiteral("vc-123-05.17.24-") + lot;
            ros.ajouter(menu, {{QStringLiteral("name"), code},
                               {QStringLiteral("password"), code},
                               {QStringLiteral("profile"), forfait},
                               {QStringLiteral("comment"), commentaire},
                               {QStringLiteral("limit-uptime"), QStringLiteral("1d")}});
        }
    }
    for (int i = 0; i < echus; ++i) {
        const QString code = QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0'));
        ros.ajouter(menu, {{QStringLiteral("name"), code},
                           {QStringLiteral("password"), code},
                           {QStringLiteral("profile"), forfait},
                           {QStringLiteral("comment"), QStringLiteral("2024-05-10 08:00:00")},
                           {QStringLiteral("uptime"), QStringLiteral("3h")}});
    }
}
