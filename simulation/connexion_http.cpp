#include "connexion_http.h"

#include "app/tache.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

ConnexionHttp::ConnexionHttp(QTcpSocket* socket, ServiceSimule& service)
    : QObject(&service)
    , m_socket(socket)
    , m_service(service)
{
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &ConnexionHttp::lire);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

void ConnexionHttp::fermer() { m_socket->abort(); }

void ConnexionHttp::lire()
{
    if (m_lue) {
        m_socket->readAll();
        return;
    }
    switch (m_lecteur.ajouter(m_socket->readAll())) {
    case LecteurHttp::Etat::Incomplete:
        return;
    case LecteurHttp::Etat::Invalide:
        m_lue = true;
        envoyer({texteReponseHttp(400, "text/html; charset=iso-8859-1",
                                  "<html><body><h1>Bad Request</h1></body></html>\n")});
        return;
    case LecteurHttp::Etat::Complete: {
        m_lue = true;
        lancerTache(repondre(m_lecteur.requete()));
        return;
    }
    }
}

QCoro::Task<> ConnexionHttp::repondre(RequeteHttp requete)
{
    QPointer<ConnexionHttp> garde(this);
    const ServiceSimule::Envoi envoi = co_await m_service.servir(std::move(requete));
    if (!garde || envoi.muet)
        co_return;
    QTimer::singleShot(envoi.retard, this, [this, envoi] { envoyer(envoi); });
}

void ConnexionHttp::envoyer(const ServiceSimule::Envoi& envoi)
{
    if (!envoi.couperAuMilieu) {
        m_socket->write(envoi.texte);
        m_socket->disconnectFromHost();
        return;
    }
    // Les en-têtes annoncent tout le corps ; la moitié seulement part avant la coupure.
    const qsizetype debutCorps = envoi.texte.indexOf("\r\n\r\n") + 4;
    const qsizetype moitie = (envoi.texte.size() - debutCorps) / 2;
    m_socket->write(envoi.texte.left(debutCorps + moitie));
    m_socket->flush();
    m_socket->abort();
}
