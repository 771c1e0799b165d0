#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>

#include <optional>

// Le certificat et la clé que présente le service API-SSL.
struct IdentiteTls {
    QSslCertificate certificat;
    QSslKey cle;
};

// Un certificat auto-signé neuf, avec une clé neuve : deux appels donnent deux identités
// différentes, de quoi vérifier qu'un client remarque le changement.
IdentiteTls genererIdentite(const QString& nomCommun = QStringLiteral("routeur-simule"));

// La configuration du côté serveur. Sans identité, le service fait comme RouterOS quand
// API-SSL n'a pas de certificat : TLS 1.2 seulement, et des suites Diffie-Hellman anonymes.
QSslConfiguration configurationServeurTls(const std::optional<IdentiteTls>& identite);
