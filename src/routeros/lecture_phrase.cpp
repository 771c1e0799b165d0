#include "lecture_phrase.h"

#include "erreurs.h"
#include "protocole.h"

QCoro::Task<QStringList> lirePhrase(std::shared_ptr<ByteReader> lecteur)
{
    QStringList mots;
    while (true) {
        const ByteReader::Vue premier = co_await lecteur->read(1);
        const auto octet = static_cast<quint8>(premier.octets()[0]);
        const std::optional<int> suivants = protocole::octetsSuivants(octet);
        if (!suivants) {
            lecteur->fail(QStringLiteral("Protocol error: reserved length byte"));
            throw ErreurTransport(QStringLiteral("Protocol error: reserved length byte"));
        }
        quint32 longueur = octet;
        if (*suivants > 0) {
            const ByteReader::Vue reste = co_await lecteur->read(*suivants);
            longueur = protocole::longueurDepuis(octet, reste.octets());
        }
        if (longueur == 0)
            co_return mots;
        if (longueur > protocole::tailleMotMax) {
            lecteur->fail(QStringLiteral("Protocol error: word too long"));
            throw ErreurTransport(QStringLiteral("Protocol error: word too long"));
        }
        const ByteReader::Vue mot = co_await lecteur->read(longueur);
        mots.append(protocole::motDepuisOctets(mot.octets()));
    }
}
