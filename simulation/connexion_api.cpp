#include "connexion_api.h"

#include "routeur_simule.h"

#include <QTcpSocket>

namespace {

// Au-delà, on attend que le client ait lu avant de produire d'autres lignes : une longue
// lecture ne s'entasse pas en mémoire.
constexpr qint64 tamponMax = 64 * 1024;

} // namespace

ConnexionApi::ConnexionApi(int numero, QTcpSocket* socket, RouteurSimule& routeur)
    : QObject(&routeur)
    , m_numero(numero)
    , m_socket(socket)
    , m_routeur(routeur)
    , m_session(routeur)
{
    m_socket->setParent(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::readyRead, this, &ConnexionApi::lire);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &ConnexionApi::avancer);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_fermeture = true;
        emit fermee(m_numero);
    });
}

void ConnexionApi::fermer()
{
    if (m_fermeture)
        return;
    m_fermeture = true;
    m_reponse.reset();
    m_sabotage.reset();
    m_enAttente.clear();
    m_socket->disconnectFromHost();
}

void ConnexionApi::couper()
{
    Pannes& pannes = m_routeur.pannes();
    m_reponse.reset();
    for (; pannes.executesSansReponse > 0 && !m_enAttente.isEmpty(); --pannes.executesSansReponse)
        m_session.traiter(m_enAttente.takeFirst());
    pannes.executesSansReponse = 0;
    fermer();
}

void ConnexionApi::lire()
{
    m_decodeur.ajouter(m_socket->readAll());
    while (auto phrase = m_decodeur.suivante()) {
        // RouterOS ignore les phrases vides.
        if (phrase->isEmpty())
            continue;
        m_routeur.noterPhrase(m_numero, *phrase);
        if (!m_routeur.pannes().muet && !m_muette)
            m_enAttente.append(*phrase);
    }
    if (m_decodeur.enErreur()) {
        m_socket->abort();
        return;
    }
    avancer();
}

void ConnexionApi::commencer(const QStringList& phrase)
{
    Pannes& pannes = m_routeur.pannes();
    if (pannes.couperAuProchainOrdre) {
        pannes.couperAuProchainOrdre = false;
        fermer();
        return;
    }
    if (pannes.fatale) {
        m_reponse = Reponse::fatale(*pannes.fatale);
        pannes.fatale.reset();
        return;
    }
    Reponse reponse = m_session.traiter(phrase);
    if (!m_routeur.pannes().hostilite) {
        m_reponse = std::move(reponse);
        return;
    }
    QList<QStringList> phrases;
    while (std::optional<QStringList> p = reponse.suivante())
        phrases.append(std::move(*p));
    m_sabotage = m_routeur.pannes().hostilite->saboter(phrase, phrases);
}

void ConnexionApi::envoyerSabotage()
{
    if (std::optional<QByteArray> morceau = m_sabotage->suivant()) {
        m_socket->write(*morceau);
        return;
    }
    const Sabotage::Fin fin = m_sabotage->fin();
    m_sabotage.reset();
    if (fin == Sabotage::Fin::fermer) {
        fermer();
    } else if (fin == Sabotage::Fin::taire) {
        m_muette = true;
        m_enAttente.clear();
    }
}

void ConnexionApi::avancer()
{
    while (!m_fermeture) {
        if (m_sabotage) {
            if (m_socket->bytesToWrite() >= tamponMax)
                return;
            envoyerSabotage();
            continue;
        }
        if (!m_reponse) {
            if (m_enAttente.isEmpty())
                return;
            commencer(m_enAttente.takeFirst());
            continue;
        }
        if (m_socket->bytesToWrite() >= tamponMax)
            return;
        const std::optional<QStringList> phrase = m_reponse->suivante();
        if (!phrase) {
            const bool finDeSession = m_reponse->fermeLaSession();
            m_reponse.reset();
            if (finDeSession)
                fermer();
            continue;
        }
        m_socket->write(protocole::encoderPhrase(*phrase));
        if (m_routeur.phraseEnvoyee())
            couper();
    }
}
