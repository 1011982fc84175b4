#pragma once

#include <QByteArray>
#include <QString>

// Ed25519 signatures of the version lists (OpenSSL's libcrypto; Qt has none).
namespace Ed25519 {

constexpr qsizetype PublicKeySize = 32;
constexpr qsizetype SignatureSize = 64;

struct TKeyPair
{
    QByteArray PrivatePem; // PKCS#8 PEM, as `openssl genpkey -algorithm ed25519` writes it
    QByteArray Public;     // the 32 raw bytes
};

// True when signature (64 raw bytes) is publicKey's (32 raw bytes) signature of message.
bool Verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);

// The signature of message made with a PEM private key; empty with error set when the key is no Ed25519 key.
QByteArray Sign(const QByteArray &message, const QByteArray &privatePem, QString *error = nullptr);

TKeyPair GenerateKeyPair();

// The raw public key of a PEM private key; empty with error set when it is no Ed25519 key.
QByteArray PublicKeyOf(const QByteArray &privatePem, QString *error = nullptr);

} // namespace Ed25519
