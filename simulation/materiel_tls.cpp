#include "materiel_tls.h"

#include <QRandomGenerator>
#include <QSslDiffieHellmanParameters>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

template <typename T, void (*Liberer)(T*)>
using Possede = std::unique_ptr<T, std::integral_constant<decltype(Liberer), Liberer>>;

using Cle = Possede<EVP_PKEY, EVP_PKEY_free>;
using Certificat = Possede<X509, X509_free>;
using Tampon = Possede<BIO, BIO_free_all>;
using Contexte = Possede<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;

QByteArray contenu(BIO* bio)
{
    char* donnees = nullptr;
    const long taille = BIO_get_mem_data(bio, &donnees);
    return QByteArray(donnees, taille);
}

// Les paramètres du groupe ffdhe2048 (RFC 7919). Ceux que Qt donne par défaut sont trop
// courts pour le niveau de sécurité d'OpenSSL 3, qui les écarte sans rien dire : aucune suite
// anonyme n'est alors possible.
QSslDiffieHellmanParameters parametresDh()
{
    Contexte ctx(EVP_PKEY_CTX_new_from_name(nullptr, "DH", nullptr));
    EVP_PKEY* brut = nullptr;
    if (!ctx || EVP_PKEY_paramgen_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_group_name(ctx.get(), "ffdhe2048") <= 0 ||
        EVP_PKEY_paramgen(ctx.get(), &brut) <= 0)
        return {};
    const Cle parametres(brut);
    const Tampon bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_Parameters(bio.get(), parametres.get());
    return QSslDiffieHellmanParameters::fromEncoded(contenu(bio.get()), QSsl::Pem);
}

} // namespace

IdentiteTls genererIdentite(const QString& nomCommun)
{
    const Cle cle(EVP_EC_gen("P-256"));
    const Certificat x509(X509_new());
    X509_set_version(x509.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509.get()),
                     QRandomGenerator::system()->bounded(1, 0x7FFFFFFF));
    X509_gmtime_adj(X509_getm_notBefore(x509.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509.get()), 10L * 365 * 86400);
    X509_set_pubkey(x509.get(), cle.get());
    X509_NAME* nom = X509_get_subject_name(x509.get());
    const QByteArray cn = nomCommun.toUtf8();
    X509_NAME_add_entry_by_txt(nom, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);
    X509_set_issuer_name(x509.get(), nom);
    // Un client HTTPS vérifie le nom : celui du certificat, et la boucle locale.
    const QByteArray noms = "DNS:" + cn + ",IP:127.0.0.1";
    if (X509_EXTENSION* extension =
            X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, noms.constData())) {
        X509_add_ext(x509.get(), extension, -1);
        X509_EXTENSION_free(extension);
    }
    X509_sign(x509.get(), cle.get(), EVP_sha256());

    const Tampon pemCertificat(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(pemCertificat.get(), x509.get());
    const Tampon pemCle(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(pemCle.get(), cle.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return {QSslCertificate(contenu(pemCertificat.get()), QSsl::Pem),
            QSslKey(contenu(pemCle.get()), QSsl::Ec, QSsl::Pem)};
}

QSslConfiguration configurationServeurTls(const std::optional<IdentiteTls>& identite)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (identite) {
        configuration.setLocalCertificate(identite->certificat);
        configuration.setPrivateKey(identite->cle);
        return configuration;
    }
    configuration.setProtocol(QSsl::TlsV1_2);
    configuration.setDiffieHellmanParameters(parametresDh());
    configuration.setBackendConfigurationOption(
        "CipherString",
        "ADH-AES256-GCM-SHA384:ADH-AES128-GCM-SHA256:ADH-AES256-SHA256:ADH-AES128-SHA256:"
        "@SECLEVEL=0");
    return configuration;
}
