#include "lecture_phrase.h"

#include "erreurs.h"
#include "protocole.h"

void reponseTropGrande(ByteReader& lecteur)
{
    lecteur.fail(QStringLiteral("Protocol error: reply too large"));
    throw ErreurTransport(QStringLiteral("Protocol error: reply too large"));
}

QCoro::Task<QStringList> lirePhrase(std::shared_ptr<ByteReader> lecteur, qsizetype reste)
{
    QStringList mots;
    while (true) {
        reste -= coutMot;
        if (reste < 0)
            reponseTropGrande(*lecteur);
        const ByteReader::Vue premier = co_await lecteur->read(1);
        const auto octet = static_cast<quint8>(premier.octets()[0]);
        const std::optional<int> suivants = protocole::octetsSuivants(octet);
        if (!suivants) {
            lecteur->fail(QStringLiteral("Protocol error: reserved length byte"));
            throw ErreurTransport(QStringLiteral("Protocol error: reserved length byte"));
        }
        quint32 longueur = octet;
        if (*suivants > 0) {
            const ByteReader::Vue suite = co_await lecteur->read(*suivants);
            longueur = protocole::longueurDepuis(octet, suite.octets());
        }
        if (longueur == 0)
            co_return mots;
        if (longueur > protocole::tailleMotMax) {
            lecteur->fail(QStringLiteral("Protocol error: word too long"));
            throw ErreurTransport(QStringLiteral("Protocol error: word too long"));
        }
        reste -= 2 * qsizetype(longueur);
        if (reste < 0)
            reponseTropGrande(*lecteur);
        const ByteReader::Vue mot = co_await lecteur->read(longueur);
        mots.append(protocole::motDepuisOctets(mot.octets()));
    }
}
