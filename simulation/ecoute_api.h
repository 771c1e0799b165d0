#pragma once

#include <QSslConfiguration>
#include <QTcpServer>

#include <optional>

// Un port d'écoute de l'API : en clair (8728) ou en TLS (8729). Les connexions reçues sont
// des QTcpSocket, ou des QSslSocket dont la négociation est déjà lancée.
class EcouteApi : public QTcpServer {
    Q_OBJECT

public:
    explicit EcouteApi(std::optional<QSslConfiguration> tls, QObject* parent = nullptr);

    bool estTls() const { return m_tls.has_value(); }
    // Vaut pour les connexions qui arrivent ensuite.
    void changerTls(const QSslConfiguration& tls) { m_tls = tls; }

protected:
    void incomingConnection(qintptr descripteur) override;

private:
    std::optional<QSslConfiguration> m_tls;
};
