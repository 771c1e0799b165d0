#include "empreinte_code.h"

#include <QByteArray>

#include <sodium.h>

#include <stdexcept>

namespace {

const QString prefixeArgon2id = QStringLiteral("$argon2id$");

// Une fois pour tout le processus, depuis n'importe quel fil : l'initialisation d'une statique
// locale est gardée par le compilateur.
void preparerSodium()
{
    static const bool pret = sodium_init() >= 0;
    if (!pret)
        throw std::runtime_error("libsodium ne s'initialise pas");
}

bool estHexMinuscule(const QString& texte)
{
    for (const QChar c : texte) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

bool correspondArgon2id(const QString& code, const QString& empreinte)
{
    const QByteArray texte = empreinte.toLatin1();
    if (texte.size() >= qsizetype(crypto_pwhash_STRBYTES))
        return false;
    const QByteArray octets = code.toUtf8();
    return crypto_pwhash_str_verify(texte.constData(), octets.constData(),
                                    quint64(octets.size())) == 0;
}

bool correspondAncienne(const QString& code, const QString& empreinte, const QString& sel)
{
    const QByteArray attendue = QByteArray::fromHex(empreinte.toLatin1());
    const QByteArray message = (sel + u'|' + code).toUtf8();
    unsigned char calculee[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(calculee, reinterpret_cast<const unsigned char*>(message.constData()),
                       quint64(message.size()));
    // En temps constant : la durée de la comparaison ne dit pas combien d'octets concordent.
    return attendue.size() == qsizetype(sizeof calculee) &&
           sodium_memcmp(calculee, attendue.constData(), sizeof calculee) == 0;
}

} // namespace

FormeEmpreinte formeEmpreinte(const QString& empreinte)
{
    if (empreinte.startsWith(prefixeArgon2id))
        return FormeEmpreinte::Argon2id;
    if (empreinte.size() == 2 * crypto_hash_sha256_BYTES && estHexMinuscule(empreinte))
        return FormeEmpreinte::Ancienne;
    return FormeEmpreinte::Illisible;
}

std::optional<QString> empreinteCode(const QString& code)
{
    preparerSodium();
    const QByteArray octets = code.toUtf8();
    char texte[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(texte, octets.constData(), quint64(octets.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return QString::fromLatin1(texte);
}

bool codeCorrespond(const QString& code, const QString& empreinte, const QString& sel)
{
    preparerSodium();
    switch (formeEmpreinte(empreinte)) {
    case FormeEmpreinte::Argon2id:
        return correspondArgon2id(code, empreinte);
    case FormeEmpreinte::Ancienne:
        return correspondAncienne(code, empreinte, sel);
    case FormeEmpreinte::Illisible:
        return false;
    }
    Q_UNREACHABLE();
}
