/*
 * Verifies a server's certificate chain with OpenSSL against authorities supplied by the caller.
 * One function tells whether a list of Qt's TLS errors concerns nothing but the issuer; the other
 * verifies the chain from the start, including host name and server purpose. Neither keeps state
 * between calls.
 */
#include "ExtraAuthorities.h"

#include <QHostAddress>

#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

// One deleter for all the OpenSSL types used here. Freeing a stack also frees the certificates in
// it, so it must own whatever is pushed.
struct TFree
{
    void operator()(X509 *certificate) const { X509_free(certificate); }
    void operator()(X509_STORE *store) const { X509_STORE_free(store); }
    void operator()(X509_STORE_CTX *context) const { X509_STORE_CTX_free(context); }
    void operator()(STACK_OF(X509) *stack) const { sk_X509_pop_free(stack, X509_free); }
};

// Null when the DER cannot be read. d2i_X509 advances the pointer it is given, hence the separate
// variable.
std::unique_ptr<X509, TFree> parse(const QSslCertificate &certificate)
{
    const QByteArray der = certificate.toDer();
    const auto *bytes = reinterpret_cast<const unsigned char *>(der.constData());
    return std::unique_ptr<X509, TFree>(d2i_X509(nullptr, &bytes, long(der.size())));
}

} // namespace

namespace ExtraAuthorities {

// A single error of another kind decides: an untrusted root alone gives true, together with a host
// name mismatch false. An empty list gives false.
bool OnlyUntrustedRoot(const QList<QSslError> &errors)
{
    if (errors.isEmpty())
        return false;
    for (const QSslError &error : errors) {
        switch (error.error()) {
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::CertificateUntrusted:
            break;
        default:
            return false;
        }
    }
    return true;
}

bool Trusted(const QList<QSslCertificate> &chain, const QList<QSslCertificate> &authorities, const QString &host,
             QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        // OpenSSL's error queue belongs to the thread; leftovers could be mistaken for errors of a
        // later call.
        ERR_clear_error();
        return false;
    };
    if (chain.isEmpty() || authorities.isEmpty() || host.isEmpty())
        return fail(QStringLiteral("no certificate to check"));

    // Only the given authorities are trusted here, never the system's.
    const std::unique_ptr<X509_STORE, TFree> store(X509_STORE_new());
    if (!store)
        return fail(QStringLiteral("out of memory"));
    for (const QSslCertificate &authority : authorities) {
        // The store takes its own reference, so parsed may be freed each round.
        const auto parsed = parse(authority);
        if (!parsed || X509_STORE_add_cert(store.get(), parsed.get()) != 1)
            return fail(QStringLiteral("an authority that cannot be read"));
    }
    const auto leaf = parse(chain.first());
    const std::unique_ptr<STACK_OF(X509), TFree> untrusted(sk_X509_new_null());
    if (!leaf || !untrusted)
        return fail(QStringLiteral("a certificate that cannot be read"));
    // The certificates after the leaf only help to build the path and are not roots. An unreadable
    // one is skipped. Ownership passes to the stack only once the push has succeeded.
    for (qsizetype i = 1; i < chain.size(); ++i) {
        auto parsed = parse(chain[i]);
        if (parsed && sk_X509_push(untrusted.get(), parsed.get()) > 0)
            parsed.release();
    }

    // Declared last and so destroyed first, before the store and certificates it refers to.
    const std::unique_ptr<X509_STORE_CTX, TFree> context(X509_STORE_CTX_new());
    if (!context || X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), untrusted.get()) != 1)
        return fail(QStringLiteral("out of memory"));
    X509_VERIFY_PARAM *parameters = X509_STORE_CTX_get0_param(context.get());
    const QByteArray name = host.toUtf8();
    // An IP address and a DNS name are matched against different certificate entries, so each
    // needs its own call.
    const bool named = QHostAddress(host).isNull()
        ? X509_VERIFY_PARAM_set1_host(parameters, name.constData(), size_t(name.size())) == 1
        : X509_VERIFY_PARAM_set1_ip_asc(parameters, name.constData()) == 1;
    if (!named || X509_VERIFY_PARAM_set_purpose(parameters, X509_PURPOSE_SSL_SERVER) != 1)
        return fail(QStringLiteral("host name %1 cannot be checked").arg(host));
    if (X509_verify_cert(context.get()) != 1)
        return fail(QString::fromUtf8(X509_verify_cert_error_string(X509_STORE_CTX_get_error(context.get()))));
    return true;
}

} // namespace ExtraAuthorities
