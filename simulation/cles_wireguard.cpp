#include "cles_wireguard.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <openssl/evp.h>

#include <memory>

namespace {

std::optional<QByteArray> octetsCle(const QString& texte)
{
    const auto decodage =
        QByteArray::fromBase64Encoding(texte.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decodage || decodage.decoded.size() != 32)
        return std::nullopt;
    return decodage.decoded;
}

} // namespace

QString nouvelleClePrivee()
{
    QByteArray octets(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(octets.data()), 8);
    // Le « clamping » de X25519, que font aussi les outils de WireGuard.
    octets[0] = static_cast<char>(octets[0] & 248);
    octets[31] = static_cast<char>((octets[31] & 127) | 64);
    return QString::fromLatin1(octets.toBase64());
}

std::optional<QString> clePublique(const QString& clePrivee)
{
    const std::optional<QByteArray> privee = octetsCle(clePrivee);
    if (!privee)
        return std::nullopt;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> cle(
        EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr,
                                     reinterpret_cast<const unsigned char*>(privee->constData()),
                                     32),
        &EVP_PKEY_free);
    if (!cle)
        return std::nullopt;
    QByteArray publique(32, Qt::Uninitialized);
    size_t taille = 32;
    if (EVP_PKEY_get_raw_public_key(cle.get(), reinterpret_cast<unsigned char*>(publique.data()),
                                    &taille) != 1)
        return std::nullopt;
    return QString::fromLatin1(publique.toBase64());
}

bool estCleWireguard(const QString& texte) { return octetsCle(texte).has_value(); }
