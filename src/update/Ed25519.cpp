/*
 * Wraps OpenSSL's EVP interface in four calls on byte arrays: verify, sign, make a key pair and
 * derive a public key. Sign and PublicKeyOf start from readPrivateKey, which turns away other key
 * types; GenerateKeyPair and PublicKeyOf end in rawPublic. OpenSSL objects are held in unique_ptrs
 * with TFree, so the early returns free them. Failure is reported by false or empty arrays, and no
 * state is kept between calls.
 */
#include "Ed25519.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace Ed25519 {

namespace {

// One deleter for all the handle types, chosen by overload. unique_ptr does not call it for null,
// so a failed creation needs no clean-up of its own.
struct TFree
{
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
    void operator()(EVP_MD_CTX *p) const { EVP_MD_CTX_free(p); }
    void operator()(EVP_PKEY_CTX *p) const { EVP_PKEY_CTX_free(p); }
    void operator()(BIO *p) const { BIO_free(p); }
};
using TKey = std::unique_ptr<EVP_PKEY, TFree>;
using TDigest = std::unique_ptr<EVP_MD_CTX, TFree>;
using TBio = std::unique_ptr<BIO, TFree>;

const auto *bytes(const QByteArray &a) { return reinterpret_cast<const unsigned char *>(a.constData()); }

TKey readPrivateKey(const QByteArray &pem, QString *error)
{
    // The BIO reads pem in place without copying it, so pem must outlive bio, as it does here.
    TBio bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    TKey key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    // The PEM reader accepts other kinds of key too, RSA for example, hence the check of the type.
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519) {
        if (error)
            *error = QStringLiteral("not an Ed25519 private key in PEM form");
        return nullptr;
    }
    return key;
}

QByteArray rawPublic(EVP_PKEY *key)
{
    // size goes in as the buffer's capacity and comes back as the number of bytes written, so it
    // is compared again after the call.
    QByteArray raw(PublicKeySize, '\0');
    size_t size = size_t(raw.size());
    if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char *>(raw.data()), &size) != 1
        || size != size_t(PublicKeySize))
        return {};
    return raw;
}

} // namespace

bool Verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey)
{
    if (signature.size() != SignatureSize || publicKey.size() != PublicKeySize)
        return false;
    TKey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(publicKey), size_t(publicKey.size())));
    TDigest ctx(EVP_MD_CTX_new());
    // The digest stays null because Ed25519 hashes the message itself; for the same reason the
    // whole message goes through a single EVP_DigestVerify call instead of updates in pieces.
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Only 1 means a match. A mismatch gives 0 and other errors may give a negative value, which
    // would count as true without the comparison.
    return EVP_DigestVerify(ctx.get(), bytes(signature), size_t(signature.size()), bytes(message),
                            size_t(message.size()))
        == 1;
}

QByteArray Sign(const QByteArray &message, const QByteArray &privatePem, QString *error)
{
    TKey key = readPrivateKey(privatePem, error);
    if (!key)
        return {};
    TDigest ctx(EVP_MD_CTX_new());
    QByteArray signature(SignatureSize, '\0');
    size_t size = size_t(signature.size());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(signature.data()), &size, bytes(message),
                          size_t(message.size()))
            != 1
        || size != size_t(SignatureSize)) {
        if (error)
            *error = QStringLiteral("signing failed");
        return {};
    }
    return signature;
}

TKeyPair GenerateKeyPair()
{
    std::unique_ptr<EVP_PKEY_CTX, TFree> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    EVP_PKEY *generated = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &generated) != 1)
        return {};
    // Takes ownership at once, so the returns below free the generated key.
    TKey key(generated);
    TBio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return {};
    char *data = nullptr;
    // data points into the BIO's own buffer and has no terminating zero; QByteArray copies it by
    // length before bio is freed on return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return {QByteArray(data, qsizetype(size)), rawPublic(key.get())};
}

QByteArray PublicKeyOf(const QByteArray &privatePem, QString *error)
{
    TKey key = readPrivateKey(privatePem, error);
    return key ? rawPublic(key.get()) : QByteArray();
}

} // namespace Ed25519
