#include "ecoute_api.h"

#include <QSslSocket>

EcouteApi::EcouteApi(std::optional<QSslConfiguration> tls, QObject* parent)
    : QTcpServer(parent)
    , m_tls(std::move(tls))
{
}

void EcouteApi::incomingConnection(qintptr descripteur)
{
    if (!m_tls) {
        QTcpServer::incomingConnection(descripteur);
        return;
    }
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descripteur)) {
        delete socket;
        return;
    }
    socket->setSslConfiguration(*m_tls);
    socket->startServerEncryption();
    addPendingConnection(socket);
}
