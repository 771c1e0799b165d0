#pragma once

#include "requete_http.h"
#include "service_simule.h"

#include <QObject>

#include <QCoroTask>

class QTcpSocket;

// Une connexion d'un client au service simulé : une requête lue, une réponse, puis la fermeture
// (le client ne garde aucune connexion d'un appel à l'autre).
class ConnexionHttp : public QObject {
    Q_OBJECT

public:
    ConnexionHttp(QTcpSocket* socket, ServiceSimule& service);

    void fermer();

private:
    void lire();
    // Le relais fait attendre certaines réponses : la connexion peut être partie entre-temps.
    QCoro::Task<> repondre(RequeteHttp requete);
    void envoyer(const ServiceSimule::Envoi& envoi);

    QTcpSocket* m_socket;
    ServiceSimule& m_service;
    LecteurHttp m_lecteur;
    bool m_lue = false;
};
