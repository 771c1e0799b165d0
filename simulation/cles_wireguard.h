#pragma once

#include <QString>

#include <optional>

// Les clés X25519 de WireGuard, en Base64 comme RouterOS les montre.
QString nouvelleClePrivee();
// La clé publique d'une clé privée ; rien quand le texte n'est pas une clé de 32 octets.
std::optional<QString> clePublique(const QString& clePrivee);
bool estCleWireguard(const QString& texte);
