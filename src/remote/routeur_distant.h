#pragma once

#include "distant.h"
#include "routeros/infos_routeur.h"

#include <QString>

#include <QCoroTask>

class RouterOsClient;

// Le travail de l'accès à distance sur le routeur lui-même : l'interface WireGuard, l'adresse du
// tunnel, le relais comme pair et la règle de pare-feu qui le laisse entrer. Tout ce qui est créé
// porte le nom d'interface ou le commentaire fixes : réinstaller remplace, désinstaller retrouve.
class RouteurDistant {
public:
    static const QString nomInterface;
    static const QString commentaire;
    static const QString portEcoute;

    static QCoro::Task<InfosRouteur> lireInfos(RouterOsClient* client);
    // Oui quand le premier nombre de la version vaut 7 ou plus.
    static bool versionCompatible(const QString& version);
    static QCoro::Task<bool> dejaInstalle(RouterOsClient* client);
    // Rallume le service « api » s'il est coupé ; non quand le routeur n'en a pas.
    static QCoro::Task<bool> apiActive(RouterOsClient* client);
    // Le premier refus du routeur arrête tout ; ce qui est déjà écrit reste, et porte de quoi
    // être retrouvé par la prochaine installation ou par la désinstallation.
    static QCoro::Task<> installer(RouterOsClient* client, PaireWireguard cles,
                                   Enrolement enrolement);
    static QCoro::Task<> desinstaller(RouterOsClient* client);
};
