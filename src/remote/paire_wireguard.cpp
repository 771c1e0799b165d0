#include "distant.h"

#include <QByteArray>

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace {

using CleOpenSsl = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using ContexteOpenSsl = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

QString base64Brute(const EVP_PKEY* cle, int (*extraire)(const EVP_PKEY*, unsigned char*, size_t*))
{
    QByteArray octets(32, Qt::Uninitialized);
    size_t taille = static_cast<size_t>(octets.size());
    if (extraire(cle, reinterpret_cast<unsigned char*>(octets.data()), &taille) != 1 ||
        taille != 32)
        throw std::runtime_error("clé X25519 illisible");
    return QString::fromLatin1(octets.toBase64());
}

} // namespace

PaireWireguard Distant::genererClesWireguard()
{
    // OpenSSL tire la clé privée de sa source sûre et applique le « clamping » de X25519.
    const ContexteOpenSsl contexte(EVP_PKEY_CTX_new_id(EVP_PKEY_X25519, nullptr),
                                   &EVP_PKEY_CTX_free);
    EVP_PKEY* brute = nullptr;
    if (!contexte || EVP_PKEY_keygen_init(contexte.get()) != 1 ||
        EVP_PKEY_keygen(contexte.get(), &brute) != 1)
        throw std::runtime_error("génération de clé X25519 impossible");
    const CleOpenSsl cle(brute, &EVP_PKEY_free);
    return {base64Brute(cle.get(), &EVP_PKEY_get_raw_private_key),
            base64Brute(cle.get(), &EVP_PKEY_get_raw_public_key)};
}
