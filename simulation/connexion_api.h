#pragma once

#include "hostilite.h"
#include "reponse.h"
#include "session_api.h"

#include "routeros/protocole.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

class QTcpSocket;
class RouteurSimule;

// Une connexion d'un client : les phrases lues au fil des octets, servies une à une dans
// l'ordre d'arrivée, et les réponses envoyées au rythme où le client les lit.
class ConnexionApi : public QObject {
    Q_OBJECT

public:
    ConnexionApi(int numero, QTcpSocket* socket, RouteurSimule& routeur);

    int numero() const { return m_numero; }
    void fermer();

signals:
    void fermee(int numero);

private:
    void lire();
    void avancer();
    void commencer(const QStringList& phrase);
    // Le morceau suivant de la réponse cassée, ou ce que fait la connexion après elle.
    void envoyerSabotage();
    // La coupure demandée par « couperApres ».
    void couper();

    int m_numero;
    QTcpSocket* m_socket;
    RouteurSimule& m_routeur;
    SessionApi m_session;
    protocole::DecodeurPhrases m_decodeur;
    QList<QStringList> m_enAttente;
    std::optional<Reponse> m_reponse;
    // La réponse cassée d'un routeur hostile, à la place de m_reponse.
    std::optional<Sabotage> m_sabotage;
    // Un routeur hostile qui s'est tu ne lit plus rien sur cette connexion.
    bool m_muette = false;
    bool m_fermeture = false;
};
